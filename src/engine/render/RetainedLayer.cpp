#include "engine/render/RetainedLayer.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void MergeBoxes(std::vector<PixelBox>& boxes) {
  std::vector<PixelBox> apart;
  apart.reserve(boxes.size());
  for (PixelBox b : boxes) {
    if (b.empty()) continue;
    // Whatever b overlaps joins it, and the grown box is tried again.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t i = 0; i < apart.size(); ++i)
        if (apart[i].Overlaps(b)) {
          b = b.Union(apart[i]);
          apart[i] = apart.back();
          apart.pop_back();
          grew = true;
          break;
        }
    }
    apart.push_back(b);
  }
  boxes = std::move(apart);
}

namespace {
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); }
}  // namespace

std::vector<PixelBox> RetainedLayer::Damage(const std::vector<LayerCommand>& commands, int width, int height) {
  const PixelBox all{0, 0, width, height};
  std::vector<PixelBox> damage;
  // A command is the same as last frame's when it and what it is drawn over are: the key holds the
  // commands before it that overlap it, in order.
  std::unordered_map<uint64_t, PixelBox> now;
  now.reserve(commands.size());
  drawn_.clear();
  for (size_t i = 0; i < commands.size(); ++i) {
    const LayerCommand& c = commands[i];
    const PixelBox box = c.box.Intersect(all);
    if (box.empty()) continue;
    uint64_t key = Mix(Mix(Mix(Mix(c.hash, static_cast<uint64_t>(box.x0)), static_cast<uint64_t>(box.y0)),
                           static_cast<uint64_t>(box.x1)), static_cast<uint64_t>(box.y1));
    for (size_t j = 0; j < i; ++j)
      if (commands[j].box.Overlaps(box)) key = Mix(key, commands[j].hash);
    now.emplace(key, box);
    drawn_.push_back(box);
    if (valid_ && !last_.erase(key)) damage.push_back(box);
  }
  for (const auto& [key, box] : last_) damage.push_back(box);
  // Anew: all that is drawn (the rest of the layer is never laid over the picture).
  if (!valid_ || width != width_ || height != height_) damage = drawn_;
  last_ = std::move(now);
  valid_ = true;
  width_ = width;
  height_ = height;
  MergeBoxes(drawn_);
  // Copies that a cut would resample are drawn whole, so what they cover is drawn again whole.
  for (bool grew = true; grew;) {
    MergeBoxes(damage);
    grew = false;
    for (const LayerCommand& c : commands) {
      const PixelBox box = c.box.Intersect(all);
      if (c.cutExactly || box.empty()) continue;
      bool touched = false, inside = false;
      for (const PixelBox& d : damage) {
        touched = touched || d.Overlaps(box);
        inside = inside || (d.Intersect(box).area() == box.area());
      }
      if (touched && !inside) {
        damage.push_back(box);
        grew = true;
      }
    }
  }
  long area = 0;
  for (const PixelBox& d : damage) area += d.area();
  if (area * 10 > all.area() * 6) damage = {all};  // most of it: once, whole
  return damage;
}

namespace {
// One pixel: red and blue side by side, then green, each times (255 - alpha) / 255 rounded, plus
// the layer's (saturated: added light, at alpha 0, can pass 255); the picture keeps its alpha.
uint32_t Over(uint32_t l, uint32_t u) {
  const uint32_t k = 255 - (l >> 24);
  uint32_t rb = (u & 0x00ff00ffu) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t g = (u & 0x0000ff00u) * k + 0x00008000u;
  g = ((g + ((g >> 8) & 0x0000ff00u)) >> 8) & 0x0000ff00u;
  rb += l & 0x00ff00ffu;
  const uint32_t overRb = rb & 0x01000100u;
  rb = (rb | (overRb - (overRb >> 8))) & 0x00ff00ffu;
  g += l & 0x0000ff00u;
  const uint32_t overG = g & 0x00010000u;
  g = (g | (overG - (overG >> 8))) & 0x0000ff00u;
  return (u & 0xff000000u) | rb | g;
}

#ifdef __SSE2__
// Two pixels' channels as 16-bit lanes, times their (255 - alpha), / 255 rounded as Over does.
__m128i Scaled(__m128i under, __m128i k) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(under, k), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels at a time, the same sums as Over.
int OverFour(const uint32_t* s, uint32_t* d, int n) {
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i k = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(l, 24));
    k = _mm_or_si128(k, _mm_slli_epi32(k, 16));
    const __m128i lo = Scaled(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi32(k, k));
    const __m128i hi = Scaled(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi32(k, k));
    const __m128i sum = _mm_adds_epu8(_mm_packus_epi16(lo, hi), _mm_andnot_si128(alpha, l));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_andnot_si128(alpha, sum), _mm_and_si128(u, alpha)));
  }
  return x;
}
#endif
}  // namespace

void LayOver(const uint32_t* layer, int layerPitch, uint32_t* to, int toPitch, const PixelBox& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    const uint32_t* s = layer + static_cast<size_t>(y) * layerPitch + box.x0;
    uint32_t* d = to + static_cast<size_t>(y) * toPitch + box.x0;
    const int n = box.x1 - box.x0;
    int x = 0;
#ifdef __SSE2__
    x = OverFour(s, d, n);
#endif
    for (; x < n; ++x) d[x] = Over(s[x], d[x]);
  }
}

}  // namespace engine
