/*
 * Runs the offer of one airplane for coins, from the price to the purchase. Init takes the
 * airplane's id from the options, draws a price and keeps both; the buy handler later charges
 * those stored values, so Init has to run first. A paid purchase selects the airplane, closes the
 * offer and tells the upgrades window, if there is one.
 */
#include "menus/upgrades/UnlockWindowCtrl.h"

#include "data/Items.h"
#include "engine/time/Random.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"
#include "ui/UIController.h"

namespace Quorvel {

void UnlockWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  auto* o = dynamic_cast<UnlockWindowOptions*>(options.get());
  _airplaneId = o ? o->itemId : -1;
  const Data::AirplaneItemData* record = Items::instance ? Items::instance->GetAirplaneItemById(_airplaneId) : nullptr;
  // Drawn once as the offer opens: what is shown here is what BUY pays.
  _costType = static_cast<int>(Data::ResourceItemIDs::COIN);
  _price = _GetAirplaneCost();
  if (CostResourceItem) {
    ResourceItemOptions data;
    data.itemId = _costType;
    data.count = _price;
    CostResourceItem->Init(data);
  }
  // The offer shows the bare airplane: its upgrade parts are not set up here.
  CreateAirplanePicture(_airplaneId, AirplaneParent.get(), false);
  if (NameText) NameText->text = record && record->name ? *record->name : std::string();
}

// Contains a random draw, so two calls can give different prices; Init calls it once and stores
// the result. The fuel figure is the cost of the first level 2 fuel record, or 0 when there is
// none.
int UnlockWindowCtrl::_GetAirplaneCost() const {
  const int coins = LocalStore::instance ? LocalStore::instance->GetCoinCount() : 0;
  int fuelCost = 0;
  if (UpgradesController::instance) {
    auto records =
        UpgradesController::instance->GetUpgradableItemData(_airplaneId, Data::UpgradableTypeIDs::AMOUNT_OF_FUEL, 2);
    if (!records.empty()) fuelCost = records.front()->cost.cost;
  }
  return ComputeUnlockPrice(coins, fuelCost, engine::Random::Global().Range(1, 50));
}

void UnlockWindowCtrl::OnClickBuyButton() {
  if (_airplaneId == -1 || !SceneController::instance) return;
  const int id = _airplaneId;
  // A refused payment ends here, with the offer still open at the same price.
  if (!SceneController::instance->UseCost(_costType, _price, UpgradesController::AirplaneGoods(id))) return;
  if (LocalStore::instance) LocalStore::instance->selectedAirplane(id);
  Close();
  if (UIController::instance) UIController::instance->rateAppWindowNeeded = true;
  if (UpgradesWindowCtrl::instance) UpgradesWindowCtrl::instance->OnUnlockedNewAirplane();
}

void UnlockWindowCtrl::OnClickBackButton() { Close(); }

}  // namespace Quorvel
