#pragma once
#include "airplane/BaseAirplaneInputCtrl.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneMobileInputPitchJoystickCtrl;
class ThrottleSliderCtrl;

// The touch controls: pitch and back-pull from the overlay's joystick, the throttle from its lever.
// The keyboard is not read at all.
class AirplaneMobileInputCtrl : public BaseAirplaneInputCtrl {
 public:
  // Declared for the template; the values come from the overlay's controls of the same names.
  engine::Ref<AirplaneMobileInputPitchJoystickCtrl> Joystick;
  engine::Ref<ThrottleSliderCtrl> ThrottleSlider;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    BaseAirplaneInputCtrl::Fields(f);
  }

 protected:
  void HandleInput() override;
};

}  // namespace Quorvel
