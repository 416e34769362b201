#pragma once
#include <cstdint>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

// Blast damage with fall-off: full at the centre, none at the radius; excluded targets take it all.
int SplashDamage(int hitPoints, float distance, float radius, bool excludeSplashAttack);

// The common hit receiver: filters a hit (side, the mercy roll after defeats) and passes the points on.
class BulletTargetCtrl : public engine::Component {
 public:
  engine::Event<int> OnHitDamage;
  bool isEnemy = false;
  Data::PhysicalMaterialType physicalType = Data::PhysicalMaterialType::METAL;
  bool isKilled = false;
  bool excludeSplashAttack = false;

  void Init() { isKilled = false; }
  void Kill() { isKilled = true; }
  virtual void Damage(int hitPoints, bool isEnemyShot);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("isEnemy", &BulletTargetCtrl::isEnemy)
        .Add("physicalType", &BulletTargetCtrl::physicalType)
        .Add("isKilled", &BulletTargetCtrl::isKilled)
        .Add("excludeSplashAttack", &BulletTargetCtrl::excludeSplashAttack);
  }
};

// Scenery that blows up when the player shoots it (fuel depots): a hazard to the player, since the
// blast counts as an enemy shot.
class ExplosiveBulletTargetCtrl : public BulletTargetCtrl {
 public:
  engine::Ref<engine::GameObject> Graphics;
  engine::Ref<engine::GameObject> GraphicsDamaged;
  uint32_t targetLayerMask = engine::kAllLayers;
  float splashAttackRadius = 0;
  int hitPoints = 0;

  void Damage(int hitPoints, bool isEnemyShot) override;
  bool exploded() const { return _exploded; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    BulletTargetCtrl::Fields(f);
    f.Add("Graphics", &ExplosiveBulletTargetCtrl::Graphics)
        .Add("GraphicsDamaged", &ExplosiveBulletTargetCtrl::GraphicsDamaged)
        .Add("targetLayerMask", &ExplosiveBulletTargetCtrl::targetLayerMask)
        .Add("splashAttackRadius", &ExplosiveBulletTargetCtrl::splashAttackRadius)
        .Add("hitPoints", &ExplosiveBulletTargetCtrl::hitPoints);
  }

 private:
  void _Blast();
  bool _exploded = false;
};

}  // namespace Quorvel
