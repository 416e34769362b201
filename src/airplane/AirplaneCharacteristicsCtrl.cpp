#include "airplane/AirplaneCharacteristicsCtrl.h"

#include "airplane/BaseAirplaneInputCtrl.h"
#include "engine/core/Math.h"

namespace Quorvel {

float AirplaneCharacteristicsCtrl::DragTerms(float startDrag, float forwardSpeed, float dragFactor, bool brake,
                                             bool gear, bool tookOff, bool grounded, float rawThrottle,
                                             float backPull, float rotation) {
  float brakeTerm = (brake && grounded) ? 0.5f : 0.0f;
  // Gear raised on the runway before take-off drags.
  float gearTerm = (gear || tookOff) ? 0.0f : 0.45f;
  float d = gearTerm + brakeTerm + forwardSpeed * dragFactor + startDrag;
  if (rawThrottle <= 0.05f) d += 0.35f;
  if (brake && backPull <= -0.1f) d -= backPull;
  d += rotation / 90.0f * 0.5f;
  return d;
}

}  // namespace Quorvel
