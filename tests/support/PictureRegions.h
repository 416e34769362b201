#pragma once
// What a picture shows inside an interface rectangle. Interface rectangles have their origin at the
// bottom left with y up; picture rows count from the top.

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline engine::Color32 UiPixel(const engine::Image& img, float x, float y) {
  const int px = std::clamp(static_cast<int>(x), 0, img.width - 1);
  const int py = std::clamp(img.height - 1 - static_cast<int>(y), 0, img.height - 1);
  return img.At(px, py);
}

inline int ColourDistance(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

inline engine::Color32 Bytes(engine::Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline engine::Rect Bounds(const engine::Component* c) {
  const auto* rect = c ? c->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->worldBounds() : engine::Rect{};
}

// Share of the rectangle (sampled every 2 pixels) drawn within `tolerance` of `colour`.
inline float ShareNear(const engine::Image& img, engine::Rect r, engine::Color32 colour, int tolerance = 30) {
  int near = 0, all = 0;
  for (float y = r.y + 1; y < r.y + r.height - 1; y += 2)
    for (float x = r.x + 1; x < r.x + r.width - 1; x += 2, ++all) near += ColourDistance(UiPixel(img, x, y), colour) <= tolerance;
  return all ? static_cast<float>(near) / all : 0.0f;
}

// A text drawn in its own colour somewhere inside its rectangle.
inline float TextInk(const engine::Image& img, const engine::ui::Graphic* text) {
  return text ? ShareNear(img, Bounds(text), Bytes(text->color), 40) : 0.0f;
}

// A progress bar: along a row low in the bar (under its texts), the share of the inner width drawn
// in the colour at its left end rather than the colour at its right end.
inline float FilledShare(const engine::Image& img, engine::Rect bar, float inset = 12) {
  const float y = bar.y + bar.height * 0.2f;
  const engine::Color32 fill = UiPixel(img, bar.x + inset, y), empty = UiPixel(img, bar.x + bar.width - inset, y);
  if (ColourDistance(fill, empty) < 60) return 0;  // one colour all along: nothing filled, or all
  int filled = 0, all = 0;
  for (float x = bar.x + inset; x <= bar.x + bar.width - inset; ++x, ++all) {
    const engine::Color32 c = UiPixel(img, x, y);
    filled += ColourDistance(c, fill) < ColourDistance(c, empty);
  }
  return all ? static_cast<float>(filled) / all : 0.0f;
}

}  // namespace testing_support
