/*
 * Carries a configured reward to the player's stored coins: _InitReward fixes and shows the
 * amount, and _PayReward commits that same member, so a window must initialise before it pays.
 */
#include "menus/rewards/RewardWindowCtrl.h"

#include "data/Enums.h"
#include "data/Items.h"
#include "foundation/CoinLedger.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

void RewardWindowCtrl::_InitReward(std::string_view rewardName, engine::Color textColor) {
  _rewardCount = Items::instance ? Items::instance->GetGameConfigValue(rewardName, 0) : 0;
  // The amount is already set, so a window without the coin picture can still pay.
  if (!RewardResourceItem) return;
  ResourceItemOptions coins;
  coins.itemId = static_cast<int>(Data::ResourceItemIDs::COIN);
  coins.count = _rewardCount;
  coins.textColor = textColor;
  RewardResourceItem->Init(coins);
}

void RewardWindowCtrl::_PayReward() const {
  if (LocalStore::instance) CoinLedger::Commit(*LocalStore::instance, {_rewardCount});
}

void RewardWindowCtrl::Close() {
  // The hangar is redrawn only after the base close.
  ClosableWindowCtrl::Close();
  UIController* ui = UIController::instance.get();
  WindowManager* manager = ui ? ui->WindowManager.get() : nullptr;
  if (!manager) return;
  if (auto* hangar = manager->GetOpenWindow<UpgradesWindowCtrl>()) hangar->Refresh();
}

}  // namespace Quorvel
