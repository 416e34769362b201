/*
 * Gives each graphic a RectTransform when it awakes if its object has none, and answers hit tests
 * with the laid-out rectangle by default.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 point, const RectTransform& rt) const { return rt.laidOutContains(point); }

}  // namespace engine::ui
