#include "airplane/BaseAirplaneInputCtrl.h"

#include <cmath>

#include "airplane/AirplaneCtrl.h"
#include "airplane/OnScreenControls.h"
#include "engine/core/GameObject.h"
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

AirplaneInputSource& BaseAirplaneInputCtrl::Source() { return _source ? *_source : _keyboard; }

void BaseAirplaneInputCtrl::_HandleButtonKeys(const AirplaneInput& input) {
  // The overlay's switches follow the airplane's flags, so these work with or without it.
  if (!_airplane) _airplane = GetComponent<AirplaneCtrl>();
  AirplaneCtrl* airplane = _airplane.get();
  if (!airplane) return;
  if (input.toggleBrakes) airplane->ToggleBrake(!airplane->IsBrakeActivated());
  if (input.toggleGear) airplane->ToggleLandingGear(!airplane->IsLandingGearActivated());
}

void BaseAirplaneInputCtrl::HandleInput() {
  // A pilot that has just gone gives the controls back from the next frame's switches on.
  const bool switches = !_pilot;
  AirplaneInput input;
  if (_pilot && _pilotComponent) {
    AirplaneAxes axes;
    _pilot->ReadAxes(axes);
    input.pitch = axes.vertical;
    input.roll = axes.horizontal;
    input.yaw = axes.yaw;
    input.throttle = axes.throttle;
    input.brake = axes.brakeHeld ? 1.0f : 0.0f;
    // A pilot program flies: the lever only shows its throttle.
    if (OnScreenControls* screen = Source().screenControls()) screen->ShowThrottle(input.throttle);
  } else {
    _pilot = nullptr;
    Source().Read(input);
  }
  if (switches) _HandleButtonKeys(input);
  pitch = input.pitch;
  roll = input.roll;
  yaw = input.yaw;
  throttle = input.throttle;
  brake = input.brake;
  if (input.hasBackPull) backPull = input.backPull;
  _StickyThrottleControl();
}

void BaseAirplaneInputCtrl::_StickyThrottleControl() {
  float k = engine::Mathf::Clamp01(throttleSpeed * engine::Time::deltaTime());
  _stickythrottle = engine::Mathf::Clamp01(_stickythrottle + (throttle - _stickythrottle) * k);
}

}  // namespace Quorvel
