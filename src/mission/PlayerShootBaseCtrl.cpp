/*
 * Turns a wanted direction into projectiles. Shoot stores the direction, turns the barrel a step
 * towards it on each call and, once the reload time has passed, starts either a timed chain of
 * single shots or a fan released at once. Both go through _Spawn, which prepares the copy, and
 * both draw on totalCount as ammunition. Init supplies the reload time, lead angle and turning
 * effort, which are 0 without it.
 */
#include "mission/PlayerShootBaseCtrl.h"

#include <cmath>

#include "mission/BulletBaseCtrl.h"
#include "mission/MissionContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/Instantiate.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/TimerScheduler.h"
#include "foundation/Config.h"

namespace Quorvel {

namespace {
// A vector shorter than 1e-5 gives zero instead of a division by almost nothing; _AimGunParent
// tests for that result.
engine::Vec2 Normalised(engine::Vec2 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l < 1e-5f ? engine::Vec2{0, 0} : engine::Vec2{v.x / l, v.y / l};
}
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
  float la = std::sqrt(a.x * a.x + a.y * a.y), lb = std::sqrt(b.x * b.x + b.y * b.y);
  if (la < 1e-5f || lb < 1e-5f) return 0;
  float c = (a.x * b.x + a.y * b.y) / (la * lb);
  // Rounding can push the cosine just past 1 or -1, where acos returns NaN, hence the clamp.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.29578f;
}
}  // namespace

void PlayerShootBaseCtrl::Init(float hitTime, float throwAnInchBeforeAngle, float rotationEffort, bool isEnemyShoot) {
  _hitTime = hitTime;
  _throwAnInchBeforeAngle = throwAnInchBeforeAngle;
  _rotationEffort = rotationEffort;
  _isEnemyShoot = isEnemyShoot;
}

void PlayerShootBaseCtrl::Shoot(engine::Vec3 targetDir, int /*count*/, float timeBetweenShoot) {
  _targetDir = targetDir;
  if (_throwAnInchBeforeAngle != 0) {
    float r = _throwAnInchBeforeAngle * 0.017453292f;
    // Rotates counter-clockwise by the lead angle: (1, 0) with 90 degrees becomes (0, 1).
    engine::Vec2 t{targetDir.x * std::cos(r) - targetDir.y * std::sin(r), targetDir.x * std::sin(r) + targetDir.y * std::cos(r)};
    t = Normalised(t);
    _targetDir = {t.x, t.y, 0};
  }
  double now = engine::Time::realtimeSinceStartup();
  float jitter = engine::Random::Global().Range(0.1f, 0.25f);
  _AimGunParent();
  // Aiming comes before this test so that the barrel keeps turning during the reload. The random
  // part lengthens the wait: a hit time of 1 second needs between 1.1 and 1.25 seconds.
  if (now - _lastShootTime - jitter < _hitTime) return;
  if (GunPoint && Bullet) {
    if (timeBetweenShoot != 0 || countPerShoot < 2) _Shoot(countPerShoot);
    else _ShootMultiple(targetDir);
  } else {
    engine::Log::Error("GunPoint not set in " + gameObject()->name());
  }
  _lastShootTime = engine::Time::realtimeSinceStartup();
}

void PlayerShootBaseCtrl::_AimGunParent() {
  auto* gun = GunParent.get();
  if (!gun) return;
  engine::Vec2 right = gun->transform()->right();
  engine::Vec2 target{_targetDir.x, _targetDir.y};
  float angle = AngleBetween(right, target);
  // A wider angle or a higher effort slows the turn: 90 degrees at effort 2 gives 1, so a frame of
  // 0.02 seconds blends 2 percent of the way. Zero effort takes the target at once.
  float denom = angle * _rotationEffort / 180.0f;
  float t = denom > 0 ? engine::Time::deltaTime() / denom : 1.0f;
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  engine::Vec2 r = Normalised({right.x + (target.x - right.x) * t, right.y + (target.y - right.y) * t});
  if (r.x == 0 && r.y == 0) return;
  gun->transform()->set_rotation(std::atan2(r.y, r.x) * 57.29578f);
}

engine::Vec2 PlayerShootBaseCtrl::FireOrigin() const {
  const engine::Vec3 p = (GunPoint ? GunPoint->transform() : transform())->position();
  return {p.x, p.y};
}

engine::Vec2 PlayerShootBaseCtrl::FireDirection() const {
  const engine::Transform* t = GunParent ? GunParent->transform() : transform();
  return Normalised(t->right());
}

engine::GameObject* PlayerShootBaseCtrl::_Spawn() {
  engine::GameObject* b = engine::Instantiate(*Bullet.get(), nullptr, false);
  b->transform()->set_localRotation(0);
  b->transform()->set_position(GunPoint->transform()->position());
  if (!_context) _context = ContextOf(gameObject());
  // Mission and shooter are set before SetActive, so the projectile already has them when it
  // becomes active.
  if (auto* bullet = b->GetComponent<BulletBaseCtrl>()) {
    bullet->SetMissionContext(_context);
    // An airplane's own shot flies with it (a bomb keeps its velocity); an enemy's has none.
    if (!_isEnemyShoot && _context) bullet->SetShooter(_context->AirplaneOf(gameObject()));
  }
  b->SetActive(true);
  ++_fired;
  return b;
}

void PlayerShootBaseCtrl::_Shoot(int count) {
  if (totalCount == 0 && __Config::env != Data::ENVIRONMENT::VIDEO_RECORDING) return;
  if (!Bullet || !GunPoint) return;
  engine::GameObject* b = _Spawn();
  if (auto* bullet = b->GetComponent<BulletBaseCtrl>()) bullet->Fire(FireDirection(), _isEnemyShoot);
  // Each link of the chain uses one round and checks the ammunition again: outside video
  // recording, a count of 3 with 2 rounds left fires twice.
  if (count > 1) {
    // The timer can outlast this launcher; the reference then yields null and the chain ends.
    engine::Ref<PlayerShootBaseCtrl> self(this);
    float gap = type == Type::Bomb ? 0.25f : 0.1f;
    engine::ScheduleTimer(gap, [self, count] {
      if (auto* s = self.get()) s->_Shoot(count - 1);
    });
  }
  totalCount -= 1;
}

void PlayerShootBaseCtrl::_ShootMultiple(engine::Vec3 targetDir) {
  if (totalCount == 0 && __Config::env == Data::ENVIRONMENT::PRODUCTION) return;
  engine::Vec2 perp = Normalised({-targetDir.y, targetDir.x});
  for (int i = 1; i <= countPerShoot; ++i) {
    int k = engine::Random::Global().Range(-countPerShoot, countPerShoot);  // -n .. n-1
    // With a count of 3, k runs from -3 to 2 and shifts the aim sideways by -0.03 to 0.02.
    _newDirection = {targetDir.x + perp.x * 0.01f * k, targetDir.y + perp.y * 0.01f * k, 0};
    engine::GameObject* b = _Spawn();
    if (auto* bullet = b->GetComponent<BulletBaseCtrl>()) bullet->Fire({_newDirection.x, _newDirection.y}, _isEnemyShoot);
  }
  // The whole fan costs one round, however many projectiles it released.
  totalCount -= 1;
}

}  // namespace Quorvel
