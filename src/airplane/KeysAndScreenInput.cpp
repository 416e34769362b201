#include "airplane/KeysAndScreenInput.h"

#include <cmath>

#include "airplane/OnScreenControls.h"
#include "airplane/TouchControls.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

namespace Quorvel {

OnScreenControls* KeysAndScreenInput::screenControls() const { return dynamic_cast<OnScreenControls*>(_screen.get()); }

KeysAndScreenInput& KeysAndScreenInput::OfSlot(MissionContext& context, size_t slot) {
  if (context.inputs.size() <= slot) context.inputs.resize(slot + 1);
  auto* source = dynamic_cast<KeysAndScreenInput*>(context.inputs[slot].get());
  if (!source) {
    context.inputs[slot] = std::make_unique<KeysAndScreenInput>();
    source = static_cast<KeysAndScreenInput*>(context.inputs[slot].get());
  }
  return *source;
}

void KeysAndScreenInput::Read(AirplaneInput& input) {
  input.pitch = engine::Input::GetAxis("Vertical");
  input.roll = engine::Input::GetAxis("Horizontal");
  input.yaw = engine::Input::GetAxis("Yaw");
  input.throttle = engine::Input::GetAxis("Throttle");
  input.brake = engine::Input::GetKey(engine::Key::Space) ? 1.0f : 0.0f;
  input.toggleBrakes = engine::Input::GetButtonDown("Brakes");
  input.toggleGear = engine::Input::GetButtonDown("Gear");
  _MergeScreenControls(input);
}

void KeysAndScreenInput::_MergeScreenControls(AirplaneInput& input) {
  OnScreenControls* overlay = screenControls();
  if (!overlay) return;
  if (AirplaneMobileInputPitchJoystickCtrl* joystick = overlay->PitchJoystick()) {
    // The stick holds the pitch command: a touch sets it and the pitch keys (the arrows unless
    // rebound) trim it (the stick's own 1 a second), and the airplane keeps what they leave. A
    // gamepad's stick commands while it is deflected; let go, the stick's command is back.
    const bool arrows = engine::Input::GetAxisKey("Vertical", 1) || engine::Input::GetAxisKey("Vertical", -1);
    if (arrows || std::fabs(input.pitch) <= 0.001f) {
      input.pitch = joystick->GetInputValue();
      input.hasBackPull = true;
      input.backPull = joystick->GetBackPullValue();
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
    input.throttle = _mergedThrottle;
  }
}

}  // namespace Quorvel
