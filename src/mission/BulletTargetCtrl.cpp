/*
 * Decides what a hit does to a target and passes the points on. A shot reaches Damage, which may
 * drop it by side or by a random roll; what is left goes to the OnHitDamage listeners, which own
 * the health. Explosive scenery overrides that path: a player's hit starts a short timer, and the
 * timer's blast sends splash damage back through Damage on the targets around it.
 */
#include "mission/BulletTargetCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Random.h"
#include "engine/time/TimerScheduler.h"
#include "foundation/FXController.h"
#include "foundation/SoundController.h"
#include "mission/MissionContext.h"

namespace Quorvel {

int SplashDamage(int hitPoints, float distance, float radius, bool excludeSplashAttack) {
  if (excludeSplashAttack) return hitPoints;
  if (radius <= 0) return 0;
  // With 10 points, radius 8 and distance 2 this is 10 - 2.5 = 7.5, floored to 7. Past the radius
  // the value turns negative and the clamp makes it 0.
  float d = std::floor(static_cast<float>(hitPoints) - distance * static_cast<float>(hitPoints) / radius);
  return static_cast<int>(std::clamp(d, 0.0f, static_cast<float>(std::max(hitPoints, 0))));
}

void BulletTargetCtrl::Damage(int hitPoints, bool isEnemyShot) {
  if ((isEnemy && isEnemyShot) || OnHitDamage.empty()) return;
  int r = engine::Random::Global().Range(1, 9);
  if (!isEnemy) {
    MissionContext* context = ContextOf(gameObject());
    int defeats = context ? std::clamp(context->defeatCount(), 0, 8) : 0;
    // After 3 defeats only rolls up to 5 get through; at 8 defeats none do, as the roll starts at
    // 1.
    if (r > 8 - defeats) return;
  }
  OnHitDamage.Invoke(hitPoints);
  if (physicalType == Data::PhysicalMaterialType::METAL && SoundController::instance)
    SoundController::instance->Play("MetalHit");
}

void ExplosiveBulletTargetCtrl::Damage(int /*hitPoints*/, bool isEnemyShot) {
  if (isEnemyShot) return;
  float delay = engine::Random::Global().Range(0.1f, 0.5f);
  // The timer may outlive this component, so it holds a Ref and does nothing once that is empty.
  engine::Ref<ExplosiveBulletTargetCtrl> self(this);
  engine::ScheduleTimer(delay, [self] {
    if (auto* t = self.get()) t->_Blast();
  });
}

void ExplosiveBulletTargetCtrl::_Blast() {
  // Several hits can each start a timer before the first one fires; only the first blast counts.
  if (_exploded) return;
  _exploded = true;
  engine::Vec3 p = transform()->position();
  if (splashAttackRadius > 0) {
    auto hits = engine::Physics2D::OverlapCircleAll({p.x, p.y}, splashAttackRadius, targetLayerMask);
    // Copy the targets first: a hit may destroy or disable colliders.
    std::vector<engine::Ref<BulletTargetCtrl>> targets;
    for (auto* c : hits)
      if (auto* t = c->GetComponent<BulletTargetCtrl>()) targets.emplace_back(t);
    for (auto& ref : targets) {
      BulletTargetCtrl* t = ref.get();
      if (!t || t == this) continue;
      engine::Vec3 q = t->transform()->position();
      float d = std::hypot(q.x - p.x, q.y - p.y);
      // Passed as an enemy shot, so enemy targets and other explosive scenery ignore it and depots
      // do not set each other off.
      t->Damage(SplashDamage(hitPoints, d, splashAttackRadius, t->excludeSplashAttack), true);
    }
  }
  if (auto* g = Graphics.get()) g->SetActive(false);
  if (auto* g = GraphicsDamaged.get()) g->SetActive(true);
  if (FXController::instance) FXController::instance->Play("FXExplosion3", p);
  if (SoundController::instance) SoundController::instance->Play("Bomb");
}

}  // namespace Quorvel
