#pragma once
// Base of what a canvas draws (Image, Text). A graphic needs a RectTransform on its object (one is
// added when missing) and draws inside its rectangle. A raycast target is what pointer hits land
// on; a target with no handler above it still stops the pointer (a blocker).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/serial/Field.h"

namespace engine::ui {

class RectTransform;

// Maps UI space (y up) onto the draw list's pixels (y down).
inline Vec2 UIToPixel(Vec2 p) { return {p.x, kReferenceHeight - p.y}; }
inline Vec2 PixelToUI(Vec2 p) { return {p.x, kReferenceHeight - p.y}; }

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Awake() override;
  RectTransform* rectTransform() const;

  // Records the drawing inside the laid-out rectangle; alpha is the opacity of the groups above.
  virtual void Draw(DrawList& list, const RectTransform& rt, float alpha) = 0;
  // Whether a point in UI space hits this graphic (its rectangle by default).
  virtual bool HitTest(Vec2 point, const RectTransform& rt) const;

  // A tint multiplied with color, set by a Selectable's transition.
  Color tint() const { return tint_; }
  void set_tint(Color c) { tint_ = c; }
  Color drawColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
  }

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
