// Registers the hangar and the airplane offer, their parts and the operations their buttons run.
#include "engine/serial/Registry.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/upgrades/UnlockWindowCtrl.h"
#include "menus/upgrades/UpgradeActionWindowCtrl.h"
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"
#include "menus/upgrades/UpgradeActionWindowNewCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"

namespace Quorvel {

// Ties component and operation names, written as plain strings, to the C++ types and member
// functions. The strings do not follow a rename in the code and the compiler does not compare
// them, so a changed class or method keeps its registered name until the string is edited too. The
// component name in each AddAction call repeats one given to RegisterComponent.
void RegisterUpgradesComponents() {
  using engine::RegisterComponent;
  RegisterComponent<UpgradesWindowCtrl>("UpgradesWindowCtrl");
  RegisterComponent<UpgradesWindowUpgradeItemCtrl>("UpgradesWindowUpgradeItemCtrl");
  RegisterComponent<UpgradeWindowUpgradeButtonCtrl>("UpgradeWindowUpgradeButtonCtrl");
  RegisterComponent<UnlockWindowCtrl>("UnlockWindowCtrl");
  RegisterComponent<UpgradeActionWindowNewCtrl>("UpgradeActionWindowNewCtrl");
  RegisterComponent<UpgradeActionWindowCtrl>("UpgradeActionWindowCtrl");
  RegisterComponent<UpgradeActionWindowItemCtrl>("UpgradeActionWindowItemCtrl");
  RegisterComponent<ArmorUpgradeButtonCtrl>("ArmorUpgradeButtonCtrl");

  using W = UpgradesWindowCtrl;
  const std::string w = "UpgradesWindowCtrl";
  // An operation is named by component and method together, which is why "OnClickBackButton" and
  // "OnClickThis" can recur below under several components.
  MenuButtonCtrl::AddAction(w, "OnClickNextButton", &W::OnClickNextButton);
  MenuButtonCtrl::AddAction(w, "OnClickPreviousButton", &W::OnClickPreviousButton);
  MenuButtonCtrl::AddAction(w, "OnClickSetButton", &W::OnClickSetButton);
  MenuButtonCtrl::AddAction(w, "OnClickBuyButton", &W::OnClickBuyButton);
  MenuButtonCtrl::AddAction(w, "OnClickBattleButton", &W::OnClickBattleButton);
  // Takes no argument: it buys the next level of whichever type is selected in the hangar.
  MenuButtonCtrl::AddAction(w, "OnClickUpgradeActionButton", &W::OnClickUpgradeActionButton);
  MenuButtonCtrl::AddAction(w, "OnClickShopButton", &W::OnClickShopButton);
  MenuButtonCtrl::AddAction(w, "OnClickShareAppButton", &W::OnClickShareAppButton);
  MenuButtonCtrl::AddAction(w, "OnClickRateButton", &W::OnClickRateButton);
  MenuButtonCtrl::AddAction(w, "OnClickMoreGamesButton", &W::OnClickMoreGamesButton);
  MenuButtonCtrl::AddAction(w, "OnClickBackButton", &W::OnClickBackButton);
  MenuButtonCtrl::AddAction("UpgradesWindowUpgradeItemCtrl", "OnClickThis", &UpgradesWindowUpgradeItemCtrl::OnClickThis);
  // The hangar's own OnClickUpgradeButton needs an upgrade type and is not registered above. This
  // button holds the type and hands it to the window it finds among its parents.
  MenuButtonCtrl::AddAction("UpgradeWindowUpgradeButtonCtrl", "OnClickThis", &UpgradeWindowUpgradeButtonCtrl::OnClickThis);

  const std::string single = "UpgradeActionWindowNewCtrl";
  MenuButtonCtrl::AddAction(single, "OnClickUpgradeButton", &UpgradeActionWindowNewCtrl::OnClickUpgradeButton);
  MenuButtonCtrl::AddAction(single, "OnClickBackButton", &UpgradeActionWindowNewCtrl::OnClickBackButton);
  // Leads from the single-upgrade window to the list window, whose operations follow: the first
  // closes and the second opens for the same type.
  MenuButtonCtrl::AddAction(single, "OnClickLevelsButton", &UpgradeActionWindowNewCtrl::OnClickLevelsButton);
  using L = UpgradeActionWindowCtrl;
  const std::string list = "UpgradeActionWindowCtrl";
  MenuButtonCtrl::AddAction(list, "OnClickBuyActionButton", &L::OnClickBuyActionButton);
  MenuButtonCtrl::AddAction(list, "OnClickSetActionButton", &L::OnClickSetActionButton);
  MenuButtonCtrl::AddAction(list, "OnClickActionButton", &L::OnClickActionButton);
  MenuButtonCtrl::AddAction(list, "OnClickBackButton", &L::OnClickBackButton);
  // Each list item carries its own options and each armour button its own itemId, so one operation
  // name serves every instance.
  MenuButtonCtrl::AddAction("UpgradeActionWindowItemCtrl", "OnClickThis", &UpgradeActionWindowItemCtrl::OnClickThis);
  MenuButtonCtrl::AddAction("ArmorUpgradeButtonCtrl", "OnClickThis", &ArmorUpgradeButtonCtrl::OnClickThis);

  MenuButtonCtrl::AddAction("UnlockWindowCtrl", "OnClickBuyButton", &UnlockWindowCtrl::OnClickBuyButton);
  MenuButtonCtrl::AddAction("UnlockWindowCtrl", "OnClickBackButton", &UnlockWindowCtrl::OnClickBackButton);
}

}  // namespace Quorvel
