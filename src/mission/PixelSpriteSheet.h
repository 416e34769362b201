#pragma once
// The sprite-sheet description of a pixel-art figure (frames, sheet size and frame tags), read on
// its own so that the reader can be exercised without a figure.

#include <string>
#include <vector>

#include "engine/serial/JsonText.h"

namespace Quorvel {

struct PixelSpriteSheet {
  struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Tag {
    std::string name;
    int from = 0, to = 0;
  };
  int width = 0, height = 0;
  std::vector<Frame> frames;
  std::vector<Tag> tags;

  // What a description gives, leniently: missing parts are left empty or 0. Throws the JSON
  // library's exceptions on values of the wrong kind (ReadPixelSpriteSheet turns them into errors).
  void Fill(const engine::Json& json);
};

// Parses and checks a description: sizes not negative, tags naming frames in order. False with an
// error line naming `file`, the field and the reason.
bool ReadPixelSpriteSheet(const std::string& text, const std::string& file, PixelSpriteSheet& out, std::string& error);

}  // namespace Quorvel
