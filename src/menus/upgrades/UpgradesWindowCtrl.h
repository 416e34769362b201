#pragma once
// The hangar: pages through the airplanes, buys them with coins, picks the one to fly, shows its
// stats and upgrade levels, and starts the next mission.

#include <map>
#include <memory>
#include <vector>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "ui/AirplaneUICtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

// The next armour step's price at current armour level `level` for `airplaneId`, -1 when there is
// no further step. The base grows threefold per place in the mission runtime's airplane list; the
// last airplane grows per current week instead.
int GetArmorStepPrice(int airplaneId, int level);

// The coins the unlock offer asks for `coins` on hand: a little under the balance (`draw` is the
// random 1..49 taken off above 100 coins), leaving `fuelLevel2Cost` for the first fuel upgrade.
int ComputeUnlockPrice(int coins, int fuelLevel2Cost, int draw);


// One upgradable type's level and the dot that says an upgrade is affordable.
class UpgradesWindowUpgradeItemCtrl : public UIBehaviour {
 public:
  engine::Ref<engine::GameObject> Selection;
  engine::Ref<engine::ui::Text> LevelText;
  engine::Ref<engine::GameObject> UpgradeNotification;
  Data::UpgradableTypeIDs type = Data::UpgradableTypeIDs::ENGINE;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;
  void OnClickThis();
  void SetSelected(bool isTrue) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("Selection", &UpgradesWindowUpgradeItemCtrl::Selection)
        .Add("LevelText", &UpgradesWindowUpgradeItemCtrl::LevelText)
        .Add("UpgradeNotification", &UpgradesWindowUpgradeItemCtrl::UpgradeNotification)
        // "type" names the component itself in prefab files.
        .Add("upgradableType", &UpgradesWindowUpgradeItemCtrl::type);
  }

 private:
  int _airplaneId = -1;
};

// Opens the upgrade list of its type from inside an upgrades window.
class UpgradeWindowUpgradeButtonCtrl : public engine::Component {
 public:
  Data::UpgradableTypeIDs upgradeType = Data::UpgradableTypeIDs::ENGINE;
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("upgradeType", &UpgradeWindowUpgradeButtonCtrl::upgradeType);
  }
};

class UpgradesWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<UpgradesWindowCtrl> instance;

  engine::Ref<engine::Transform> AirplaneParent;
  engine::Ref<engine::GameObject> SetButton, BattleButton, BuyButton, LockedButton, PurchaseButton;
  engine::Ref<ResourceItemCtrl> CostResourceItem;
  engine::Ref<engine::ui::Text> LockedButtonActionText;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::GameObject> UpgradeButtonsContainer, BottomUpgradesPanel;
  engine::Ref<StatsPanelCtrl> StatsPanelSpeed, StatsPanelArmor, StatsPanelAttack, StatsPanelWeight;
  engine::Ref<engine::GameObject> UpgradeButton;
  engine::Ref<ResourceItemCtrl> UpgradeCostResourceItem;
  // "NEXT LEVEL", beside the price; gone with it at the top level.
  engine::Ref<engine::GameObject> UpgradeCostCaption;
  engine::Ref<engine::GameObject> MaxedOutLabel;
  engine::Ref<engine::GameObject> RateButton, ShareButton, ShopButton, MoreGamesButton, FreeCoinsTooltipPanel;
  std::vector<engine::Ref<UpgradesWindowUpgradeItemCtrl>> UpgradesWindowUpgradeItems;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Refresh() override;
  void OnClickNextButton();
  void OnClickPreviousButton();
  void OnClickSetButton();
  void OnClickBuyButton();
  void OnClickBattleButton();
  void OnClickUpgradeButton(Data::UpgradableTypeIDs id);
  void OnClickUpgradeItem(Data::UpgradableTypeIDs upgradableType);
  void OnClickUpgradeActionButton();
  void OnClickShopButton();
  void OnClickShareAppButton();
  void OnClickRateButton();
  void OnClickMoreGamesButton();
  void OnUnlockedNewAirplane();
  void OnClickBackButton() override;

  int currentId() const { return _currentId; }
  int selectedUpgradableType() const { return _selectedUpgradableType; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("AirplaneParent", &UpgradesWindowCtrl::AirplaneParent)
        .Add("SetButton", &UpgradesWindowCtrl::SetButton)
        .Add("BattleButton", &UpgradesWindowCtrl::BattleButton)
        .Add("BuyButton", &UpgradesWindowCtrl::BuyButton)
        .Add("LockedButton", &UpgradesWindowCtrl::LockedButton)
        .Add("PurchaseButton", &UpgradesWindowCtrl::PurchaseButton)
        .Add("CostResourceItem", &UpgradesWindowCtrl::CostResourceItem)
        .Add("LockedButtonActionText", &UpgradesWindowCtrl::LockedButtonActionText)
        .Add("NameText", &UpgradesWindowCtrl::NameText)
        .Add("UpgradeButtonsContainer", &UpgradesWindowCtrl::UpgradeButtonsContainer)
        .Add("BottomUpgradesPanel", &UpgradesWindowCtrl::BottomUpgradesPanel)
        .Add("StatsPanelSpeed", &UpgradesWindowCtrl::StatsPanelSpeed)
        .Add("StatsPanelArmor", &UpgradesWindowCtrl::StatsPanelArmor)
        .Add("StatsPanelAttack", &UpgradesWindowCtrl::StatsPanelAttack)
        .Add("StatsPanelWeight", &UpgradesWindowCtrl::StatsPanelWeight)
        .Add("UpgradeButton", &UpgradesWindowCtrl::UpgradeButton)
        .Add("UpgradeCostResourceItem", &UpgradesWindowCtrl::UpgradeCostResourceItem)
        .Add("UpgradeCostCaption", &UpgradesWindowCtrl::UpgradeCostCaption)
        .Add("MaxedOutLabel", &UpgradesWindowCtrl::MaxedOutLabel)
        .Add("RateButton", &UpgradesWindowCtrl::RateButton)
        .Add("ShareButton", &UpgradesWindowCtrl::ShareButton)
        .Add("ShopButton", &UpgradesWindowCtrl::ShopButton)
        .Add("MoreGamesButton", &UpgradesWindowCtrl::MoreGamesButton)
        .Add("FreeCoinsTooltipPanel", &UpgradesWindowCtrl::FreeCoinsTooltipPanel)
        .Add("UpgradesWindowUpgradeItems", &UpgradesWindowCtrl::UpgradesWindowUpgradeItems);
  }

 private:
  friend struct UpgradesWindowCtrlTestAccess;
  // The picture on show; survives the window (a destroyed one reads as none).
  static engine::Ref<AirplaneUICtrl> _current;

  void _PlacePlane(int id);
  void _RefreshStats();
  // What the next level of `type` costs in the bottom panel.
  int _UpgradePrice(int airplane, Data::UpgradableTypeIDs type, int level, const Data::UpgradableItemData& next) const;
  void _Step(int delta);

  std::map<int, engine::Ref<AirplaneUICtrl>> _airplaneUIDictionary;
  int _currentId = -1;
  int _selectedUpgradableType = -1;
};

// The airplane ids in paging order: the interface's picture templates, or every airplane when
// there are none.
std::vector<int> AirplanePagingOrder();

// Creates the pictures of `airplaneId` under `parent`: copies of the matching picture templates
// (initialised when `init`), or the airplane's own sprite when no template matches. Returns the
// last one made.
AirplaneUICtrl* CreateAirplanePicture(int airplaneId, engine::Transform* parent, bool init);

}  // namespace Quorvel
