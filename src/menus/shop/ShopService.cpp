/*
 * Takes an offer from the click to its rewards. ChooseOffer starts an ad or a store purchase,
 * whose callback leads to GrantOffer; that records the event, settles the cost and has the
 * SceneController hand out what was earned.
 */
#include "menus/shop/ShopService.h"

#include <string>

#include "data/Items.h"
#include "engine/platform/Purchases.h"
#include "menus/shop/BoosterSelectionWindowCtrl.h"
#include "mission/SceneController.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"

namespace Quorvel {

namespace {
const Data::ShopItemData* Offer(int id) { return Items::instance ? Items::instance->GetShopItemById(id) : nullptr; }
constexpr int kRealMoney = static_cast<int>(Data::ResourceItemIDs::REAL_MONEY);
constexpr int kWatchAd = static_cast<int>(Data::ResourceItemIDs::WATCH_AD);
}  // namespace

void ShopService::ChooseOffer(int shopItemId) {
  const Data::ShopItemData* offer = Offer(shopItemId);
  if (!offer) return;
  if (offer->cost.costType == kWatchAd) {
    // The callback keeps the id, not the record, and GrantOffer looks it up anew.
    if (AdController::instance) AdController::instance->ShowRewardAd([shopItemId] { GrantOffer(shopItemId); });
  } else if (offer->cost.costType == kRealMoney) {
    engine::Purchases().Purchase(offer->name, [shopItemId](bool granted) {
      // A purchase that was not granted ends here without any effect.
      if (granted) GrantOffer(shopItemId);
    });
  }
}

void ShopService::GrantOffer(int shopItemId) {
  if (shopItemId == -1) return;
  const Data::ShopItemData* offer = Offer(shopItemId);
  if (!offer) return;
  if (offer->analyticsEventName && !offer->analyticsEventName->empty() && AnalyticsController::instance)
    AnalyticsController::instance->Track(*offer->analyticsEventName);
  SceneController* sc = SceneController::instance.get();
  if (!offer->rewardsBooster.empty() && sc) sc->ProcessEarnedRewardsBooster(&offer->rewardsBooster);
  // The store has already charged for real-money offers, so they skip UseCost. For other costs a
  // refusal, or a missing SceneController, ends the method here and leaves the deal pop-up open.
  if (offer->cost.costType != kRealMoney && !(sc && sc->UseCost(offer->cost.costType, offer->cost.cost))) return;
  if (!offer->rewards.empty() && sc) sc->ProcessEarnedRewards(&offer->rewards);
  if (!offer->linkedAchievements.empty() && sc) sc->FinishAchievements(&offer->linkedAchievements);
  if (DealPopupWindowCtrl::instance) DealPopupWindowCtrl::instance->Close();
}

bool ShopService::IsTestStore() { return engine::Purchases().isTestStore(); }

}  // namespace Quorvel
