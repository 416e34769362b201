#pragma once
// The interface drawn into a layer of its own that keeps its pixels from frame to frame: only the
// parts where a command appeared, went or changed are cleared and drawn again, and the layer is
// laid over the world once. The layer holds premultiplied colour: blending into it, cleared to
// nothing, composes the commands as drawing them over the world would, up to rounding.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// A rectangle of target pixels, x1 and y1 past its end.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool Overlaps(const PixelBox& o) const { return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelBox Intersect(const PixelBox& o) const;
  PixelBox Union(const PixelBox& o) const;
};

// One command as the layer sees it: what it draws (a hash), where (its box, clip included), and
// whether a clip cuts it to exactly the pixels it draws inside the clip (SDL's scaled copies are
// resampled afresh when cut, so those are drawn whole).
struct LayerCommand {
  uint64_t hash = 0;
  PixelBox box;
  bool cutExactly = true;
};

class RetainedLayer {
 public:
  // The boxes of a width x height layer to clear and draw again for this frame's commands (in
  // drawing order), apart from each other; all they draw after a change of size or a Reset.
  std::vector<PixelBox> Damage(const std::vector<LayerCommand>& commands, int width, int height);
  // The boxes the commands draw in (apart from each other), where the layer goes over the world.
  const std::vector<PixelBox>& drawn() const { return drawn_; }
  void Reset() { valid_ = false; }

 private:
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  std::unordered_map<uint64_t, PixelBox> last_;  // a command with what lies under it, to its box
  std::vector<PixelBox> drawn_;
};

// Boxes merged until none overlaps another.
void MergeBoxes(std::vector<PixelBox>& boxes);

// Lays a box of a premultiplied ARGB layer over 32-bit pixels (ARGB or XRGB): out = layer +
// under * (255 - layer alpha) / 255.
void LayOver(const uint32_t* layer, int layerPitch, uint32_t* to, int toPitch, const PixelBox& box);

}  // namespace engine
