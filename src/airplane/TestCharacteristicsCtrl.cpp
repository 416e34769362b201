#include "airplane/TestCharacteristicsCtrl.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace Quorvel {

float TestCharacteristicsCtrl::FlyingGravityScale(float speed, float rotation, float maxAngle,
                                                  const engine::Curve& liftCurve, float altitude, float ceiling) {
  float speedTerm = engine::Mathf::Clamp01(1 - std::min(speed / 10.0f, 1.0f));
  float a = liftCurve.Evaluate(rotation / maxAngle);
  float g = (speedTerm + 1.15f - a) * 0.5f;
  // Above the ceiling: 0.3 at once, and 0.3 more for every further 150 of altitude.
  if (altitude >= ceiling) g += (altitude - (ceiling - 150)) / 150.0f * 0.3f;
  return g;
}

}  // namespace Quorvel
