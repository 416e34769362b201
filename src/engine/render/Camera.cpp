/*
 * Keeps the enabled cameras in the order they were enabled; the front one is the main camera, and
 * disabling it hands the role to the next. Point conversions go through a View built afresh from
 * the transform and size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<OrthographicCamera*>& Cameras() {
  static std::vector<OrthographicCamera*> c;
  return c;
}
}  // namespace

OrthographicCamera::~OrthographicCamera() { std::erase(Cameras(), this); }

void OrthographicCamera::OnEnable() {
  auto& c = Cameras();
  if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void OrthographicCamera::OnDisable() { std::erase(Cameras(), this); }

OrthographicCamera* OrthographicCamera::main() {
  auto& c = Cameras();
  return c.empty() ? nullptr : c.front();
}

View OrthographicCamera::view() const {
  View v;
  v.center = transform()->position().xy();
  // Keeps a zero or negative size from reaching the View.
  v.size = size > 1e-4f ? size : 1e-4f;
  return v;
}

Vec2 OrthographicCamera::WorldToViewportPoint(Vec2 world) const {
  Vec2 p = view().WorldToPixel(world);
  // Viewport y runs upwards, hence the flip: pixel y 270 of 1080 gives 0.75.
  return {p.x / kReferenceWidth, 1.0f - p.y / kReferenceHeight};
}

Vec2 OrthographicCamera::ViewportToWorldPoint(Vec2 vp) const {
  return view().PixelToWorld({vp.x * kReferenceWidth, (1.0f - vp.y) * kReferenceHeight});
}

}  // namespace engine
