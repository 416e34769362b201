#include "airplane/BaseAirplaneInputCtrl.h"

#include <cmath>

#include "airplane/AirplaneCtrl.h"
#include "airplane/OnScreenControls.h"
#include "mission/MissionContext.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

namespace Quorvel {

namespace {
constexpr float kEmptyMessageTime = 3;
}  // namespace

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

void BaseAirplaneInputCtrl::_HandleWeapons(const AirplaneInput& input) {
  if (!_airplane) _airplane = GetComponent<AirplaneCtrl>();
  AirplaneCtrl* airplane = _airplane.get();
  if (!airplane) return;
  // A player's press on an empty gun or rack says where more comes from (a pilot program's does not).
  if (MissionContext* context = airplane->missionContext()) {
    // In versus a landing rearms; the hangar is the campaign's answer.
    const bool versus = context->versus() != nullptr;
    if (_playerFire && airplane->PlayerShoot && airplane->PlayerShoot->totalCount == 0)
      context->ShowInstantMessage(versus ? "OUT OF ROUNDS: LAND TO REARM" : "OUT OF ROUNDS: UPGRADE AMMUNITION IN THE HANGAR",
                                  kEmptyMessageTime);
    if (_playerBomb && airplane->MissileLauncher && airplane->MissileLauncher->totalCount == 0)
      context->ShowInstantMessage(versus ? "NO BOMBS: LAND TO REARM" : "NO BOMBS: UPGRADE BOMBS IN THE HANGAR", kEmptyMessageTime);
  }
  if (input.fire) airplane->Shoot();
  if (input.bomb) airplane->LaunchMissile();
  if (input.rocketEngine) airplane->UseRocketEngineBooster();
  if (input.missileStrike) airplane->UseMissileStrikeBooster();
  // Holding boosts from the press on, until let go or the charge runs out; holding on after
  // that boosts no more until the next press.
  if (input.boost != _boostHeld) {
    _boostHeld = input.boost;
    if (input.boost) {
      _boost.Press();
      airplane->ActivateBooster();
    } else {
      _boost.Release();
      airplane->DeactivateBooster();
    }
  }
  if (_boost.Step(engine::Time::deltaTime())) airplane->DeactivateBooster();
}

void BaseAirplaneInputCtrl::HandleInput() {
  // A pilot that has just gone gives the controls back from the next frame's switches on.
  const bool switches = !_pilot;
  AirplaneInput input;
  if (_pilot && _pilotComponent) {
    // The source's buttons still work beside the pilot (a player may fire while it flies).
    AirplaneInput player;
    Source().Read(player);
    AirplaneAxes axes;
    _pilot->ReadAxes(axes);
    input.pitch = axes.vertical;
    input.roll = axes.horizontal;
    input.yaw = axes.yaw;
    input.throttle = axes.throttle;
    input.brake = axes.brakeHeld ? 1.0f : 0.0f;
    input.fire = axes.fire || player.fire;
    input.bomb = axes.bomb || player.bomb;
    _playerFire = player.fire;
    _playerBomb = player.bomb;
    input.boost = player.boost;
    input.rocketEngine = player.rocketEngine;
    input.missileStrike = player.missileStrike;
    // A pilot program flies: the lever only shows its throttle.
    if (OnScreenControls* screen = Source().screenControls()) screen->ShowThrottle(input.throttle);
  } else {
    _pilot = nullptr;
    Source().Read(input);
    _playerFire = input.fire;
    _playerBomb = input.bomb;
  }
  if (switches) _HandleButtonKeys(input);
  _HandleWeapons(input);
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
