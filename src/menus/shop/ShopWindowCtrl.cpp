/*
 * Builds the shop's lists from the set ids in the options and points the map pop-up at one fixed
 * offer. The shop keeps its options from opening, so a later refresh rebuilds the same lists.
 * Closing hands over to another window: the shop refreshes the booster selection if there is one,
 * and the pop-up brings up the missions window.
 */
#include "menus/shop/ShopWindowCtrl.h"

#include "menus/shop/BoosterSelectionWindowCtrl.h"
#include "menus/shop/ShopService.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<PurchaseMapWindowCtrl> PurchaseMapWindowCtrl::instance;

namespace {
void ShowTestStore(const engine::Ref<engine::GameObject>& label) {
  if (label) label->SetActive(ShopService::IsTestStore());
}
}  // namespace

void ShopWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  _shopOptions = std::dynamic_pointer_cast<ShopWindowOptions>(options);
  ShowTestStore(TestStoreLabel);
  Refresh();
}

void ShopWindowCtrl::Refresh() {
  // The cast in Init gives null for options of another type; the list then keeps whatever it
  // showed.
  if (!_shopOptions || !DataList) return;
  auto list = std::make_shared<DataListComponentOptions>();
  list->template_ = engine::Ref<UIBehaviour>(ShopSetItem.get());
  for (int setId : _shopOptions->shopSets) {
    auto entry = std::make_shared<UIBehaviourOptions>();
    entry->id = setId;
    list->list.push_back(std::move(entry));
  }
  DataList->Init(list);
}

void ShopWindowCtrl::Close() {
  ClosableWindowCtrl::Close();
  if (BoosterSelectionWindowCtrl::instance) BoosterSelectionWindowCtrl::instance->Refresh();
}

void PurchaseMapWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<PurchaseMapWindowCtrl>(this);
  ClosableWindowCtrl::Init(options);
  ShowTestStore(TestStoreLabel);
  if (ShopItem) {
    auto offer = std::make_shared<UIBehaviourOptions>();
    // The offer is fixed here, so the window's own options do not choose it.
    offer->id = static_cast<int>(Data::ShopItemIDs::OPERATION_OVERLOAD);
    ShopItem->Init(offer);
  }
}

void PurchaseMapWindowCtrl::Close() {
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
  ClosableWindowCtrl::Close();
}

}  // namespace Quorvel
