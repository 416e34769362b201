#include "airplane/LandingIndicatorCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quorvel {

void LandingIndicatorCtrl::Update() {
  engine::GameObject* arrow = Arrow.get();
  if (!arrow) return;
  arrow->SetActive(false);
  engine::Vec3 here = transform()->position();
  float dx = _landingPosition.x - here.x;
  // Without a landing position dx is infinite and the arrow stays hidden.
  if (!ShowsArrow(dx)) return;
  arrow->SetActive(true);
  engine::Vec2 to = engine::Vec2(_landingPosition.x - here.x, _landingPosition.y - here.y);
  transform()->set_rotation(std::atan2(to.y, to.x) * engine::kRad2Deg);
}

}  // namespace Quorvel
