#pragma once
// How the world (units, y up) maps onto the reference picture (pixels, y down).
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct View {
  Vec2 center;         // world point at the middle of the picture
  float size = 5;      // half the visible height in units
  float pixelsPerUnit() const { return kReferenceHeight * 0.5f / size; }
  float halfWidth() const { return size * kReferenceWidth / kReferenceHeight; }
  Vec2 WorldToPixel(Vec2 w) const {
    float k = pixelsPerUnit();
    return {kReferenceWidth * 0.5f + (w.x - center.x) * k, kReferenceHeight * 0.5f - (w.y - center.y) * k};
  }
  Vec2 PixelToWorld(Vec2 p) const {
    float k = pixelsPerUnit();
    return {center.x + (p.x - kReferenceWidth * 0.5f) / k, center.y - (p.y - kReferenceHeight * 0.5f) / k};
  }
  // The visible world rectangle (x, y of its bottom-left corner).
  Rect WorldRect() const { return {center.x - halfWidth(), center.y - size, halfWidth() * 2, size * 2}; }
};

}  // namespace engine
