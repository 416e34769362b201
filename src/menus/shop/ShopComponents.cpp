// Registers the booster, deal, shop and map-purchase windows and the operations their buttons run.
#include "engine/serial/Registry.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/shop/BoosterSelectionWindowCtrl.h"
#include "menus/shop/ShopItemCtrl.h"
#include "menus/shop/ShopWindowCtrl.h"

namespace Quorvel {

// Names are given twice, once for the component and once for its actions, and both must stay the
// same. Nothing checks the strings at compile time, so a renamed class or method keeps its old
// name here until it is edited too.
void RegisterShopComponents() {
  using engine::RegisterComponent;
  RegisterComponent<ShopItemCtrl>("ShopItemCtrl");
  // Has no action of its own: the clicks land on the offer views inside the list.
  RegisterComponent<ShopSetItemCtrl>("ShopSetItemCtrl");
  RegisterComponent<ShopWindowCtrl>("ShopWindowCtrl");
  RegisterComponent<PurchaseMapWindowCtrl>("PurchaseMapWindowCtrl");
  RegisterComponent<BoosterSelectionWindowCtrl>("BoosterSelectionWindowCtrl");
  RegisterComponent<DealPopupWindowCtrl>("DealPopupWindowCtrl");

  // One action serves all offers, as the handler takes the offer from the view it runs on.
  MenuButtonCtrl::AddAction("ShopItemCtrl", "OnClickThis", &ShopItemCtrl::OnClickThis);
  MenuButtonCtrl::AddAction("ShopWindowCtrl", "OnClickCloseButton", &ShopWindowCtrl::OnClickCloseButton);
  MenuButtonCtrl::AddAction("PurchaseMapWindowCtrl", "OnClickCloseButton", &PurchaseMapWindowCtrl::OnClickCloseButton);
  MenuButtonCtrl::AddAction("DealPopupWindowCtrl", "OnClickCloseButton", &DealPopupWindowCtrl::OnClickCloseButton);
  using B = BoosterSelectionWindowCtrl;
  const std::string b = "BoosterSelectionWindowCtrl";
  MenuButtonCtrl::AddAction(b, "OnClickRocketEngineButton", &B::OnClickRocketEngineButton);
  MenuButtonCtrl::AddAction(b, "OnClickMissileStrikeButton", &B::OnClickMissileStrikeButton);
  MenuButtonCtrl::AddAction(b, "OnClickRewardAdButtonRocketEngine", &B::OnClickRewardAdButtonRocketEngine);
  MenuButtonCtrl::AddAction(b, "OnClickRewardAdButtonMissileStrike", &B::OnClickRewardAdButtonMissileStrike);
  MenuButtonCtrl::AddAction(b, "OnClickShopButton", &B::OnClickShopButton);
  // Stands in for a close button: this handler ends by closing the booster window.
  MenuButtonCtrl::AddAction(b, "OnClickBattleButton", &B::OnClickBattleButton);
}

}  // namespace Quorvel
