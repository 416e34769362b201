#include "airplane/BaseAirplaneInputCtrl.h"

#include "engine/core/Math.h"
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
  return axes;
}

void BaseAirplaneInputCtrl::HandleInput() {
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
