#include "airplane/BaseAirplaneInputCtrl.h"

#include <cmath>

#include "airplane/AirplaneCtrl.h"
#include "airplane/OnScreenControls.h"
#include "airplane/TouchControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

namespace Quorvel {

void BaseAirplaneInputCtrl::ToggleFlap() {
  _flapActivated = !_flapActivated;
  flaps = _flapActivated ? 1.0f : 0.0f;
}

void BaseAirplaneInputCtrl::SetPilot(engine::Component* pilotComponent) {
  _pilot = dynamic_cast<AirplanePilot*>(pilotComponent);
  _pilotComponent = _pilot ? pilotComponent : nullptr;
}

AirplaneAxes BaseAirplaneInputCtrl::ReadAxes() {
  AirplaneAxes axes;
  if (_pilot && _pilotComponent) {
    _pilot->ReadAxes(axes);
    return axes;
  }
  _pilot = nullptr;
  axes.vertical = engine::Input::GetAxis("Vertical");
  axes.horizontal = engine::Input::GetAxis("Horizontal");
  axes.yaw = engine::Input::GetAxis("Yaw");
  axes.throttle = engine::Input::GetAxis("Throttle");
  axes.brakeHeld = engine::Input::GetKey(engine::Key::Space);
  return axes;
}

void BaseAirplaneInputCtrl::_HandleButtonKeys() {
  // The overlay's switches follow the airplane's flags, so these work with or without it.
  if (!_airplane) _airplane = GetComponent<AirplaneCtrl>();
  AirplaneCtrl* airplane = _airplane.get();
  if (!airplane) return;
  if (engine::Input::GetButtonDown("Brakes")) airplane->ToggleBrake(!airplane->IsBrakeActivated());
  if (engine::Input::GetButtonDown("Gear")) airplane->ToggleLandingGear(!airplane->IsLandingGearActivated());
}

void BaseAirplaneInputCtrl::HandleInput() {
  if (!_pilot) _HandleButtonKeys();
  AirplaneAxes axes = ReadAxes();
  pitch = axes.vertical;
  roll = axes.horizontal;
  yaw = axes.yaw;
  throttle = axes.throttle;
  brake = axes.brakeHeld ? 1.0f : 0.0f;
  _MergeOnScreenControls();
  _StickyThrottleControl();
}

void BaseAirplaneInputCtrl::_MergeOnScreenControls() {
  OnScreenControls* overlay = OnScreenControls::Current();
  if (!overlay) return;
  if (_pilot) {
    // A pilot program flies: the lever only shows its throttle.
    overlay->ShowThrottle(throttle);
    return;
  }
  if (AirplaneMobileInputPitchJoystickCtrl* joystick = overlay->PitchJoystick()) {
    // The stick holds the pitch command: a touch sets it and the pitch keys (the arrows unless
    // rebound) trim it (the stick's own 1 a second), and the airplane keeps what they leave. A
    // gamepad's stick commands while it is deflected; let go, the stick's command is back.
    const bool arrows = engine::Input::GetAxisKey("Vertical", 1) || engine::Input::GetAxisKey("Vertical", -1);
    if (arrows || std::fabs(pitch) <= 0.001f) {
      pitch = joystick->GetInputValue();
      backPull = joystick->GetBackPullValue();
    }
  }
  if (engine::ui::Slider* lever = overlay->ThrottleLeverSlider()) {
    if (_watchedLever.get() != lever) {
      // A new overlay: its lever says where the throttle is (idle, or full after a revive).
      _watchedLever = lever;
      _mergedThrottle = _lastScreenThrottle = lever->value();
    }
    // The keys move the throttle from wherever it is, at the rate the key lever has (1 a second);
    // a gamepad trigger (a raw value between the keys' -1, 0 and 1) sets it outright.
    const float raw = engine::Input::GetAxisRaw("Throttle");
    if (raw == 1 || raw == -1) {
      _mergedThrottle = engine::Mathf::Clamp01(_mergedThrottle + raw * engine::Time::deltaTime());
      overlay->ShowThrottle(_mergedThrottle);
    } else if (raw != 0) {
      _mergedThrottle = engine::Mathf::Clamp01(engine::Input::GetAxis("Throttle"));
      overlay->ShowThrottle(_mergedThrottle);
    } else if (lever->value() != _lastScreenThrottle) {
      _mergedThrottle = lever->value();
    }
    _lastScreenThrottle = lever->value();
    throttle = _mergedThrottle;
  }
}

void BaseAirplaneInputCtrl::_StickyThrottleControl() {
  float k = engine::Mathf::Clamp01(throttleSpeed * engine::Time::deltaTime());
  _stickythrottle = engine::Mathf::Clamp01(_stickythrottle + (throttle - _stickythrottle) * k);
}

}  // namespace Quorvel
