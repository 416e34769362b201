#include "airplane/AutopilotCtrl.h"

#include "airplane/CombatPilot.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <limits>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/GroundCheckCtrl.h"
#include "airplane/LandingIndicatorCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "data/Items.h"
#include "mission/BulletBaseCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
using CombatPilot::kApproachSpeed;
// Where it begins to slow down for the approach, and the height above the runway at which the
// throttle closes.
constexpr float kSlowDownDistance = 500;
constexpr float kThrottleCutHeight = 5;
// No gun runs this close to the runway: the approach starts from steady flight.
constexpr float kNoFightDistance = 800;
// Speed (units a second) above which no gun run is begun.
constexpr float kFastestGunRun = 55;
// Height lost pulling out of a dive, per unit of sink rate and of forward speed (measured).
constexpr float kPullOutLoss = 0.7f / 46;
// Seconds between two taps of the bomb key, and how long a bomb's target is left to it.
constexpr double kBombTapGap = 0.5;
constexpr double kBombFallTime = 3;
}

float AutopilotCtrl::_SpeedThrottle(float n, float wanted) {
  // Well above the speed: idle, which also drags; below it: more throttle the slower.
  if (n > wanted + 0.06f) _slowing = true;
  else if (n < wanted + 0.02f) _slowing = false;
  if (_slowing) return 0;
  return engine::Mathf::Clamp(0.35f + (wanted - n) * 6, 0.1f, 1.0f);
}

void AutopilotCtrl::Start() { _Attach(); }

void AutopilotCtrl::_Attach() {
  _player = GetComponent<AirplaneCtrl>();
  if (!_player) _player = GetComponentInParent<AirplaneCtrl>();
  if (_player && _player->Input) _player->Input->SetPilot(this);
  _GatherGround();
}

void AutopilotCtrl::OnDestroy() {
  if (_player && _player->Input) _player->Input->SetPilot(nullptr);
}

void AutopilotCtrl::_GatherGround() {
  SceneController* sc = _player ? _player->Mission() : nullptr;
  uint32_t mask = ~0u;
  if (_player && _player->GroundCheck) mask = _player->GroundCheck->groundLayerMask;
  _ground.Build(sc ? sc->stage.get() : nullptr, mask, true);
}

float AutopilotCtrl::GroundHeightAt(float x) const { return _ground.HeightAt(x); }

float AutopilotCtrl::_HighestGroundAhead(float x, float distance) const { return _ground.HighestAhead(x, distance); }

RunwayCtrl* AutopilotCtrl::_TargetRunway() const {
  SceneController* sc = _player ? _player->Mission() : nullptr;
  if (!sc || !sc->stage || !_player) return nullptr;
  const auto& runways = sc->stage->Runways;
  const int i = _player->GetInitialRunwaIndex() + 1;
  return i >= 0 && i < static_cast<int>(runways.size()) ? runways[i].get() : nullptr;
}

bool AutopilotCtrl::_EnemyAhead(const std::vector<CombatPilot::Target>& enemies, float x, float& y) const {
  for (const auto& t : enemies)
    if (t.position.x >= x && t.position.x > _pulledOutPast && t.position.x - x > 40) {
      y = t.position.y;
      return true;
    }
  return false;
}

bool AutopilotCtrl::_GunRun(const std::vector<CombatPilot::Target>& enemies, engine::Vec2 pos, engine::Vec2 vel) {
  AirplaneCtrl* player = _player.get();
  PlayerShootBaseCtrl* gun = player ? player->PlayerShoot.get() : nullptr;
  if (!gun || gun->totalCount == 0 || !player->Fuel || !player->Fuel->hasFuel) return false;
  const engine::Vec2 g = gun->FireOrigin();
  // The ground the pull-out passes over: a second and a half of flight ahead.
  const float clearance = pos.y - _HighestGroundAhead(pos.x, std::max(40.0f, vel.x * 1.5f));
  const float sink = std::max(0.0f, -vel.y);
  if (_inRun) {
    _aimAngle = std::atan2(_runTargetY - g.y, _runTargetX - g.x) * 57.29578f;
    // Pull out close to the target, low over the ground (the faster it sinks, the earlier: the nose
    // comes up slowly), or when the dive would have to steepen.
    // A fast airplane carries its sink further before the nose comes round: more margin.
    const float loss = sink * vel.x * kPullOutLoss * std::max(1.0f, vel.x / 46);
    if (_runTargetX - g.x < 15 || clearance - loss < pullOutHeight || _aimAngle < -13) {
      _pulledOutPast = _runTargetX + 5;
      _inRun = false;
    }
    return _inRun;
  }
  // A run starts from steady flight, with the target far enough ahead for the nose to settle on it.
  if (clearance < pullOutHeight + 4 || std::fabs(vel.y) > 2) return false;
  // Too fast for a dive at a target on the ground: the nose cannot come round before the ground does.
  if (vel.x > kFastestGunRun) return false;
  for (const auto& t : enemies) {
    if (t.position.x < pos.x || t.position.x > pos.x + gunRunRange) continue;
    if (t.position.x <= _pulledOutPast || t.position.x - g.x < 60) continue;
    const float angle = std::atan2(t.position.y - g.y, t.position.x - g.x) * 57.29578f;
    if (angle < -5 && angle > -10) {
      _inRun = true;
      _runTargetX = t.position.x;
      _runTargetY = t.position.y;
      _aimAngle = angle;
    }
    break;
  }
  return _inRun;
}

namespace {
const Data::BulletOrMissileItemData* RecordOf(const PlayerShootBaseCtrl& launcher) {
  const BulletBaseCtrl* shot = launcher.Bullet ? launcher.Bullet->GetComponent<BulletBaseCtrl>() : nullptr;
  return shot && Items::instance ? Items::instance->GetBulletOrMissileItemById(static_cast<int>(shot->configId)) : nullptr;
}
}  // namespace

bool AutopilotCtrl::_BombNow(const std::vector<CombatPilot::Target>& targets, engine::Vec2 vel) {
  PlayerShootBaseCtrl* rack = _player ? _player->MissileLauncher.get() : nullptr;
  if (!rack || rack->totalCount == 0 || !rack->Bullet) return false;
  const double now = engine::Time::time();
  // A player taps the key once a target, not faster than a finger goes up and down again.
  if (now - _lastBombTime < kBombTapGap) return false;
  const auto* body = rack->Bullet->GetComponent<engine::Rigidbody2D>();
  const float gravity = -engine::Physics2D::gravity().y * (body ? body->gravityScale() : 1.0f);
  const Data::BulletOrMissileItemData* record = RecordOf(*rack);
  const float blast = record && record->splashAttackRadius > 0 ? record->splashAttackRadius : 4.0f;
  const engine::Vec2 from = rack->FireOrigin();
  for (const auto& t : targets) {
    // What the last bomb falls on is left to it.
    if (now - _lastBombTime < kBombFallTime && std::fabs(t.position.x - _bombAimX) < blast * 0.8f) continue;
    if (from.y - t.position.y <= 1) continue;
    const float land = CombatPilot::BombLandingX(from, vel, gravity, t.position.y);
    if (std::fabs(land - t.position.x) <= blast * 0.35f) {
      _lastBombTime = now;
      _bombAimX = land;
      return true;
    }
  }
  return false;
}

std::vector<CombatPilot::Target> AutopilotCtrl::_Killable(const std::vector<CombatPilot::Target>& targets) const {
  std::vector<CombatPilot::Target> out;
  PlayerShootBaseCtrl* gun = _player ? _player->PlayerShoot.get() : nullptr;
  if (!gun || gun->totalCount == 0) return out;
  const Data::BulletOrMissileItemData* record = RecordOf(*gun);
  const long perRound = static_cast<long>(record ? record->hitPoints : 1) * std::max(1, _player->GetGunMachineAmount());
  const long rounds = gun->totalCount < 0 ? 1000000L : gun->totalCount;
  for (const auto& t : targets)
    if (t.health <= perRound * rounds) out.push_back(t);
  return out;
}

float AutopilotCtrl::_CeilingY() const {
  if (!_player || !_player->TestCharacteristics) return std::numeric_limits<float>::infinity();
  return _player->GetInitialYPosition() + _player->TestCharacteristics->CurrentCeiling() / 8;
}

void AutopilotCtrl::ReadAxes(AirplaneAxes& axes) {
  AirplaneCtrl* player = _player.get();
  engine::Rigidbody2D* rb = player ? player->GetRB() : nullptr;
  AirplaneCharacteristicsCtrl* ch = player ? player->Characteristics.get() : nullptr;
  if (!player || !rb || !ch || player->isFailed) return;

  const engine::Vec2 pos = rb->position();
  const engine::Vec2 vel = rb->velocity();
  const float n = ch->GetNormalisedMPH();
  const float maxAngle = player->TestCharacteristics ? player->TestCharacteristics->maxAngle : 15.0f;
  RunwayCtrl* runway = _TargetRunway();
  const float runwayX = runway ? runway->transform()->position().x : std::numeric_limits<float>::infinity();
  const float runwayY = runway ? runway->transform()->position().y : 0.0f;
  const float range = runway ? runway->range : 0.0f;
  const float dx = runwayX - pos.x;

  float throttle = 1;
  float wantedVy = 0;
  bool holdHeight = false;

  // The living enemies around, nearest first: from 5 behind to what a run may be planned for.
  const std::vector<CombatPilot::Target> enemies = CombatPilot::EnemiesNear(pos.x, 5, 250);
  // Runs are flown only at what the rounds left can finish.
  const std::vector<CombatPilot::Target> killable = _Killable(enemies);

  if (player->IsLanded()) _phase = Phase::Done;
  switch (_phase) {
    case Phase::Roll:
      if (player->IsBrakeActivated()) player->ToggleBrake(false);
      _targetAttitude = 7;
      if (player->isTookOff && pos.y > GroundHeightAt(pos.x) + 1.5f) _phase = Phase::Climb;
      break;
    case Phase::Climb: {
      // The landing arrow shows 50 to 200 before the runway: time to go down.
      auto* indicator = player->gameObject()->GetComponentInChildren<LandingIndicatorCtrl>();
      const bool arrow = indicator && indicator->Arrow && indicator->Arrow->activeSelf();
      if (runway && (arrow || LandingIndicatorCtrl::ShowsArrow(dx) || dx < 50)) {
        _phase = Phase::Approach;
      }
      const float ground = _HighestGroundAhead(pos.x, std::max(40.0f, vel.x * 3));
      const float floor = (std::isfinite(ground) ? ground : runwayY);
      // Under the ceiling, but never lower than a few units above the ground.
      float height = std::min(floor + cruiseHeight, _CeilingY() - ceilingMargin);
      height = std::max(height, floor + 4);
      // Lower while an enemy lies ahead, at a height from which a shallow dive brings the guns onto it.
      if (float enemyY; dx > kNoFightDistance && _EnemyAhead(killable, pos.x, enemyY)) {
        const float nearFloor = _HighestGroundAhead(pos.x, std::max(40.0f, vel.x * 1.5f));
        height = std::min(height, std::max(enemyY + huntHeight, nearFloor + pullOutHeight + 5));
      }
      _targetHeight = height;
      holdHeight = true;
      // Slow down in good time: the approach is flown just above the speed at which the nose
      // still leads the velocity.
      if (runway && dx < kSlowDownDistance) throttle = _SpeedThrottle(n, kApproachSpeed);
      break;
    }
    case Phase::Approach: {
      // A straight glide from where the descent began to a touch-down a little inside the near
      // end of the landing zone, so that the roll ends inside it.
      const float touchdownX = runwayX - range + std::min(12.0f, range * 0.3f);
      const float touchdownY = runwayY + 0.4f;
      if (!_approachStarted) {
        _approachStarted = true;
        _approachX = pos.x;
        _approachY = std::max(pos.y, touchdownY + 1);
      }
      const float span = std::max(1.0f, touchdownX - _approachX);
      const float slope = (_approachY - touchdownY) / span;
      const float frac = engine::Mathf::Clamp01((touchdownX - pos.x) / span);
      _targetHeight = touchdownY + (_approachY - touchdownY) * frac;
      // Early and low: hold a little height until the landing zone begins.
      if (pos.x < runwayX - range) _targetHeight = std::max(_targetHeight, runwayY + 1.5f);
      wantedVy = engine::Mathf::Clamp(-slope * std::max(vel.x, 0.0f) * (frac > 0 ? 1.0f : 0.0f) +
                                          0.8f * (_targetHeight - pos.y),
                                      -5.0f, 3.0f);
      // Close the throttle for the last few units of height: the engine runs down slowly, and
      // what is left of its thrust would lengthen the roll.
      // Not before the landing zone, though: a runway higher than the ground before it would have
      // the airplane glide down and stop short. Down too early, it rolls on slowly to the zone.
      if (pos.x < runwayX - range - 20)
        throttle = _SpeedThrottle(n, player->IsGrounded() ? 0.25f : kApproachSpeed);
      else
        throttle = pos.y - runwayY < kThrottleCutHeight ? 0.0f : _SpeedThrottle(n, kApproachSpeed);
      if (pos.y - runwayY < 2.5f && pos.x >= runwayX - range) _phase = Phase::Flare;
      break;
    }
    case Phase::Flare:
      // Round out: the sink rate shrinks with the height left.
      throttle = 0;
      wantedVy = -std::max(0.5f, (pos.y - runwayY) * 0.6f);
      if (player->IsGrounded()) _phase = Phase::Brake;
      break;
    case Phase::Brake:
    case Phase::Done:
      throttle = 0;
      if (!player->IsBrakeActivated()) player->ToggleBrake(true);
      _targetAttitude = 0;
      break;
  }

  if (holdHeight && _phase == Phase::Climb) wantedVy = engine::Mathf::Clamp(0.6f * (_targetHeight - pos.y), -4.0f, 4.0f);
  const bool gunRun = _phase == Phase::Climb && dx > kNoFightDistance && _GunRun(killable, pos, vel);
  if (gunRun) {
    // Nose on the target: the path then runs at it too, and the pull-out comes in good time.
    // The nose follows its command slowly: command past the aim by the lag, so it gets there soon.
    const float rot = engine::Mathf::DeltaAngle(0, rb->rotation());
    _targetAttitude = engine::Mathf::Clamp(rot + (_aimAngle - rot) * 10, -maxAngle * 1.8f, maxAngle * 1.8f);
  } else if (_phase == Phase::Climb || _phase == Phase::Approach || _phase == Phase::Flare) {
    // Attitude from the wanted climb rate (a level nose holds level), with a slow trim for the rest.
    const float dt = engine::Time::deltaTime();
    _integral = engine::Mathf::Clamp(_integral + (wantedVy - vel.y) * dt * 0.5f, -5.0f, 8.0f);
    _targetAttitude = engine::Mathf::Clamp(_integral + 2.0f * (wantedVy - vel.y), -12.0f, maxAngle * 1.8f);
  }

  // Fight on the way: the guns at whatever lies on the nose's line, a bomb when it would land on an enemy.
  if (_phase == Phase::Climb) {
    std::vector<CombatPilot::Target> inReach;
    for (const auto& t : enemies)
      if (t.position.x <= pos.x + 100) inReach.push_back(t);
    if (PlayerShootBaseCtrl* gun = player->PlayerShoot.get()) {
      axes.fire = CombatPilot::GunsOnTarget(gun->FireOrigin(), gun->FireDirection(), _Killable(inReach), 95, 1.0f);
    }
    axes.bomb = _BombNow(inReach, vel);
  }

  if (trace && engine::Time::time() - _lastTrace >= 1) {
    _lastTrace = engine::Time::time();
    char line[256];
    std::snprintf(line, sizeof line,
                  "pilot t=%.0f fired=%ld phase=%d x=%.1f y=%.2f v=(%.1f,%.2f) rot=%.2f mph=%.1f ground=%.1f target=%.1f ceiling=%.1f",
                  _lastTrace, player->PlayerShoot ? player->PlayerShoot->firedCount() : -1L, static_cast<int>(_phase), pos.x, pos.y, vel.x, vel.y,
                  engine::Mathf::DeltaAngle(0, rb->rotation()), ch->mph, GroundHeightAt(pos.x), _targetHeight,
                  _CeilingY());
    engine::Log::Info(line);
  }

  const float attitudeRange = n * maxAngle * 2;
  axes.throttle = throttle;
  axes.vertical = attitudeRange > 1e-3f ? engine::Mathf::Clamp(_targetAttitude / attitudeRange, -1.0f, 1.0f) : 0.0f;
}

}  // namespace Quorvel
