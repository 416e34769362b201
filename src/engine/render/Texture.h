#pragma once
// Pictures and sprites.
//
// A Texture holds the pixels of one PNG (or of a picture made in code), RGBA with 8 bits per
// channel, rows from the top. Every sprite cut from a sheet shares its sheet's Texture; a backend
// uploads it on first use and again after MarkChanged(). Pixel art drawn at twice (or more) its own
// size is stored at its own size with a pixel scale: each stored pixel stands for scale x scale
// pixels of the picture. Sizes, rectangles and pixel reads are in the picture's pixels; only the
// stored rows (pixels(), pixelWidth()) and the backends see the difference.
//
// A Sprite is a rectangle of a texture with pixels per unit, a pivot and 9-slice borders. Load one
// with Assets::Load<Sprite>:
//   "sprites/sheet.json#name"   a named sprite of a sheet description (below)
//   "sprites/x.png"             the whole picture, pivot in the centre, 16 pixels per unit
// A sheet description is a JSON file next to its PNG:
//   {"image": "sheet.png", "ppu": 16, "scale": 1,
//    "sprites": {"name": {"x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.5, 0.5], "ppu": 16,
//                         "border": [left, bottom, right, top]}}}
// x, y are pixels from the top-left of the PNG; pivot is 0..1 from the bottom-left of the rect
// (default the centre); ppu falls back to the sheet's "ppu", then 16; border defaults to none.
// "scale" (default 1) is the PNG's pixel scale: x, y, w, h and borders count the picture's pixels,
// the PNG holds the picture at 1/scale of that, so they must be multiples of it.
// Unknown keys are ignored. Frame lists in the {"frames": [{"filename", "frame": {x, y, w, h}}],
// "meta": {"image"}} form are read too; their sprites are named by "filename" and by position
// ("sheet.json#3").
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A colour as four bytes.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

class Texture {
 public:
  // A picture made in code; rgba must hold width * height * 4 bytes.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // A single-colour picture.
  static std::shared_ptr<Texture> Solid(int width, int height, Color32 color);
  // Reads a PNG from a file path; nullptr and an error line naming the file when it cannot.
  static std::shared_ptr<Texture> LoadFile(const std::string& file, std::string& error);

  int width() const { return width_ * scale_; }
  int height() const { return height_ * scale_; }
  // The stored rows: pixelWidth() x pixelHeight() RGBA pixels.
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  int pixelScale() const { return scale_; }
  void SetPixelScale(int scale) { scale_ = scale > 0 ? scale : 1; }
  const uint8_t* pixels() const { return pixels_.data(); }
  // Writable pixels; call MarkChanged() afterwards so that backends upload them again.
  uint8_t* mutablePixels() { return pixels_.data(); }
  void MarkChanged() { ++version_; }
  Color32 PixelAt(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);

  // Identity for backend caches (addresses may be reused; ids are not).
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

 private:
  Texture(int w, int h, std::vector<uint8_t> rgba);
  int width_ = 0, height_ = 0;  // stored
  int scale_ = 1;
  std::vector<uint8_t> pixels_;
  uint64_t id_ = 0;
  uint32_t version_ = 0;
};

// 9-slice borders in texture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  constexpr bool operator==(const SliceBorder&) const = default;
};

struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;                 // texture pixels, from the top-left
  Vec2 pivot{0.5f, 0.5f};    // 0..1 of the rect, from its bottom-left
  float pixelsPerUnit = 16;
  SliceBorder border;
  // Size in world units.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // A sprite of a whole texture (tests, pictures made in code).
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 16,
                                             Vec2 pivot = {0.5f, 0.5f});
};

// A parsed sheet description: its texture and its sprites in document order.
struct SpriteSheet {
  std::shared_ptr<const Texture> texture;
  std::vector<std::shared_ptr<const Sprite>> sprites;
  std::map<std::string, size_t, std::less<>> byName;
  std::shared_ptr<const Sprite> Find(const std::string& name) const;
};

// Registers the asset loaders for Texture ("x.png"), SpriteSheet ("x.json") and Sprite (idempotent).
void RegisterRenderAssets();

}  // namespace engine
