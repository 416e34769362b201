#pragma once
#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneDamageCtrl;
class BulletTargetCtrl;

// One hull part of the player airplane: its hits go to the damage model, and any solid contact
// with something that is not a projectile (or infantry) destroys the airplane.
class DamageablePartCtrl : public engine::Component {
 public:
  Data::DamageablePartIDs itemId = Data::DamageablePartIDs::BODY_FRONT;

  void Awake() override;
  void Update() override;
  void Init(AirplaneDamageCtrl* damage);
  void Kill();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  const Data::PlanePartDamageableData* itemData() const { return _itemData; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("itemId", &DamageablePartCtrl::itemId);
  }

 private:
  void _OnHitBullet(int hitPoints);
  const Data::PlanePartDamageableData* _itemData = nullptr;
  engine::Ref<AirplaneDamageCtrl> _damage;
  engine::Ref<BulletTargetCtrl> _bulletTarget;
  bool _subscribed = false;
};

}  // namespace Quorvel
