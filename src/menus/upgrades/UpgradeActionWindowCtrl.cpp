/*
 * Shows the levels of one upgrade type for the airplane in use and lets the player buy or install
 * one. _Render rebuilds the view from the stored data and then selects the installed level; a
 * click on a list item reaches the same selection routine, which fills in the text, price, action
 * button and stat bars. The buy and set handlers act on the selected record and call _Render
 * again. Armour takes another path: it has its own layout, and its part buttons do the buying and
 * call back to refresh the bars.
 */
#include "menus/upgrades/UpgradeActionWindowCtrl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/Items.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradeActionCommon.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

using namespace upgrade_actions;

void UpgradeActionWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  if (auto* o = dynamic_cast<UpgradeActionWindowOption*>(options.get())) _upgradableType = o->upgradableType;
  _Render();
}

void UpgradeActionWindowCtrl::_Render() {
  const bool layouts = Contents && ArmorUpgradeContents;
  // Armour ends here, without building a list or selecting a record; this method draws its bars
  // only when both layouts are present.
  if (_upgradableType == Data::UpgradableTypeIDs::ARMOR) {
    if (layouts) {
      Contents->SetActive(false);
      ArmorUpgradeContents->SetActive(true);
      _RefreshStats();
    }
    return;
  }
  if (layouts) {
    Contents->SetActive(true);
    ArmorUpgradeContents->SetActive(false);
  }
  const Data::UpgradableTypeData* type = TypeRecord(_upgradableType);
  if (NameText && type) NameText->text = Upper(type->name.value_or(std::string(Data::ToString(_upgradableType))));

  if (!UpgradesController::instance || !LocalStore::instance) return;
  const int inUse = AirplaneInUse();
  auto records = UpgradesController::instance->GetUpgradableItemData(inUse, _upgradableType, -1);
  // Stable, so records of equal level keep the order they were returned in, and the search for the
  // installed level below finds the first of them.
  std::stable_sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->level < b->level; });
  if (records.empty()) return;

  if (LeftPanelDataList && UpgradeActionWindowItem) {
    auto list = std::make_shared<DataListComponentOptions>();
    list->template_ = engine::Ref<UIBehaviour>(UpgradeActionWindowItem.get());
    for (const Data::UpgradableItemData* r : records) {
      auto item = std::make_shared<UpgradeActionWindowItemOptions>();
      item->id = r->itemId;
      item->airplane = inUse;
      item->upgradableType = static_cast<int>(_upgradableType);
      item->level = r->level;
      list->list.push_back(item);
    }
    LeftPanelDataList->Init(list);
  }

  // The baseline of the stat preview. It is read again on each full render, so after a level is
  // installed the preview starts from the new one.
  _defaultLevel = CurrentLevel(inUse, _upgradableType);
  auto it = std::find_if(records.begin(), records.end(), [this](auto* r) { return r->level == _defaultLevel; });
  if (it != records.end()) _OnSelectUpgradableItem(*it);
}

void UpgradeActionWindowCtrl::OnSelectUpgradeActionWindowItem(UpgradeActionWindowItemCtrl* item) {
  if (!item) return;
  // GetData returns a copy, so this local has to live until the call below has stored the record.
  const std::optional<Data::UpgradableItemData> data = item->GetData();
  _OnSelectUpgradableItem(data ? &*data : nullptr);
}

void UpgradeActionWindowCtrl::_OnSelectUpgradableItem(const Data::UpgradableItemData* record) {
  if (!record) return;
  // Copied, not pointed to: the caller's record may be a temporary whose cost was replaced for the
  // current week.
  _selectedUpgradableItem = *record;
  const int level = record->level;
  if (const Data::UpgradableTypeData* type = TypeRecord(_upgradableType)) {
    if (DescriptionText)
      if (const std::string* d = type->GetDescription(level)) DescriptionText->text = *d;
    if (ThumbImage)
      if (const std::string* t = type->GetThumb(level)) ThumbImage->sprite = NamedSprite(*t);
  }
  ShowCost(CostResourceItem.get(), record->cost.costType, record->cost.cost);

  if (!(InstalledActionButton && BuyActionButton && SetActionButton && BuyPrevActionButton)) return;
  for (auto* b : {&InstalledActionButton, &BuyActionButton, &SetActionButton, &BuyPrevActionButton}) SetShown(*b, false);
  const int inUse = AirplaneInUse();
  auto* upgrades = UpgradesController::instance.get();
  auto owned = [&](const Data::UpgradableItemData& r) { return upgrades && upgrades->IsUpgradeUnlocked(inUse, r.itemId); };
  // The first case that fits wins. With levels 1 and 2 owned and 2 installed, level 1 shows
  // SetActionButton, level 3 BuyActionButton and level 4 BuyPrevActionButton. Level 1, when
  // neither installed nor owned, shows no button.
  if (level == CurrentLevel(inUse, _upgradableType)) {
    SetShown(InstalledActionButton, true);
  } else if (owned(*record)) {
    SetShown(SetActionButton, true);
  } else if (level - 1 > 0) {
    if (const Data::UpgradableItemData* previous = LevelRecord(inUse, _upgradableType, level - 1))
      SetShown(owned(*previous) ? BuyActionButton : BuyPrevActionButton, true);
    else
      SetShown(BuyActionButton, true);
  }
  _RefreshStats();
}

void UpgradeActionWindowCtrl::_RefreshStats() {
  const int inUse = AirplaneInUse();
  const Data::UpgradableTypeData* type = TypeRecord(_upgradableType);
  const bool armor = _upgradableType == Data::UpgradableTypeIDs::ARMOR;
  // Signed distance from the installed level: with level 2 installed and 5 selected it is 3, so a
  // gain of 4 per level draws v in front and v + 12 behind. A lower level gives a negative
  // distance. For armour the gain is 0 and both values match.
  const int steps = _selectedUpgradableItem ? _selectedUpgradableItem->level - _defaultLevel : 0;
  StatsPanelCtrl* bars[] = {StatsPanelSpeed.get(), StatsPanelArmor.get(), StatsPanelAttack.get(),
                            StatsPanelWeight.get()};
  for (int i = 0; i < 4; ++i) {
    const float v = AbilityValue(inUse, kStatAbilities[i]);
    const float a = type && !armor ? type->GetAffectAbilityOnUpgrade(static_cast<int>(kStatAbilities[i])) : 0.0f;
    DrawStatBar(bars[i], kStatAbilities[i], v, v + a * static_cast<float>(steps));
  }
}

void UpgradeActionWindowCtrl::OnClickBuyActionButton() {
  if (!_selectedUpgradableItem || !SceneController::instance || !UpgradesController::instance) return;
  const Data::UpgradableItemData record = *_selectedUpgradableItem;
  const int inUse = AirplaneInUse();
  // When UseCost returns false, neither this window nor the hangar is redrawn.
  if (!SceneController::instance->UseCost(
          record.cost.costType, record.cost.cost,
          UpgradesController::UpgradeGoods(inUse, _upgradableType, record.level, record.itemId)))
    return;
  _Render();
  RefreshOpenHangar();
}

void UpgradeActionWindowCtrl::OnClickSetActionButton() {
  if (!_selectedUpgradableItem || !UpgradesController::instance) return;
  const int inUse = AirplaneInUse();
  // Ownership is checked here as well, whichever button was visible.
  if (!UpgradesController::instance->IsUpgradeUnlocked(inUse, _selectedUpgradableItem->itemId)) return;
  UpgradesController::instance->SetUpgradeLevel(inUse, _upgradableType, _selectedUpgradableItem->level);
  _Render();
  // The hangar underneath shows the level now installed.
  RefreshOpenHangar();
}

void UpgradeActionWindowCtrl::OnUpdateArmorUpgrade() { _RefreshStats(); }

void UpgradeActionWindowCtrl::OnClickBackButton() { Close(); }

}  // namespace Quorvel
