#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "mission/MissionContext.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace Quorvel {

class BulletTargetCtrl;

// A projectile: numbers from its record, moved by physics; player bullets strike by hit-scan at
// firing, everything else by contact; splash with fall-off; removed 2 s after it explodes.
class BulletBaseCtrl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Graphics;
  engine::Ref<engine::BoxCollider2D> BoxCollider;
  Data::BulletsOrMissileItemIDs configId = Data::BulletsOrMissileItemIDs::NULL_;
  uint32_t targetLayerMask = engine::kAllLayers;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { _HandleExplosion(); }
  // The projectiles out of the pool, in the order they came out.
  static const std::vector<BulletBaseCtrl*>& Active() { return s_active; }
  bool fired() const { return _fired; }
  // Handed by the weapon that fires it: the mission the projectile flies in.
  void SetMissionContext(MissionContext* context) { _context = context; }
  // The airplane that fires it, read at Fire only; without one the first slot's counts.
  void SetShooter(MissionAirplane* airplane) { _shooter = airplane; }
  void Fire(engine::Vec2 shootDir, bool isEnemyShoot);
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool exploded() const { return _exploded; }
  int hitPoints() const { return _hitPoints; }
  float maxTravelDistance() const { return _maxTravelDistance; }
  const Data::BulletOrMissileItemData* itemData() const { return _itemData; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Graphics", &BulletBaseCtrl::Graphics)
        .Add("BoxCollider", &BulletBaseCtrl::BoxCollider)
        .Add("configId", &BulletBaseCtrl::configId)
        .Add("targetLayerMask", &BulletBaseCtrl::targetLayerMask);
  }

 protected:
  virtual void _OnContact(engine::Collider2D& other);
  virtual void _Explode();
  virtual void _BulletFireAction();
  void _HandleExplosion();
  // Whether the shot may hurt `target`, and as whose shot: in versus a shot spares its own seat
  // (its airplane and the guns on its stretch) and strikes the other seat's airplane as an enemy
  // shot; in the campaign every target the shot meets, as the shot's own side.
  bool _Strikes(const BulletTargetCtrl& target, bool& asEnemyShot) const;
  // The shot's layer mask for what it strikes (in versus the airplanes too).
  uint32_t _StrikeMask() const;

  int _hitPoints = 0;
  float _speed = 0;
  float _splashAttackRadius = 0;
  float _maxTravelDistance = 0;
  std::string _explosionFX;
  const Data::BulletOrMissileItemData* _itemData = nullptr;
  engine::Vec3 _shootDir;
  engine::Vec3 _startingPosition;
  engine::Ref<BulletTargetCtrl> _collidedTarget;
  bool _exploded = false;
  bool _fired = false;
  bool _isEnemyShoot = false;
  engine::Ref<engine::Rigidbody2D> _rb;
  MissionContext* _context = nullptr;
  MissionAirplane* _shooter = nullptr;
  // Versus: the seat that fired (an airplane's slot, or the seat whose gun it is); -1 otherwise.
  int _side = -1;
  static inline std::vector<BulletBaseCtrl*> s_active;
};

}  // namespace Quorvel
