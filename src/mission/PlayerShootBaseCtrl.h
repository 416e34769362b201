#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}

namespace Quorvel {

class MissionContext;

// The launcher behind every gun: the airplane's machine guns, bombs and missile strike, and each
// shooting enemy. Aims its barrel, limits the rate of fire, counts ammunition and creates the
// projectiles at its gun point.
class PlayerShootBaseCtrl : public engine::Component {
 public:
  enum class Type : int { Bullet = 0, Bomb = 1 };

  engine::Ref<engine::GameObject> Bullet;  // projectile template
  engine::Ref<engine::GameObject> GunPoint;
  engine::Ref<engine::GameObject> GunParent;  // the barrel; its right vector is the firing direction
  Type type = Type::Bullet;
  int countPerShoot = 1;
  // 0 = empty; negative = unlimited.
  int totalCount = 999999;

  void Init(float hitTime, float throwAnInchBeforeAngle, float rotationEffort, bool isEnemyShoot);
  virtual void Shoot(engine::Vec3 targetDir, int count, float timeBetweenShoot);

  float hitTime() const { return _hitTime; }
  bool isEnemyShoot() const { return _isEnemyShoot; }
  engine::Vec3 targetDir() const { return _targetDir; }
  // Projectiles created so far (tests and the benchmark read it).
  long firedCount() const { return _fired; }
  // The line a shot leaves along: the gun point and the barrel's right vector.
  engine::Vec2 FireOrigin() const;
  engine::Vec2 FireDirection() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Bullet", &PlayerShootBaseCtrl::Bullet)
        .Add("GunPoint", &PlayerShootBaseCtrl::GunPoint)
        .Add("GunParent", &PlayerShootBaseCtrl::GunParent)
        // "type" names the component in a prefab entry, so this field is stored as "shootType".
        .Add("shootType", &PlayerShootBaseCtrl::type)
        .Add("countPerShoot", &PlayerShootBaseCtrl::countPerShoot)
        .Add("totalCount", &PlayerShootBaseCtrl::totalCount);
  }

 protected:
  virtual void _AimGunParent();
  void _Shoot(int count);
  void _ShootMultiple(engine::Vec3 targetDir);
  engine::GameObject* _Spawn();

  engine::Vec3 _targetDir{1, 0, 0};
  float _hitTime = 0;
  double _lastShootTime = 0;
  float _throwAnInchBeforeAngle = 0;
  float _rotationEffort = 0;
  bool _isEnemyShoot = false;
  engine::Vec3 _newDirection;
  long _fired = 0;
  MissionContext* _context = nullptr;  // of the stage or airplane it is on, found once
};

}  // namespace Quorvel
