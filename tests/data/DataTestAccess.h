#pragma once
// What the tests reach inside the catalogue (Items names this struct a friend).
#include "data/Items.h"

namespace Quorvel {

struct ItemsTestAccess {
  static void AddUpgradableItem(Items& items, int linkedAirplane, int upgradableType, int level, int cost) {
    items._AddUpgradableItem(linkedAirplane, upgradableType, level, cost);
  }
};

}  // namespace Quorvel
