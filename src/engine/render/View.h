#pragma once
// How the world (units, y up) maps onto the picture it is drawn into (pixels, y down): the reference
// picture, or the backend's smaller world picture that is later scaled over it.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct View {
  Vec2 center;         // world point at the middle of the picture
  float size = 5;      // half the visible height in units
  Vec2 picture{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};  // in its pixels
  // Where the view's top-left corner lies in the picture (a view over part of it: a split screen).
  Vec2 origin{0, 0};
  float pixelsPerUnit() const { return picture.y * 0.5f / size; }
  float halfWidth() const { return size * picture.x / picture.y; }
  Vec2 WorldToPixel(Vec2 w) const {
    float k = pixelsPerUnit();
    return {origin.x + picture.x * 0.5f + (w.x - center.x) * k, origin.y + picture.y * 0.5f - (w.y - center.y) * k};
  }
  Vec2 PixelToWorld(Vec2 p) const {
    float k = pixelsPerUnit();
    return {center.x + (p.x - origin.x - picture.x * 0.5f) / k, center.y - (p.y - origin.y - picture.y * 0.5f) / k};
  }
  // The view's part of the picture, in its pixels.
  Rect PixelRect() const { return {origin.x, origin.y, picture.x, picture.y}; }
  // The visible world rectangle (x, y of its bottom-left corner).
  Rect WorldRect() const { return {center.x - halfWidth(), center.y - size, halfWidth() * 2, size * 2}; }
};

}  // namespace engine
