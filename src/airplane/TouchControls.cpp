/*
 * Turns pointer drags on screen into control values: a pitch stick that the keys can also move, a
 * throttle lever that travels along an arc, and a plain reusable joystick. Both sticks take their
 * centre on pointer down and measure each drag from it, so a press has to come before a drag. The
 * lever measures angles from directions cached by _Initialise, and drags, SetMaximum and ShowValue
 * all end in _SetDirection, which keeps knob, slider and Liver in step.
 */
#include "airplane/TouchControls.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// Inside the ring: the offset over the radius; beyond it: length 1 in the same direction.
engine::Vec2 Deflection(engine::Vec2 d, float r) {
  const float length = d.Length();
  // With r = 50, an offset of (30, 40) gives (0.6, 0.8). The r test avoids dividing by zero when
  // the ring has no size.
  if (length <= r) return r > 0 ? d / r : engine::Vec2{};
  return d / length;
}
float HalfWidth(const engine::ui::RectTransform* rect) { return rect ? rect->rect().width / 2 : 0.0f; }
}  // namespace

namespace Quorvel {

// ---- pitch joystick ----

void AirplaneMobileInputPitchJoystickCtrl::Awake() {
  if (Container) _containerDefaultPosition = {Container->anchoredPosition(), 0};
}

void AirplaneMobileInputPitchJoystickCtrl::OnPointerDown(engine::ui::PointerEventData& e) {
  if (Container) Container->set_position(e.position);
  if (HandleRect) HandleRect->set_anchoredPosition({0, 0});
  // The ring jumps to the finger, so a press without a drag leaves the pitch value as it was.
  _joystickCenter = e.position;
  _touched = true;
  onInteract.Invoke();
}

void AirplaneMobileInputPitchJoystickCtrl::OnDrag(engine::ui::PointerEventData& e) {
  const float r = HalfWidth(BackgroundRect.get());
  const engine::Vec2 n = Deflection(e.position - _joystickCenter, r);
  if (HandleRect) HandleRect->set_anchoredPosition(n * r);
  _value = n.y;
  _valueX = n.x;
}

void AirplaneMobileInputPitchJoystickCtrl::OnPointerUp(engine::ui::PointerEventData&) {
  // The knob is drawn centred, but the airplane keeps the last command.
  if (Container) Container->set_anchoredPosition(_containerDefaultPosition.xy());
  if (HandleRect) HandleRect->set_anchoredPosition({0, 0});
  // Lets Update level the stick again, if levelRate is above zero.
  _touched = false;
}

void AirplaneMobileInputPitchJoystickCtrl::Update() {
  const float dt = engine::Time::deltaTime();
  const bool up = engine::Input::GetAxisKey("Vertical", 1), down = engine::Input::GetAxisKey("Vertical", -1);
  // A held key moves the value by 1 per second, so going from -1 to 1 takes two seconds.
  if (up) _value = engine::Mathf::Clamp(_value + dt, -1.0f, 1.0f);
  if (down) _value = engine::Mathf::Clamp(_value - dt, -1.0f, 1.0f);
  if (levelRate > 0 && !up && !down && !_touched) {
    const float step = levelRate * dt;
    const float d = restValue - _value;
    // Lands exactly on restValue once it is within one step, so the stick doesn't swing back and
    // forth around it.
    _value = std::fabs(d) <= step ? restValue : _value + std::copysign(step, d);
    _valueX = std::fabs(_valueX) <= step ? 0.0f : _valueX - std::copysign(step, _valueX);
  }
}

// ---- throttle lever ----

void ThrottleSliderCtrl::_Initialise() {
  if (!rt || !BackgroundRect || !StartPoint || !EndPoint) return;
  _clampRadius = rt->anchoredPosition().Length();
  _joystickCenter = BackgroundRect->position();
  _initialDirection = (StartPoint->position() - _joystickCenter).Normalized();
  _finalDirection = (EndPoint->position() - _joystickCenter).Normalized();
  _totalAngle = engine::Vec2::Angle(_initialDirection, _finalDirection);
  // The sign holds the direction of travel, so that dividing by it in _SetDirection gives a
  // positive fraction along the arc.
  if (engine::Vec2::Cross(_initialDirection, _finalDirection) < 0) _totalAngle = -_totalAngle;
  _AlignLiver();
}

void ThrottleSliderCtrl::OnDrag(engine::ui::PointerEventData& e) {
  engine::Vec2 dir = (e.position - _joystickCenter).Normalized();
  const float a = engine::Vec2::SignedAngle(_initialDirection, dir);
  if (a <= 0) dir = _initialDirection;
  else if (a >= _totalAngle) dir = _finalDirection;
  _SetDirection(dir);
}

void ThrottleSliderCtrl::_SetDirection(engine::Vec2 dir) {
  if (rt) rt->set_anchoredPosition(dir * _clampRadius);
  // With a total of 90 degrees, a knob at 45 sets the slider to 0.5.
  if (Slider && _totalAngle != 0) Slider->set_value(engine::Vec2::SignedAngle(_initialDirection, dir) / _totalAngle);
  _AlignLiver();
}

void ThrottleSliderCtrl::_AlignLiver() {
  if (!Liver || !rt) return;
  // Reads the knob's position, so _SetDirection has to move the knob first.
  const engine::Vec2 to = (rt->position() - _joystickCenter).Normalized();
  Liver->transform()->set_localRotation(std::atan2(to.y, to.x) * engine::kRad2Deg);
}

void ThrottleSliderCtrl::SetMaximum() {
  _Initialise();
  _SetDirection(_finalDirection);
}

void ThrottleSliderCtrl::ShowValue(float value) {
  if (_totalAngle == 0) _Initialise();
  // Still zero when a needed part is absent or both ends lie in the same direction; there is no
  // arc to place the knob on.
  if (_totalAngle == 0) return;
  _SetDirection(engine::Rotate(_initialDirection, engine::Mathf::Clamp01(value) * _totalAngle));
}

}  // namespace Quorvel

// ---- reusable joystick ----

void JoystickComponentCtrl::Awake() {
  if (Container) _containerDefaultPosition = {Container->position(), 0};
}

void JoystickComponentCtrl::OnPointerDown(engine::ui::PointerEventData& e) {
  _joystickCenter = Container ? Container->position() : engine::Vec2{};
  // Keeps the grab offset, so that pressing the handle off its middle doesn't make it jump on the
  // first drag.
  _deltaPos = e.position - (handle ? handle->position() : engine::Vec2{});
}

void JoystickComponentCtrl::OnDrag(engine::ui::PointerEventData& e) {
  const float r = HalfWidth(background.get());
  const engine::Vec2 n = Deflection(e.position - _joystickCenter - _deltaPos, r);
  inputVector = n;
  // handleLimit scales only how far the handle is drawn from the centre; inputVector still reaches
  // length 1.
  if (handle) handle->set_anchoredPosition(n * r * handleLimit);
}
