#include "airplane/AirplaneMobileInputCtrl.h"

namespace Quorvel {

void AirplaneMobileInputCtrl::HandleInput() {
  // The overlay's Joystick gives pitch and back-pull and its ThrottleSlider the throttle, once the
  // overlay exists; without it pitch and throttle keep their last values.
  _StickyThrottleControl();
}

}  // namespace Quorvel
