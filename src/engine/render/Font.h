#pragma once
// Text through SDL2_ttf. The regular and bold font files are settings (DejaVu Sans by default, found
// at the font package's path or through fontconfig); fonts are opened once per size and kept.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::Fonts {

constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// "" selects the default font.
void SetPaths(std::string regular, std::string bold);
// The font file in use; "" when the default font is nowhere to be found (logged once).
const std::string& Path(bool bold);
// The font at a pixel size; nullptr when the file cannot be opened (logged once per file).
TTF_Font* Get(bool bold, int pixelSize);
// Size in pixels of the text as drawn; wrapWidth > 0 breaks lines at that width.
Vec2 Measure(std::string_view text, float size, bool bold, float wrapWidth = 0);
// Closes every font (tests; before SDL_ttf shuts down).
void CloseAll();

}  // namespace engine::Fonts
