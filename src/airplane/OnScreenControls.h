#pragma once
// The on-screen controls the airplane reads and moves while a game overlay is open: the pitch
// joystick, the throttle lever and its slider. The overlay sits above the airplane, implements this
// and opens itself here when it is initialised; the airplane never includes it.
#include "engine/core/Object.h"

namespace engine {
class Component;
}
namespace engine::ui {
class Slider;
}

namespace Quorvel {

class AirplaneMobileInputPitchJoystickCtrl;
class ThrottleSliderCtrl;

class OnScreenControls {
 public:
  virtual ~OnScreenControls() = default;
  // Each may be absent (nullptr).
  virtual AirplaneMobileInputPitchJoystickCtrl* PitchJoystick() const = 0;
  virtual engine::ui::Slider* ThrottleLeverSlider() const = 0;
  virtual ThrottleSliderCtrl* ThrottleLeverKnob() const = 0;
  // Moves the lever to a throttle set elsewhere (the keyboard); 0..1.
  virtual void ShowThrottle(float value) = 0;

  // The controls of the open overlay, nullptr while none is open (or once it is destroyed).
  static OnScreenControls* Current();
  // `window` is the overlay's component, which implements this.
  static void Open(engine::Component* window);
};

}  // namespace Quorvel
