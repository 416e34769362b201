#pragma once
#include <functional>
#include <vector>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

class EnemyFinderCtrl;
class MissionContext;
class PlayerShootBaseCtrl;
class BulletTargetCtrl;
class SceneItemPixelSpriteCtrl;

// A ground enemy: health from its scene item record, its hit target and gun wired up, its death
// reported once to the mission and shown (a wreck or a death animation) before it is removed.
class EnemyBaseCtrl : public engine::Component {
 public:
  engine::Ref<EnemyFinderCtrl> EnemyFinder;
  engine::Ref<PlayerShootBaseCtrl> PlayerShoot;
  engine::Ref<BulletTargetCtrl> BulletTarget;
  engine::Ref<SceneItemPixelSpriteCtrl> PixelSprite;
  engine::Ref<engine::GameObject> NormalSprite, DamagedSprite;
  Data::SceneItemIDs configId = Data::SceneItemIDs::NULL_;
  const Data::SceneItemData* itemData = nullptr;
  int health = 100;
  std::function<void()> OnKilledEvent;

  void Init();
  void OnFoundAirplane(engine::Vec2 direction);
  void Kill() { _Kill(); }
  bool isKilled() const { return _isKilled; }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDestroy() override;
  // The enemies set up so far and not yet removed (dead ones included until their removal).
  static const std::vector<EnemyBaseCtrl*>& All() { return s_all; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("EnemyFinder", &EnemyBaseCtrl::EnemyFinder)
        .Add("PlayerShoot", &EnemyBaseCtrl::PlayerShoot)
        .Add("BulletTarget", &EnemyBaseCtrl::BulletTarget)
        .Add("PixelSprite", &EnemyBaseCtrl::PixelSprite)
        .Add("NormalSprite", &EnemyBaseCtrl::NormalSprite)
        .Add("DamagedSprite", &EnemyBaseCtrl::DamagedSprite)
        .Add("configId", &EnemyBaseCtrl::configId)
        .Add("health", &EnemyBaseCtrl::health);
  }

 protected:
  virtual void _OnHitBullet(int hitPoints);
  virtual void _Kill();

 private:
  MissionContext* Context();
  MissionContext* _context = nullptr;  // of the stage it stands on, found once
  bool _isKilled = false;
  bool _hitSubscribed = false;
  bool _listed = false;
  static inline std::vector<EnemyBaseCtrl*> s_all;
};

// Watches for the player airplane inside a horizontal range and a cone around its up direction,
// and makes its enemy aim and fire.
class EnemyFinderCtrl : public engine::Component {
 public:
  float fov = 10;
  float range = 0;
  engine::Vec3 targetingFactor{0, 0, 0};

  void Init(EnemyBaseCtrl* enemy, float range, float fov);
  void Update() override;
  // One check; true when the airplane was seen.
  bool CheckFieldOfView();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("fov", &EnemyFinderCtrl::fov).Add("range", &EnemyFinderCtrl::range).Add("targetingFactor", &EnemyFinderCtrl::targetingFactor);
  }

 private:
  engine::Routine _CheckRoutine();
  engine::Ref<EnemyBaseCtrl> _enemy;
  MissionContext* _context = nullptr;  // of the stage it stands on, found once
  float _bulletSpeed = -1;
  bool _routineStarted = false;
};

}  // namespace Quorvel
