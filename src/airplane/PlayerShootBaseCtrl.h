#pragma once
#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// A launcher (machine guns, bombs, the missile strike). The airplane sets its kind and ammunition at
// the start of a flight; aiming and firing come with the weapons.
class PlayerShootBaseCtrl : public engine::Component {
 public:
  enum class Type : int { Bullet = 0, Bomb = 1 };

  Type type = Type::Bullet;
  int countPerShoot = 1;
  // 0 = empty; negative = unlimited.
  int totalCount = 999999;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("type", &PlayerShootBaseCtrl::type)
        .Add("countPerShoot", &PlayerShootBaseCtrl::countPerShoot)
        .Add("totalCount", &PlayerShootBaseCtrl::totalCount);
  }
};

}  // namespace Quorvel
