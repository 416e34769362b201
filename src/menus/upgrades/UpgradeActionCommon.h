#pragma once
// Small lookups shared by the upgrade windows: levels, records, prices and the four stat bars.
#include <string>

#include "data/Data.h"
#include "data/Enums.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel::upgrade_actions {

int AirplaneInUse();
// The stored level of `type` (of armour part `part` when not -1) for `airplane`; 1 without the
// upgrades controller.
int CurrentLevel(int airplane, Data::UpgradableTypeIDs type, int part = -1);
// The record of `level` of `type` for `airplane`, first in catalogue order, or nullptr.
const Data::UpgradableItemData* LevelRecord(int airplane, Data::UpgradableTypeIDs type, int level);
const Data::UpgradableTypeData* TypeRecord(Data::UpgradableTypeIDs type);
float AbilityValue(int airplane, Data::AbilityIDs ability);
// The sprite of the interface's list by name (none without the controller or the name).
std::shared_ptr<const engine::Sprite> NamedSprite(const std::string& name);

// Draws one stat bar: the ability's icon, `current` in front and `updated` behind.
void DrawStatBar(StatsPanelCtrl* bar, Data::AbilityIDs ability, float current, float updated);
// The abilities the four bars show, in the order Speed, Armor, Attack, Weight.
inline constexpr Data::AbilityIDs kStatAbilities[] = {Data::AbilityIDs::SPEED, Data::AbilityIDs::ARMOR,
                                                      Data::AbilityIDs::ATTACK, Data::AbilityIDs::WEIGHT};

void ShowCost(ResourceItemCtrl* item, int costType, int amount, bool available = true);

// The open upgrades window (the hangar) redraws, when there is one.
void RefreshOpenHangar();

// Titles are shown in capitals.
std::string Upper(std::string s);
// Shows or hides an optional part of a window (a missing one is skipped).
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown);

}  // namespace Quorvel::upgrade_actions
