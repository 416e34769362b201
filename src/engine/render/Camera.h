#pragma once
// OrthographicCamera: looks at the world from its object's position; `size` is half the visible
// height in units. The render module draws through the main camera (the first one enabled).
// "Screen" points here are reference pixels (1920 x 1080, origin top-left, y down); use
// Screen::ScreenToReference for window pixels.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/View.h"
#include "engine/serial/Field.h"

namespace engine {

class OrthographicCamera : public Component {
 public:
  float size = 5;
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  uint32_t cullingMask = 0xffffffffu;  // layers drawn

  ~OrthographicCamera() override;
  void OnEnable() override;
  void OnDisable() override;

  static OrthographicCamera* main();
  View view() const;
  Vec2 WorldToScreenPoint(Vec2 world) const { return view().WorldToPixel(world); }
  Vec2 ScreenToWorldPoint(Vec2 reference) const { return view().PixelToWorld(reference); }
  // 0..1 across the picture, from its bottom-left.
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  float aspect() const { return static_cast<float>(kReferenceWidth) / kReferenceHeight; }

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("size", &OrthographicCamera::size)
        .Add("backgroundColor", &OrthographicCamera::backgroundColor)
        .Add("cullingMask", &OrthographicCamera::cullingMask);
  }
};

}  // namespace engine
