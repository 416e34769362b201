/*
 * Lookups and drawing helpers that let the upgrade windows skip their own null checks. Each lookup
 * asks a shared controller or the catalogue and falls back to a neutral value when that object is
 * absent; each drawing helper ignores a missing widget. The airplane id from the local store is
 * the usual key for the level, record and ability lookups.
 */
#include "menus/upgrades/UpgradeActionCommon.h"

#include <cctype>

#include "data/Items.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "progression/AbilityController.h"
#include "progression/UpgradesController.h"
#include "ui/UIController.h"

namespace Quorvel::upgrade_actions {

// Falls back to 0 without the local store.
int AirplaneInUse() { return LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0; }

int CurrentLevel(int airplane, Data::UpgradableTypeIDs type, int part) {
  return UpgradesController::instance ? UpgradesController::instance->GetUpgradeLevel(airplane, type, part) : 1;
}

const Data::UpgradableItemData* LevelRecord(int airplane, Data::UpgradableTypeIDs type, int level) {
  return Items::instance ? Items::instance->GetUpgradableItem(airplane, static_cast<int>(type), level) : nullptr;
}

const Data::UpgradableTypeData* TypeRecord(Data::UpgradableTypeIDs type) {
  return Items::instance ? Items::instance->GetUpgradeTypeItemById(static_cast<int>(type)) : nullptr;
}

float AbilityValue(int airplane, Data::AbilityIDs ability) {
  return AbilityController::instance ? AbilityController::instance->GetAbilityValue(airplane, static_cast<int>(ability))
                                     : 0.0f;
}

std::shared_ptr<const engine::Sprite> NamedSprite(const std::string& name) {
  return UIController::instance ? UIController::instance->GetSpriteByName(name) : nullptr;
}

// The values are drawn even when the catalogue has no record for the ability; only the icon is
// then left unset.
void DrawStatBar(StatsPanelCtrl* bar, Data::AbilityIDs ability, float current, float updated) {
  if (!bar) return;
  auto o = std::make_shared<StatsPanelOptions>();
  o->currentValue = current;
  o->updatedValue = updated;
  if (Items::instance)
    if (const auto* a = Items::instance->GetAbilityItemById(static_cast<int>(ability))) o->icon = a->icon;
  bar->Init(o);
}

void ShowCost(ResourceItemCtrl* item, int costType, int amount, bool available) {
  if (!item) return;
  ResourceItemOptions data;
  data.itemId = costType;
  data.count = amount;
  data.isAvailable = available;
  item->Init(data);
}

// Finds the hangar through the window manager's open windows, so a hangar that is not open is left
// alone.
void RefreshOpenHangar() {
  UIController* ui = UIController::instance.get();
  if (!ui || !ui->WindowManager) return;
  if (auto* hangar = ui->WindowManager->GetOpenWindow<UpgradesWindowCtrl>()) hangar->Refresh();
}

std::string Upper(std::string s) {
  // std::toupper is undefined for negative values other than EOF, which a plain char can hold,
  // hence the unsigned cast. The conversion goes byte by byte, so letters encoded in several bytes
  // are not capitalised as a unit.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

}  // namespace Quorvel::upgrade_actions
