#include "airplane/AirplaneEngineCtrl.h"

#include "engine/core/Transform.h"

namespace Quorvel {

engine::Vec3 AirplaneEngineCtrl::CalculateForce(float throttle, bool boosterActivated, bool rocketEngineActivated) const {
  float magnitude = powerCurve.Evaluate(engine::Mathf::Clamp01(throttle)) * maxForce;
  // The rocket booster replaces the hold-to-boost factor rather than adding to it.
  if (rocketEngineActivated) magnitude *= 4.0f;
  else if (boosterActivated) magnitude *= 1.5f;
  engine::Vec2 right = transform()->right();
  return {right.x * magnitude, right.y * magnitude, 0};
}

}  // namespace Quorvel
