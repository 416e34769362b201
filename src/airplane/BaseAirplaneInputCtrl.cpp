#include "airplane/BaseAirplaneInputCtrl.h"

#include "airplane/AirplaneCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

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
  // Stand-ins for the overlay's brake and landing-gear toggles.
  if (!_airplane) _airplane = GetComponent<AirplaneCtrl>();
  AirplaneCtrl* airplane = _airplane.get();
  if (!airplane) return;
  if (engine::Input::GetKeyDown(engine::Key::B)) airplane->ToggleBrake(!airplane->IsBrakeActivated());
  if (engine::Input::GetKeyDown(engine::Key::L)) airplane->ToggleLandingGear(!airplane->IsLandingGearActivated());
}

void BaseAirplaneInputCtrl::HandleInput() {
  if (!_pilot) _HandleButtonKeys();
  AirplaneAxes axes = ReadAxes();
  pitch = axes.vertical;
  roll = axes.horizontal;
  yaw = axes.yaw;
  throttle = axes.throttle;
  brake = axes.brakeHeld ? 1.0f : 0.0f;
  _StickyThrottleControl();
}

void BaseAirplaneInputCtrl::_StickyThrottleControl() {
  float k = engine::Mathf::Clamp01(throttleSpeed * engine::Time::deltaTime());
  _stickythrottle = engine::Mathf::Clamp01(_stickythrottle + (throttle - _stickythrottle) * k);
}

}  // namespace Quorvel
