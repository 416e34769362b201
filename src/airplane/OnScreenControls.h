#pragma once
// The on-screen controls of a game overlay: the pitch joystick, the throttle lever and its slider.
// The overlay sits above the airplane, implements this and plugs itself into the input source of
// the slot it shows (KeysAndScreenInput), and hands its buttons' presses to that source; the
// airplane reads only its source.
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
  // Whether the hold-to-boost button is on screen (its key holds it only then).
  virtual bool ShowsBoostButton() const = 0;
};

}  // namespace Quorvel
