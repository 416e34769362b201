/*
 * Runs a ground enemy from set-up to removal. Init loads the record and wires the finder, hit
 * target and gun; the finder then tests the nearest airplane against range, height and angle, and
 * calls OnFoundAirplane to shoot. Damage comes back through the target's OnHitDamage event and
 * lowers health until _Kill runs. _isKilled, set there and cleared only by Init, stops further
 * shots, hits and kill reports while the wreck waits to be removed.
 */
#include "mission/EnemyBaseCtrl.h"

#include <cmath>

#include "mission/PlayerShootBaseCtrl.h"
#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Random.h"
#include "foundation/FXController.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/MissionContext.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

namespace Quorvel {

// May run again on the same object: it restores health and the alive state, while _hitSubscribed
// and _listed keep the damage handler and the list entry from being added twice. Without a record
// the health already set is kept and nothing is wired.
void EnemyBaseCtrl::Init() {
  if (configId != Data::SceneItemIDs::NULL_ && Items::instance) {
    itemData = Items::instance->GetSceneItemById(static_cast<int>(configId));
    if (itemData) health = itemData->healthPoints;
  }
  if (itemData) {
    if (auto* f = EnemyFinder.get()) f->Init(this, itemData->attackRange, itemData->fov);
    if (auto* t = BulletTarget.get()) {
      t->isKilled = false;
      if (!_hitSubscribed) {
        engine::Ref<EnemyBaseCtrl> self(this);
        t->OnHitDamage.Add([self](int hp) {
          if (auto* e = self.get()) e->_OnHitBullet(hp);
        });
        _hitSubscribed = true;
      }
      t->excludeSplashAttack = itemData->excludeSplashAttack;
    }
    if (auto* g = PlayerShoot.get()) {
      float h = itemData->hitTime;
      // Spreads the hit time by half either way, so a hitTime of 2 gives a value between 1 and 3
      // and guns of the same kind differ.
      float hit = h + engine::Random::Global().Range(-h / 2, h / 2);
      g->Init(hit, itemData->throwAnInchBeforeAngle, itemData->rotationEffort, true);
    }
  }
  if (auto* d = DamagedSprite.get()) d->SetActive(false);
  _isKilled = false;
  if (!_listed) {
    s_all.push_back(this);
    _listed = true;
  }
}

void EnemyBaseCtrl::OnDestroy() {
  // The list holds raw pointers, so the entry must go before the object does.
  if (_listed) std::erase(s_all, this);
  _listed = false;
}

MissionContext* EnemyBaseCtrl::Context() {
  if (!_context) _context = ContextOf(gameObject());
  return _context;
}

void EnemyBaseCtrl::OnFoundAirplane(engine::Vec2 direction) {
  MissionContext* context = Context();
  const engine::Vec3 here = transform()->position();
  MissionAirplane* plane = context ? context->NearestAirplane({here.x, here.y}) : nullptr;
  if (!plane || !plane->HasTookOff()) return;
  if (_isKilled) return;
  if (auto* g = PlayerShoot.get()) g->Shoot({direction.x, direction.y, 0}, 1, 0.25f);
}

void EnemyBaseCtrl::_OnHitBullet(int hitPoints) {
  if (hitPoints <= 0 || _isKilled) return;
  health -= hitPoints;
  if (health <= 0) _Kill();
}

void EnemyBaseCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_isKilled && other.CompareTag("Player")) _Kill();
}

void EnemyBaseCtrl::_Kill() {
  if (_isKilled) return;  // a kill is reported once, whoever asks
  // Set before the mission and OnKilledEvent are told, so a call that comes back into _Kill from
  // there ends at the check above.
  _isKilled = true;
  if (MissionContext* context = Context()) context->OnKilledEnemy(static_cast<int>(configId));
  // Seconds until removal: 10 with both still sprites, 8 with a pixel figure, 0 with neither.
  float delay = 0;
  bool stills = NormalSprite && DamagedSprite;
  if (stills) {
    delay = 10;
  } else if (auto* s = PixelSprite.get()) {
    delay = 8;
    s->SetState(Data::AnimationState::DESTROYED);
  }
  if (stills) {
    NormalSprite->SetActive(false);
    DamagedSprite->SetActive(true);
  }
  if (auto* g = PlayerShoot.get())
    if (auto* parent = g->GunParent.get()) parent->SetActive(false);
  if (auto* t = BulletTarget.get()) t->set_enabled(false);
  if (OnKilledEvent) OnKilledEvent();
  engine::Vec3 p = transform()->position();
  // Only the still-sprite case, with its delay of 10, gets past 8; pixel figures show their death
  // animation without explosion or smoke.
  if (delay > 8 && FXController::instance) {
    FXController::instance->Play("FXExplosion3", p);
    FXController::instance->Play("FXSmokeFire", p, nullptr, 10);
  }
  if (configId == Data::SceneItemIDs::SOLDIER || configId == Data::SceneItemIDs::MACHINE_GUN_GUY)
    for (auto* c : gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true)) c->set_enabled(false);
  engine::Destroy(gameObject(), delay);
}

void EnemyFinderCtrl::Init(EnemyBaseCtrl* enemy, float r, float f) {
  MissionContext* context = ContextOf(gameObject());
  // Leaving here keeps _enemy empty, so Update does no checks until a later Init finds a player
  // object.
  if (!context || !context->PlayerObject()) return;
  fov = f;
  range = r;
  _enemy = enemy;
  if (!_routineStarted) {
    _routineStarted = true;
    StartRoutine(_CheckRoutine());
  }
}

engine::Routine EnemyFinderCtrl::_CheckRoutine() {
  for (;;) {
    co_await engine::WaitSeconds(0.1f);
    CheckFieldOfView();
  }
}

void EnemyFinderCtrl::Update() {
  if (_enemy) CheckFieldOfView();
}

bool EnemyFinderCtrl::CheckFieldOfView() {
  EnemyBaseCtrl* enemy = _enemy.get();
  if (!_context) _context = ContextOf(gameObject());
  MissionContext* context = _context;
  engine::Vec3 me = transform()->position();
  MissionAirplane* target = context ? context->NearestAirplane({me.x, me.y}) : nullptr;
  engine::GameObject* player = target ? target->AirplaneObject() : nullptr;
  if (!enemy || !player) return false;
  engine::Vec3 a = player->transform()->position();
  engine::Vec2 aim{a.x + targetingFactor.x - me.x, a.y + targetingFactor.y - me.y};
  float len = std::sqrt(aim.x * aim.x + aim.y * aim.y);
  // An airplane right at the aim point has no direction; the zero vector avoids a division by
  // zero, and the angle below then stays 0.
  engine::Vec2 dir = len > 1e-5f ? engine::Vec2{aim.x / len, aim.y / len} : engine::Vec2{0, 0};
  // Horizontal distance only, and measured to the airplane itself, without targetingFactor.
  if (!(std::fabs(me.x - a.x) < range)) return false;
  float maxHeight = context->maxHeight();
  if (target->Altitude() > maxHeight + 200) return false;
  engine::Vec2 up = transform()->up();
  float ul = std::sqrt(up.x * up.x + up.y * up.y);
  float dl = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  float angle = 0;
  if (ul * dl >= 1e-15f) {
    float c = (up.x * dir.x + up.y * dir.y) / (ul * dl);
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. With up
    // (0, 1) and dir (0.6, 0.8) the cosine is 0.8 and the angle about 36.9 degrees.
    angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 57.29578f;
  }
  // The angle is taken from the up direction to either side, so fov is half the cone: 10 covers 20
  // degrees in all.
  if (!(angle < fov)) return false;
  enemy->OnFoundAirplane(dir);
  return true;
}

}  // namespace Quorvel
