#include "mission/BulletBaseCtrl.h"

#include <cmath>
#include <vector>

#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "foundation/Accessibility.h"
#include "foundation/FXController.h"
#include "foundation/SoundController.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/VersusMatch.h"
#include "data/GameLayers.h"
#include "engine/physics/Physics2D.h"

namespace Quorvel {

namespace {
void PlaySound(const std::optional<std::string>& name) {
  if (name && !name->empty() && SoundController::instance) SoundController::instance->Play(*name);
}
// Projectiles meet only what they can hurt: never each other, the player's never the airplane, the
// enemy's never the ground or their own side. Applied to the current physics world once.
void ApplyLayerRules() {
  using engine::Physics2D;
  using GameLayers::ObjectLayer;
  constexpr int kPlayer = ObjectLayer("Player"), kGround = ObjectLayer("Ground"), kRunway = ObjectLayer("Runway"),
                kEnemy = ObjectLayer("Enemy"), kObstacle = ObjectLayer("Obstacle"),
                kPlayerShot = ObjectLayer("PlayerProjectile"), kEnemyShot = ObjectLayer("EnemyProjectile"),
                kScenery = ObjectLayer("Scenery");
  if (Physics2D::GetIgnoreLayerCollision(kPlayerShot, kEnemyShot)) return;  // already applied
  Physics2D::IgnoreLayerCollision(kPlayerShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayerShot);
  Physics2D::IgnoreLayerCollision(kEnemyShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayer);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kScenery);
  for (int l : {kGround, kRunway, kEnemy, kObstacle, kScenery}) Physics2D::IgnoreLayerCollision(kEnemyShot, l);
}

// True when the collider's object or a parent is an airplane of the mission (in versus, of the
// seat `side`).
bool BelongsToAirplane(const MissionContext* context, const engine::Collider2D& c, int side) {
  if (!context || !context->PlayerObject()) return c.CompareTag("Player");
  MissionAirplane* airplane = context->AirplaneOf(c.gameObject());
  return airplane && (side < 0 || context->SlotOf(airplane) == side);
}

// Versus: an airplane's rockets and bombs meet the other airplane; the campaign's never do.
void LetAirplaneShotsMeetAirplanes(bool meet) {
  constexpr int kPlayer = GameLayers::ObjectLayer("Player"), kPlayerShot = GameLayers::ObjectLayer("PlayerProjectile");
  if (engine::Physics2D::GetIgnoreLayerCollision(kPlayerShot, kPlayer) == meet)
    engine::Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayer, !meet);
}
}  // namespace

void BulletBaseCtrl::OnEnable() { s_active.push_back(this); }

void BulletBaseCtrl::OnDisable() { std::erase(s_active, this); }

void BulletBaseCtrl::Awake() {
  ApplyLayerRules();
  if (configId != Data::BulletsOrMissileItemIDs::NULL_ && Items::instance)
    _itemData = Items::instance->GetBulletOrMissileItemById(static_cast<int>(configId));
  if (auto* g = Graphics.get()) g->SetActive(true);
  _exploded = false;
}

void BulletBaseCtrl::Fire(engine::Vec2 shootDir, bool isEnemyShoot) {
  _isEnemyShoot = isEnemyShoot;
  if (auto* b = BoxCollider.get()) b->set_enabled(isEnemyShoot);
  _startingPosition = transform()->position();
  if (!_itemData) {
    engine::Destroy(gameObject());
    return;
  }
  _fired = true;
  _shootDir = {shootDir.x, shootDir.y, 0};
  _speed = _itemData->speed;
  _splashAttackRadius = _itemData->splashAttackRadius;
  _explosionFX = _itemData->explosionFX.value_or(std::string());
  MissionAirplane* plane = _shooter ? _shooter : _context ? _context->Player() : nullptr;
  if (const VersusMatch* versus = _context ? _context->versus() : nullptr) {
    _side = !_isEnemyShoot && _shooter ? _context->SlotOf(_shooter) : versus->SideAt(_startingPosition.x);
    LetAirplaneShotsMeetAirplanes(true);
  } else {
    _side = -1;
    if (!_isEnemyShoot) LetAirplaneShotsMeetAirplanes(false);
  }
  _shooter = nullptr;
  int m = plane ? plane->GunMachineAmount() : 1;
  _hitPoints = _itemData->hitPoints * m;
  _maxTravelDistance = _itemData->maxTravelDistance;
  _rb = GetComponent<engine::Rigidbody2D>();
  PlaySound(_itemData->fireSound);
  // The picture points along the shot; bombs keep their drop attitude.
  if (auto* g = Graphics.get(); g && !(_itemData->isPlayerMissileItem && !_itemData->isHomingMissile))
    if (shootDir.x != 0 || shootDir.y != 0) g->transform()->set_rotation(std::atan2(shootDir.y, shootDir.x) * 57.29578f);
  if (_itemData->isPlayerMissileItem) {
    if (auto* rb = _rb.get()) {
      if (_itemData->isHomingMissile) rb->set_velocity({_speed * _shootDir.x, _speed * _shootDir.y});
      else rb->set_velocity(plane ? plane->Velocity() : engine::Vec2{0, 0});
    }
    return;
  }
  if (!_isEnemyShoot) _BulletFireAction();
  if (auto* rb = _rb.get()) {
    // The impulse as a change of velocity: a body made this frame has no mass in the world until the
    // next step, and an impulse given to it now would be lost.
    float m = rb->mass() > 1e-6f ? rb->mass() : 1.0f;
    engine::Vec2 v = rb->velocity();
    rb->set_velocity({v.x + _speed * _shootDir.x / m, v.y + _speed * _shootDir.y / m});
  }
  if (_splashAttackRadius > 0) {
    MissionAirplane* target = _context ? _context->NearestAirplane({_startingPosition.x, _startingPosition.y}) : nullptr;
    if (engine::GameObject* p = target ? target->AirplaneObject() : nullptr) {
      engine::Vec3 a = p->transform()->position();
      float d = std::hypot(a.x - _startingPosition.x, a.y - _startingPosition.y);
      if (d < _maxTravelDistance) _maxTravelDistance = d;
    }
  }
}

void BulletBaseCtrl::_BulletFireAction() {
  engine::Vec3 p = transform()->position();
  auto hits = engine::Physics2D::OverlapCircleAll({p.x, p.y}, 100, _StrikeMask());
  // Projectiles are made unrotated, so their own right vector is always +x: a line along it would
  // strike what lies level with the muzzle and miss what a diving gun aims at. The line is the shot's.
  engine::Vec2 right = transform()->right();
  if (_shootDir.x != 0 || _shootDir.y != 0) right = {_shootDir.x, _shootDir.y};
  // Double precision: a target exactly 1.2 off the line must not fall out by rounding.
  const double rx = right.x, ry = right.y, rl = std::sqrt(rx * rx + ry * ry);
  for (auto* c : hits) {
    auto* target = c->GetComponent<BulletTargetCtrl>();
    if (!target) continue;
    engine::Vec3 q = target->transform()->position();
    double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    double dl = std::sqrt(dx * dx + dy * dy);
    if (dl < 1e-9 || rl < 1e-9) continue;
    double e = std::acos(std::fmax(-1.0, std::fmin(1.0, (dx * rx + dy * ry) / (dl * rl))));
    double s = (dx / dl * ry - dy / dl * rx) >= 0 ? 1.0 : -1.0;
    double offset = std::tan(s * e) * dx;
    bool asEnemyShot = _isEnemyShoot;
    if (offset >= -1.2 && offset <= 1.2 && _Strikes(*target, asEnemyShot)) {
      engine::Log::Debug("gun hit: " + target->gameObject()->name());
      target->Damage(_hitPoints, asEnemyShot);
      return;
    }
  }
  engine::Log::Debug("gun miss");
}

bool BulletBaseCtrl::_Strikes(const BulletTargetCtrl& target, bool& asEnemyShot) const {
  asEnemyShot = _isEnemyShoot;
  const VersusMatch* versus = _side >= 0 && _context ? _context->versus() : nullptr;
  if (!versus) return true;
  if (MissionAirplane* airplane = _context->AirplaneOf(target.gameObject())) {
    // A part already shot away takes nothing more: the line goes on to what lies behind it.
    if (_context->SlotOf(airplane) == _side || target.isKilled) return false;
    asEnemyShot = true;
    return true;
  }
  // What stands on the ground belongs to the seat whose stretch it is.
  if (versus->SideAt(target.transform()->position().x) == _side) return false;
  asEnemyShot = false;
  return true;
}

uint32_t BulletBaseCtrl::_StrikeMask() const {
  if (_side < 0 || _isEnemyShoot) return targetLayerMask;
  return targetLayerMask | (1u << GameLayers::ObjectLayer("Player"));
}

void BulletBaseCtrl::_HandleExplosion() {
  if (!_fired || _exploded) return;
  engine::Vec3 p = transform()->position();
  if (std::hypot(p.x - _startingPosition.x, p.y - _startingPosition.y) < _maxTravelDistance) return;
  _Explode();
  // One flyby in five, once, as the projectile runs out of range.
  if (engine::Random::Presentation().Value() >= 0.8f && SoundController::instance)
    SoundController::instance->Play("BulletFlyby");
}

void BulletBaseCtrl::OnTriggerEnter2D(engine::Collider2D& other) { _OnContact(other); }

void BulletBaseCtrl::_OnContact(engine::Collider2D& other) {
  if (!_fired || !_itemData) return;
  if (other.CompareTag("Bullet")) return;
  if (other.CompareTag("Character") && _splashAttackRadius > 0) return;
  if (!_itemData->isPlayerMissileItem) {
    auto* t = other.GetComponent<BulletTargetCtrl>();
    _collidedTarget = t;
    bool asEnemyShot = _isEnemyShoot;
    if (!t || t->isKilled || _exploded || t->isEnemy == _isEnemyShoot || !_Strikes(*t, asEnemyShot)) return;
  } else {
    if (BelongsToAirplane(_context, other, _side)) return;
  }
  _Explode();
}

void BulletBaseCtrl::_Explode() {
  if (_exploded) return;
  engine::Vec3 p = transform()->position();
  if (_splashAttackRadius > 0) {
    auto hits = engine::Physics2D::OverlapCircleAll({p.x, p.y}, _splashAttackRadius, _StrikeMask());
    std::vector<engine::Ref<BulletTargetCtrl>> targets;
    targets.reserve(hits.size());
    for (auto* c : hits)
      if (auto* t = c->GetComponent<BulletTargetCtrl>()) targets.emplace_back(t);
    for (auto& ref : targets) {
      BulletTargetCtrl* t = ref.get();
      bool asEnemyShot = _isEnemyShoot;
      if (!t || !_Strikes(*t, asEnemyShot)) continue;
      engine::Vec3 q = t->transform()->position();
      float x = std::hypot(q.x - p.x, q.y - p.y);
      t->Damage(SplashDamage(_hitPoints, x, _splashAttackRadius, t->excludeSplashAttack), asEnemyShot);
    }
  } else if (auto* t = _collidedTarget.get()) {
    bool asEnemyShot = _isEnemyShoot;
    if (_Strikes(*t, asEnemyShot)) t->Damage(_hitPoints, asEnemyShot);
  }
  if (auto* rb = _rb.get()) {
    rb->set_velocity({0, 0});
    rb->set_angularVelocity(0);
    rb->set_gravityScale(0);
    if (auto* g = Graphics.get()) g->SetActive(false);
    // Spent: it waits out its 2 s without a body, so it costs the physics nothing.
    for (auto* c : gameObject()->GetComponents<engine::Collider2D>()) c->set_enabled(false);
    rb->set_enabled(false);
  }
  if (!_explosionFX.empty() && FXController::instance) FXController::instance->Play(_explosionFX, p);
  // A blast near the player's airplane (theirs or its own) rumbles the pad, harder the closer.
  if (engine::GameObject* player = _context ? _context->PlayerObject() : nullptr) {
    constexpr float kFelt = 12;  // world units
    const engine::Vec3 q = player->transform()->position();
    const float d = std::hypot(q.x - p.x, q.y - p.y);
    if (d < kFelt) Accessibility::Rumble(0.8f * (1 - d / kFelt), 0.25f);
  }
  if (_itemData) PlaySound(_itemData->explosionSound);
  _exploded = true;
  engine::Destroy(gameObject(), 2);
}

}  // namespace Quorvel
