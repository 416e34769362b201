#include "airplane/DogfightPilotCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/CombatPilot.h"
#include "airplane/GroundCheckCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "mission/VersusMatch.h"

namespace Quorvel {

namespace {
using CombatPilot::kApproachSpeed;
// How far before the runway the slowing begins.
constexpr float kSlowDown = 480;
// Guns reach: the hit-scan circle of a shot.
constexpr float kGunRange = 95;
// Fuel share at which it flies home.
constexpr float kLowFuel = 0.3f;
// Share of top speed below which the throttle opens whatever the fight wants.
constexpr float kSlowest = 0.5f;
}  // namespace

DogfightPilotCtrl::Strength DogfightPilotCtrl::StrengthOf(SeatPilot pilot) {
  switch (pilot) {
    case SeatPilot::Easy: return {0.7f, 3.0f, 0.0f, 20.0f, 2.0f};
    case SeatPilot::Hard: return {0.12f, 0.4f, 1.0f, 70.0f, 2.5f};
    default: return {0.3f, 1.5f, 0.6f, 45.0f, 2.2f};
  }
}

void DogfightPilotCtrl::Start() {
  _player = GetComponent<AirplaneCtrl>();
  if (!_player) _player = GetComponentInParent<AirplaneCtrl>();
  if (!_player) return;
  if (_player->Input) _player->Input->SetPilot(this);
  SceneController* sc = _player->Mission();
  _versus = sc ? sc->versus() : nullptr;
  _seat = _player->slot();
  SeatPilot pilot = SeatPilot::Normal;
  if (sc && _seat < static_cast<int>(sc->seatPlan().seats.size()) && sc->seatPlan().seats[static_cast<size_t>(_seat)].pilot != SeatPilot::Human)
    pilot = sc->seatPlan().seats[static_cast<size_t>(_seat)].pilot;
  _strength = StrengthOf(pilot);
  _rank = static_cast<int>(pilot);
  if (sc && _seat < 2 && sc->seatPlan().seats.size() >= 2) {
    const SeatPilot other = sc->seatPlan().seats[static_cast<size_t>(1 - _seat)].pilot;
    _otherRank = other == SeatPilot::Human ? -1 : static_cast<int>(other);
  }
  const uint32_t mask = _player->GroundCheck ? _player->GroundCheck->groundLayerMask : ~0u;
  _ground.Build(sc ? sc->stage.get() : nullptr, mask, true);
  RunwayCtrl* own = sc && sc->stage && _seat < static_cast<int>(sc->stage->Runways.size()) ? sc->stage->Runways[static_cast<size_t>(_seat)].get() : nullptr;
  if (own) {
    _runwayX = own->transform()->position().x;
    _runwayY = own->transform()->position().y;
    _range = own->range;
  }
}

void DogfightPilotCtrl::OnDestroy() {
  if (_player && _player->Input) _player->Input->SetPilot(nullptr);
}

MissionAirplane* DogfightPilotCtrl::_Other() const {
  MissionContext* context = _player ? _player->missionContext() : nullptr;
  return context ? context->Airplane(static_cast<size_t>(1 - _seat)) : nullptr;
}

void DogfightPilotCtrl::_Look(MissionAirplane& other, double now) {
  const engine::Vec3 p = other.AirplaneObject()->transform()->position();
  _seenAt = {p.x, p.y};
  _seenVelocity = other.Velocity();
  _lookTime = now;
  _error = engine::Random::Global().Range(-_strength.aimError, _strength.aimError);
}

engine::Vec2 DogfightPilotCtrl::_Believed(double now, engine::Vec2 me) const {
  const float since = static_cast<float>(now - _lookTime);
  engine::Vec2 o{_seenAt.x + _seenVelocity.x * since * _strength.lead, _seenAt.y + _seenVelocity.y * since * _strength.lead + _error};
  if (_versus) {
    // Next to this airplane round the ring: ahead up to half the ring, else behind.
    float d = _versus->Ahead(me.x, o.x);
    if (d > _versus->period() / 2) d -= _versus->period();
    o.x = me.x + d;
  }
  return o;
}

bool DogfightPilotCtrl::_Low() const {
  AirplaneCtrl* p = _player.get();
  if (p->Fuel && p->Fuel->GetCurrentFuelNormalisedValue() < kLowFuel) return true;
  return p->PlayerShoot && p->PlayerShoot->totalCount == 0;
}

float DogfightPilotCtrl::_HoldHeight(float height, engine::Vec2 pos, engine::Vec2 vel) {
  const float wantedVy = engine::Mathf::Clamp(0.6f * (height - pos.y), -5.0f, 5.0f);
  _integral = engine::Mathf::Clamp(_integral + (wantedVy - vel.y) * engine::Time::deltaTime() * 0.5f, -5.0f, 8.0f);
  return _integral + 2.0f * (wantedVy - vel.y);
}

float DogfightPilotCtrl::_Fight(engine::Vec2 pos, engine::Vec2 vel, MissionAirplane* other, double now, AirplaneAxes& axes) {
  AirplaneCtrl* player = _player.get();
  const float floor = _ground.HighestAhead(pos.x, std::max(40.0f, vel.x * 2));
  const float low = std::isfinite(floor) ? floor : _runwayY;
  if (!other || other->HasFailed()) {
    _lookTime = -1;
    return _HoldHeight(low + cruiseHeight, pos, vel);
  }
  if (_lookTime < 0 || now - _lookTime >= _strength.reaction) _Look(*other, now);
  const engine::Vec2 o = _Believed(now, pos);
  float dx = o.x - pos.x;
  const float half = _versus ? _versus->period() / 2 : std::numeric_limits<float>::infinity();
  // Half the ring apart neither is behind: the seat behind in the score presses (on a level score
  // the stronger computer, else the first seat), the other waits.
  const bool level = std::fabs(dx) > half - 80;
  bool presses = _otherRank < 0 || _otherRank == _rank ? _seat == 0 : _rank > _otherRank;
  if (_versus && _versus->score()[0] != _versus->score()[1]) presses = _versus->score()[static_cast<size_t>(_seat)] < _versus->score()[static_cast<size_t>(1 - _seat)];
  bool hunting = level ? presses : dx > 0;
  // Far behind and not closing in: it is as good as ahead round the ring; the seat that presses
  // goes after it (the other keeps waiting, or the two would chase round for ever).
  if (!hunting && !level && presses && _versus && -dx > 150 && _seenVelocity.x - vel.x < 5) {
    hunting = true;
    dx += _versus->period();
  }
  PlayerShootBaseCtrl* gun = player->PlayerShoot.get();
  const engine::Vec2 muzzle = gun ? gun->FireOrigin() : pos;
  const float rot = engine::Mathf::DeltaAngle(0, player->GetRB()->rotation());
  const float maxAngle = player->TestCharacteristics ? player->TestCharacteristics->maxAngle : 15.0f;
  float attitude = 0;
  if (hunting) {
    const float speed = std::hypot(vel.x, vel.y), otherSpeed = std::hypot(_seenVelocity.x, _seenVelocity.y);
    axes.throttle = dx > 45 ? 1.0f : engine::Mathf::Clamp(0.45f + (otherSpeed - speed) * 0.08f + (dx - 35) * 0.02f, 0.1f, 1.0f);
    const bool airborne = other->HasTookOff();
    // On its runway it is strafed in a shallow dive from a gun's range, never steeper.
    const bool onRunwayInReach = !airborne && dx > 40 && dx < 110 && pos.y > low + 6;
    if ((dx > 0 && dx < 150 && airborne) || onRunwayInReach) {
      // Nose on where it is believed to be: the guns' line then runs through it.
      const float aim = std::max(std::atan2(o.y - muzzle.y, o.x - muzzle.x) * engine::kRad2Deg, airborne ? -90.0f : -12.0f);
      attitude = engine::Mathf::Clamp(rot + (aim - rot) * 6, -maxAngle * 1.8f, maxAngle * 1.8f);
    } else {
      // Far off, or the other still on its runway: its height, within the safe band.
      attitude = _HoldHeight(airborne ? std::max(o.y, low + 6) : low + cruiseHeight, pos, vel);
    }
    if (gun && gun->totalCount != 0)
      axes.fire = CombatPilot::GunsOnTarget(muzzle, gun->FireDirection(), {{o, false}}, kGunRange, _strength.fireBand);
    axes.bomb = _BombOn(o, vel);
  } else {
    const float behind = -dx;
    if (behind < _strength.breakDistance && std::fabs(o.y - pos.y) < 10) _breakUntil = now + 1.5;
    if (now < _breakUntil) {
      // Break: the nose up and the throttle closed, so that the one behind runs past.
      axes.throttle = 0;
      attitude = maxAngle * 1.8f;
    } else {
      axes.throttle = 0.4f;
      attitude = _HoldHeight(low + cruiseHeight, pos, vel);
    }
  }
  // Close enough to collide, ahead or behind (seen at once, whatever the strength, and sooner the
  // faster the two close): off the other's line, above it where there is room.
  const engine::Vec3 at = other->AirplaneObject()->transform()->position();
  float rx = at.x - pos.x;
  if (_versus) {
    rx = _versus->Ahead(pos.x, at.x);
    if (rx > half) rx -= _versus->period();
  }
  const float closing = std::max(0.0f, vel.x - other->Velocity().x);
  if (hunting && rx > -12 && rx < 28 + closing * 1.2f && std::fabs(at.y - pos.y) < 6) {
    axes.throttle = 0;
    attitude = pos.y >= at.y || pos.y < low + 8 ? maxAngle * 1.8f : -maxAngle;
  }
  return attitude;
}

bool DogfightPilotCtrl::_BombOn(engine::Vec2 o, engine::Vec2 vel) const {
  // The bomb falls with its own gravity from the rack (the airplane's scale is lifted by the wings),
  // onto where the other will be when it lands.
  PlayerShootBaseCtrl* rack = _player->MissileLauncher.get();
  if (!rack || rack->totalCount == 0 || !rack->Bullet) return false;
  const engine::Vec2 from = rack->FireOrigin();
  if (o.y > from.y - 4) return false;
  const auto* body = rack->Bullet->GetComponent<engine::Rigidbody2D>();
  const float gravity = -engine::Physics2D::gravity().y * (body ? body->gravityScale() : 1.0f);
  const float land = CombatPilot::BombLandingX(from, vel, gravity, o.y);
  const float fall = vel.x > 1 ? (land - from.x) / vel.x : 0;
  return std::fabs(land - (o.x + _seenVelocity.x * fall * _strength.lead)) <= 3;
}

float DogfightPilotCtrl::_Land(engine::Vec2 pos, engine::Vec2 vel, float& throttle) {
  AirplaneCtrl* player = _player.get();
  const float n = player->Characteristics ? player->Characteristics->GetNormalisedMPH() : 0;
  // The own runway ahead round the ring, in this airplane's coordinates.
  const float ahead = _versus ? _versus->Ahead(pos.x, _runwayX) : _runwayX - pos.x;
  const float touchdown = pos.x + ahead - _range + 10;
  if (!_approachPlanned) {
    // A straight glide from here to the touch-down.
    _approachPlanned = true;
    _approachSlope = std::max(0.02f, (pos.y - _runwayY - 0.5f) / std::max(1.0f, touchdown - pos.x));
  }
  const float height = _runwayY + 0.5f + std::max(0.0f, touchdown - pos.x) * _approachSlope;
  const float h = pos.y - _runwayY;
  throttle = engine::Mathf::Clamp(0.35f + (kApproachSpeed - n) * 6, 0.0f, 1.0f);
  if (pos.x >= touchdown - 20 && h < 4) throttle = 0;
  if (player->IsGrounded()) {
    throttle = 0;
    if (!player->IsBrakeActivated()) player->ToggleBrake(true);
    return 0;
  }
  if (h < 2.5f && pos.x >= touchdown - 20) {
    const float wanted = -std::max(0.5f, h * 0.6f);
    _integral = engine::Mathf::Clamp(_integral + (wanted - vel.y) * engine::Time::deltaTime() * 0.5f, -5.0f, 8.0f);
    return _integral + 2.0f * (wanted - vel.y);
  }
  // Over the hills before the runway's flat ground the glide never goes below what lies ahead.
  const float over = _ground.HighestAhead(pos.x, std::max(30.0f, vel.x * 1.5f));
  const float floor = std::isfinite(over) && touchdown - pos.x > 40 ? over + 3 : -std::numeric_limits<float>::infinity();
  return _HoldHeight(std::max(std::min(height, pos.y + 2), floor), pos, vel);
}

void DogfightPilotCtrl::ReadAxes(AirplaneAxes& axes) {
  AirplaneCtrl* player = _player.get();
  engine::Rigidbody2D* rb = player ? player->GetRB() : nullptr;
  AirplaneCharacteristicsCtrl* ch = player ? player->Characteristics.get() : nullptr;
  if (!player || !rb || !ch || player->isFailed) return;
  const engine::Vec2 pos = rb->position();
  const engine::Vec2 vel = rb->velocity();
  const double now = engine::Time::time();
  const float n = ch->GetNormalisedMPH();
  const float maxAngle = player->TestCharacteristics ? player->TestCharacteristics->maxAngle : 15.0f;
  float attitude = 0;
  axes.throttle = 1;
  const float ground = _ground.HeightAt(pos.x);
  switch (_phase) {
    case Phase::Roll:
      if (player->IsBrakeActivated()) player->ToggleBrake(false);
      attitude = 7;
      if (player->isTookOff && pos.y > (std::isfinite(ground) ? ground : _runwayY) + 1.5f) _phase = Phase::Fight;
      break;
    case Phase::Fight:
      if (_Low()) _phase = Phase::Return;
      attitude = _Fight(pos, vel, _Other(), now, axes);
      break;
    case Phase::Return: {
      const float ahead = _versus ? _versus->Ahead(pos.x, _runwayX) : _runwayX - pos.x;
      if (ahead < kSlowDown && ahead > _range) {
        _phase = Phase::Landing;
        _approachPlanned = false;
      }
      attitude = _Fight(pos, vel, _Other(), now, axes);
      break;
    }
    case Phase::Landing: {
      float throttle = 0;
      attitude = _Land(pos, vel, throttle);
      axes.throttle = throttle;
      // Past the runway without stopping: round again.
      const float ahead = _versus ? _versus->Ahead(pos.x, _runwayX) : _runwayX - pos.x;
      if (!player->IsGrounded() && ahead > kSlowDown * 1.5f) _phase = Phase::Return;
      break;
    }
  }
  if (_phase == Phase::Fight || _phase == Phase::Return) {
    // Never so slow that the wings give up, never into the ground, never through the ceiling.
    if (n < kSlowest && now >= _breakUntil) axes.throttle = std::max(axes.throttle, 0.9f);
    const float floor = _ground.HighestAhead(pos.x, std::max(30.0f, vel.x * 1.2f));
    if (std::isfinite(floor) && pos.y < floor + 4) attitude = std::max(attitude, 10.0f);
    if (player->TestCharacteristics) {
      const float ceiling = player->GetInitialYPosition() + player->TestCharacteristics->CurrentCeiling() / 8;
      if (std::isfinite(ceiling) && pos.y > ceiling - 4) attitude = std::min(attitude, -2.0f);
    }
  }
  if (trace && now - _lastTrace >= 1) {
    _lastTrace = now;
    char line[240];
    MissionAirplane* other = _Other();
    const engine::Vec3 o = other ? other->AirplaneObject()->transform()->position() : engine::Vec3{};
    std::snprintf(line, sizeof line, "dogfight seat=%d t=%.0f phase=%d x=%.1f y=%.1f v=(%.1f,%.1f) other=(%.1f,%.1f) fuel=%.2f rounds=%d",
                  _seat, now, static_cast<int>(_phase), pos.x, pos.y, vel.x, vel.y, o.x, o.y,
                  player->Fuel ? player->Fuel->GetCurrentFuelNormalisedValue() : -1.0f,
                  player->PlayerShoot ? player->PlayerShoot->totalCount : -1);
    engine::Log::Info(line);
  }
  const float range = n * maxAngle * 2;
  axes.vertical = range > 1e-3f ? engine::Mathf::Clamp(attitude / range, -1.0f, 1.0f) : 0.0f;
}

}  // namespace Quorvel
