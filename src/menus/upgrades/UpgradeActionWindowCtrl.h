/*
 * Declares the window that joins the level rows, the details of the inspected level and the action
 * buttons. It tracks two levels side by side: the installed one, read when rendering, and the
 * inspected one, held as a copy of its record. The difference between them drives the preview in
 * the stat bars.
 */
#pragma once
// The upgrade list window: every level of one type for the airplane in use, to inspect, buy, or
// switch back to a level bought before; for armour, one button per armour part instead.
#include <memory>
#include <optional>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

// The widgets are optional references that the code checks before use, so a layout may leave some
// of them out.
class UpgradeActionWindowCtrl : public ClosableWindowCtrl {
 public:
  // Template for the rows of LeftPanelDataList; without either of them no list is built.
  engine::Ref<UpgradeActionWindowItemCtrl> UpgradeActionWindowItem;
  engine::Ref<DataListComponentCtrl> LeftPanelDataList;
  engine::Ref<engine::ui::Text> NameText, DescriptionText;
  engine::Ref<engine::ui::Image> ThumbImage;
  engine::Ref<ResourceItemCtrl> CostResourceItem;
  // Alternatives for the inspected level: selecting a record hides all four, then shows the one
  // that fits, if there is one.
  engine::Ref<engine::GameObject> InstalledActionButton, BuyActionButton, SetActionButton, BuyPrevActionButton;
  engine::Ref<StatsPanelCtrl> StatsPanelSpeed, StatsPanelArmor, StatsPanelAttack, StatsPanelWeight;
  // The ordinary and the armour layout; rendering activates one and deactivates the other.
  engine::Ref<engine::GameObject> Contents, ArmorUpgradeContents;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  // Called by a row when it is clicked; a null row or a row without data changes nothing.
  void OnSelectUpgradeActionWindowItem(UpgradeActionWindowItemCtrl* item);
  void OnClickBuyActionButton();
  void OnClickSetActionButton();
  void OnClickActionButton() {}
  void OnUpdateArmorUpgrade();
  // Closes only: the hangar stays underneath.
  void OnClickBackButton() override;

  Data::UpgradableTypeIDs upgradableType() const { return _upgradableType; }
  int defaultLevel() const { return _defaultLevel; }
  // Empty until a record is first selected; rendering for armour does not clear it.
  const std::optional<Data::UpgradableItemData>& selectedUpgradableItem() const { return _selectedUpgradableItem; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    // The base window's fields are registered before this window's own.
    ClosableWindowCtrl::Fields(f);
    f.Add("UpgradeActionWindowItem", &UpgradeActionWindowCtrl::UpgradeActionWindowItem)
        .Add("LeftPanelDataList", &UpgradeActionWindowCtrl::LeftPanelDataList)
        .Add("NameText", &UpgradeActionWindowCtrl::NameText)
        .Add("DescriptionText", &UpgradeActionWindowCtrl::DescriptionText)
        .Add("ThumbImage", &UpgradeActionWindowCtrl::ThumbImage)
        .Add("CostResourceItem", &UpgradeActionWindowCtrl::CostResourceItem)
        .Add("InstalledActionButton", &UpgradeActionWindowCtrl::InstalledActionButton)
        .Add("BuyActionButton", &UpgradeActionWindowCtrl::BuyActionButton)
        .Add("SetActionButton", &UpgradeActionWindowCtrl::SetActionButton)
        .Add("BuyPrevActionButton", &UpgradeActionWindowCtrl::BuyPrevActionButton)
        .Add("StatsPanelSpeed", &UpgradeActionWindowCtrl::StatsPanelSpeed)
        .Add("StatsPanelArmor", &UpgradeActionWindowCtrl::StatsPanelArmor)
        .Add("StatsPanelAttack", &UpgradeActionWindowCtrl::StatsPanelAttack)
        .Add("StatsPanelWeight", &UpgradeActionWindowCtrl::StatsPanelWeight)
        .Add("Contents", &UpgradeActionWindowCtrl::Contents)
        .Add("ArmorUpgradeContents", &UpgradeActionWindowCtrl::ArmorUpgradeContents);
  }

 private:
  void _Render();
  // Shared by rendering and row clicks; null is ignored. The record is copied, so it need not
  // outlive the call.
  void _OnSelectUpgradableItem(const Data::UpgradableItemData* record);
  void _RefreshStats();

  // The installed level as of the last list rendering. It starts at 1, the same level CurrentLevel
  // gives without an upgrades controller.
  int _defaultLevel = 1;
  // Kept as it is when Init receives options of another type.
  Data::UpgradableTypeIDs _upgradableType = Data::UpgradableTypeIDs::ENGINE;
  std::optional<Data::UpgradableItemData> _selectedUpgradableItem;
};

}  // namespace Quorvel
