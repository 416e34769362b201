/*
 * Holds one engine's tuning, the full force and the curve that scales it by throttle, both
 * registered in Fields; with the defaults, half throttle without a boost gives 0.5 * 200 = 100.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "engine/time/Curve.h"

namespace Quorvel {

// One engine: pushes along its object's right vector.
class AirplaneEngineCtrl : public engine::Component {
 public:
  float maxForce = 200;
  engine::Curve powerCurve = engine::Curve::Linear(0, 0, 1, 1);

  engine::Vec3 CalculateForce(float throttle, bool boosterActivated, bool rocketEngineActivated) const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("maxForce", &AirplaneEngineCtrl::maxForce).Add("powerCurve", &AirplaneEngineCtrl::powerCurve);
  }
};

}  // namespace Quorvel
