#include "airplane/KeysAndScreenInput.h"

#include <cmath>

#include "airplane/OnScreenControls.h"
#include "airplane/TouchControls.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/Accessibility.h"

namespace Quorvel {

OnScreenControls* KeysAndScreenInput::screenControls() const { return dynamic_cast<OnScreenControls*>(_screen.get()); }

KeySet KeySet::OfSeat(int seat) {
  KeySet k;
  if (seat <= 0) return k;
  const std::string suffix = "P" + std::to_string(seat + 1);
  for (std::string* name : {&k.vertical, &k.horizontal, &k.yaw, &k.throttle, &k.brakes, &k.gear, &k.guns, &k.bomb,
                            &k.boost, &k.rocketEngine, &k.missileStrike})
    *name += suffix;
  k.heldBrakeKey = false;
  return k;
}

KeysAndScreenInput& KeysAndScreenInput::OfSlot(MissionContext& context, size_t slot) {
  if (context.inputs.size() <= slot) context.inputs.resize(slot + 1);
  auto* source = dynamic_cast<KeysAndScreenInput*>(context.inputs[slot].get());
  if (!source) {
    context.inputs[slot] = std::make_unique<KeysAndScreenInput>(KeySet::OfSeat(static_cast<int>(slot)));
    source = static_cast<KeysAndScreenInput*>(context.inputs[slot].get());
  }
  return *source;
}

void KeysAndScreenInput::Press(AirplaneButton button) { _pressed[static_cast<int>(button)] = true; }

void KeysAndScreenInput::Read(AirplaneInput& input) {
  if (_isFed) {
    input = _fed;
    return;
  }
  using engine::Input::GetButtonDown;
  input.pitch = engine::Input::GetAxis(_keys.vertical);
  input.roll = engine::Input::GetAxis(_keys.horizontal);
  input.yaw = engine::Input::GetAxis(_keys.yaw);
  input.throttle = engine::Input::GetAxis(_keys.throttle);
  input.brake = _keys.heldBrakeKey && engine::Input::GetKey(engine::Key::Space) ? 1.0f : 0.0f;
  input.toggleBrakes = GetButtonDown(_keys.brakes);
  input.toggleGear = GetButtonDown(_keys.gear);
  // The weapons and boosters act only while the game runs; a press on the screen is used up by
  // the read that sees it.
  const bool running = engine::Time::timeScale() > 0;
  auto pressed = [this, running](AirplaneButton b, const std::string& button) {
    bool& screen = _pressed[static_cast<int>(b)];
    const bool on = running && (screen || GetButtonDown(button));
    screen = false;
    return on;
  };
  input.bomb = pressed(AirplaneButton::Bomb, _keys.bomb);
  // With the accessibility page's toggles, a press of the guns key starts them and the next stops
  // them (the guns' own rate paces the shots); the screen's button fires once either way.
  const bool gunsKey = running && GetButtonDown(_keys.guns);
  if (Accessibility::FireToggles()) {
    if (gunsKey) _gunsToggled = !_gunsToggled;
  } else {
    _gunsToggled = false;
  }
  bool& screenFire = _pressed[static_cast<int>(AirplaneButton::Fire)];
  input.fire = running && (screenFire || (Accessibility::FireToggles() ? _gunsToggled : gunsKey));
  screenFire = false;
  input.rocketEngine = pressed(AirplaneButton::RocketEngine, _keys.rocketEngine);
  input.missileStrike = pressed(AirplaneButton::MissileStrike, _keys.missileStrike);
  // The boost key holds the boost button down (or, toggled, a press starts and the next stops it);
  // a boost button that is not shown cannot be held.
  OnScreenControls* screen = screenControls();
  const bool boostShown = !screen || screen->ShowsBoostButton();
  bool boostKey = running && engine::Input::GetButton(_keys.boost) && boostShown;
  if (Accessibility::BoostToggles()) {
    if (running && GetButtonDown(_keys.boost)) _boostToggled = !_boostToggled;
    if (!boostShown) _boostToggled = false;
    boostKey = running && _boostToggled;
  } else {
    _boostToggled = false;
  }
  input.boost = boostKey || (running && _screenBoost);
  _MergeScreenControls(input);
}

void KeysAndScreenInput::_MergeScreenControls(AirplaneInput& input) {
  OnScreenControls* overlay = screenControls();
  if (!overlay) return;
  if (AirplaneMobileInputPitchJoystickCtrl* joystick = overlay->PitchJoystick()) {
    // The stick holds the pitch command: a touch sets it and the pitch keys (the arrows unless
    // rebound) trim it (the stick's own 1 a second), and the airplane keeps what they leave. A
    // gamepad's stick commands while it is deflected; let go, the stick's command is back.
    const bool arrows = engine::Input::GetAxisKey(_keys.vertical, 1) || engine::Input::GetAxisKey(_keys.vertical, -1);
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
    const float raw = engine::Input::GetAxisRaw(_keys.throttle);
    if (raw == 1 || raw == -1) {
      _mergedThrottle = engine::Mathf::Clamp01(_mergedThrottle + raw * engine::Time::deltaTime());
      overlay->ShowThrottle(_mergedThrottle);
    } else if (raw != 0) {
      _mergedThrottle = engine::Mathf::Clamp01(engine::Input::GetAxis(_keys.throttle));
      overlay->ShowThrottle(_mergedThrottle);
    } else if (lever->value() != _lastScreenThrottle) {
      _mergedThrottle = lever->value();
    }
    _lastScreenThrottle = lever->value();
    input.throttle = _mergedThrottle;
  }
}

}  // namespace Quorvel
