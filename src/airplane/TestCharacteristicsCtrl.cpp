/*
 * Turns stick, speed and damage into motion of the airplane's body, once per physics step.
 * FixedUpdate first sets gravity and bends the velocity toward the nose, then turns the body
 * toward the attitude the stick asks for. The two steps share the player's isTookOff flag: the
 * pitch step raises it, so the flying gravity scale first applies on the next physics step. Init
 * has to supply the body beforehand, or nothing runs.
 */
#include "airplane/TestCharacteristicsCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "foundation/Main.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

float TestCharacteristicsCtrl::FlyingGravityScale(float speed, float rotation, float maxAngle,
                                                  const engine::Curve& liftCurve, float altitude, float ceiling) {
  float speedTerm = engine::Mathf::Clamp01(1 - std::min(speed / 10.0f, 1.0f));
  float a = liftCurve.Evaluate(rotation / maxAngle);
  // At speed 10 or more, a curve value of 1 gives (0 + 1.15 - 1) * 0.5 = 0.075, nearly weightless;
  // a curve value of 0 gives 0.575.
  float g = (speedTerm + 1.15f - a) * 0.5f;
  // Above the ceiling: 0.3 at once, and 0.3 more for every further 150 of altitude.
  if (altitude >= ceiling) g += (altitude - (ceiling - 150)) / 150.0f * 0.3f;
  return g;
}

void TestCharacteristicsCtrl::Init(AirplaneCtrl* player, engine::Rigidbody2D* rb, BaseAirplaneInputCtrl* input) {
  _player = player;
  _rb = rb;
  _input = input;
}

void TestCharacteristicsCtrl::FixedUpdate() {
  if (Main::instance && Main::instance->isPaused) return;
  if (!_rb || !Characteristics) return;
  CalculateLift();
  HandlePitch();
}

float TestCharacteristicsCtrl::CurrentCeiling() const {
  float ceiling = std::numeric_limits<float>::infinity();
  SceneController* sc = _player ? _player->Mission() : nullptr;
  if (!sc) return ceiling;
  ceiling = sc->maxHeight;
  if (sc->stage && _player) {
    const float markTop = sc->stage->GetMaxHeight();
    // With a mark at 60 and an initial height of 10, the ceiling is at most (60 - 10) * 8 = 400.
    if (std::isfinite(markTop)) ceiling = std::min(ceiling, (markTop - _player->GetInitialYPosition()) * 8);
  }
  return ceiling;
}

void TestCharacteristicsCtrl::CalculateLift() {
  AirplaneCharacteristicsCtrl& ch = *Characteristics;
  engine::Rigidbody2D& rb = *_rb;
  const float rotation = engine::Mathf::DeltaAngle(0, rb.rotation());
  if (!_player || !_player->isTookOff) {
    rb.set_gravityScale(1);
  } else {
    rb.set_gravityScale(FlyingGravityScale(rb.velocity().Length(), rotation, maxAngle, angleOfAttackVsLiftCurve,
                                           _player->altitude, CurrentCeiling()));
  }
  const float n = ch.GetNormalisedMPH();
  if (n > 0.5f) {
    // Clamped so that a long step can't overshoot the target velocity; at n = 1 and a 0.02 s step,
    // 6% of the gap closes.
    const float k = engine::Mathf::Clamp01(n * engine::Time::deltaTime() * 3);
    const engine::Vec2 v = rb.velocity();
    const engine::Vec2 nose = engine::Rotate({1, 0}, rb.rotation());
    rb.set_velocity(v + (nose * ch.forwardSpeed - v) * k);
  }
}

void TestCharacteristicsCtrl::HandlePitch() {
  AirplaneCharacteristicsCtrl& ch = *Characteristics;
  float p = _input ? _input->Pitch() : 0.0f;
  rbLerpSpeed = ch.maxMph > 0 ? ch.mph / ch.maxMph * 0.75f : 0.0f;
  if (AirplaneDamageCtrl* damage = _player ? _player->Damage.get() : nullptr) {
    if (damage->isElevatorLinkageFailed) p *= 0.15f;
    // Replaces the stick's value, so it also overrides the weakened elevator above.
    if (damage->isPilotFailed) p = -0.3f;
  }
  const float range = ch.GetNormalisedMPH() * maxAngle * 2;
  if (_player && !_player->isTookOff) {
    bool allowed = ch.mph >= ch.takeOffMph;
    if (!allowed) {
      SceneController* sc = _player->Mission();
      // A revived airplane, put down part of the way along, flies at once; versus has no leg.
      allowed = sc && sc->stage && !sc->versus() && sc->stage->GetCurrentMissionPercentage(_player->transform()->position().x) > 7;
    }
    // Until take-off the body is not turned, whatever the stick says.
    if (!allowed || !_player->IsLandingGearActivated()) return;
    _player->isTookOff = true;
  }
  // Turn from where the body is, so a body that has spun round is not sent back through a full turn.
  const float raw = _rb->rotation();
  const float current = engine::Mathf::DeltaAngle(0, raw);
  const float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * rbLerpSpeed);
  // A raw rotation of 370 counts as 10: with a target of 30 and k = 0.015 the body goes to 370.3.
  _rb->MoveRotation(raw + (p * range - current) * k);
}

}  // namespace Quorvel
