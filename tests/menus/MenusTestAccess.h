#pragma once
// What the tests reach inside the menu windows, one access struct per class (each class names its
// struct a friend).
#include "menus/shop/ShopItemCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"

namespace Quorvel {

struct ShopItemCtrlTestAccess {
  static const Data::ShopItemData* shopItemData(const ShopItemCtrl& view) { return view._shopItemData; }
};

struct UpgradesWindowCtrlTestAccess {
  // The airplane picture on show (kept between windows, so a test clears it).
  static engine::Ref<AirplaneUICtrl>& current() { return UpgradesWindowCtrl::_current; }
};

}  // namespace Quorvel
