/*
 * Computes ability values on demand from the item catalogue and the stored upgrade levels, and
 * keeps no results of its own. Missing catalogue data gives 0, while a missing upgrades controller
 * leaves an ability at its base value.
 */
#include "progression/AbilityController.h"

#include "data/Items.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

engine::Ref<AbilityController> AbilityController::instance;

void AbilityController::Start() { instance = engine::Ref<AbilityController>(this); }

void AbilityController::OnDestroy() {
  // Clears the reference only if it is still this object, so a successor that has taken over stays
  // registered.
  if (instance.get() == this) instance.reset();
}

float AbilityController::GetAbilityValue(int airplaneId, int abilityId) const {
  if (!Items::instance) return 0;
  const Data::AirplaneItemData* airplane = Items::instance->GetAirplaneItemById(airplaneId);
  if (!airplane) return 0;
  float value = airplane->GetDefaultAbilityValue(abilityId);
  UpgradesController* upgrades = UpgradesController::instance.get();
  for (const auto& type : Items::instance->GetAllUpgradableTypes()) {
    const float affect = type.GetAffectAbilityOnUpgrade(abilityId);
    // Types that do not touch this ability are passed over before their level is looked up.
    if (affect == 0) continue;
    int level = 1;
    if (upgrades) {
      // An armour piece keeps its own level under the ARMOR type.
      level = Data::IsArmorUpgradableID(type.itemId)
                  ? upgrades->GetUpgradeLevel(airplaneId, Data::UpgradableTypeIDs::ARMOR, type.itemId)
                  : upgrades->GetUpgradeLevel(airplaneId, static_cast<Data::UpgradableTypeIDs>(type.itemId), -1);
    }
    // Level 1 is the base and adds nothing: a base of 10 with an affect of 2 at level 4 gives 10 +
    // 2 * 3 = 16.
    value += affect * static_cast<float>(level - 1);
  }
  return value;
}

float AbilityController::GetUpgradedFuelValue(int airplaneId) const {
  UpgradesController* upgrades = UpgradesController::instance.get();
  if (!upgrades || !Items::instance) return 0;
  const int level = upgrades->GetUpgradeLevel(airplaneId, Data::UpgradableTypeIDs::AMOUNT_OF_FUEL, -1);
  const Data::UpgradableTypeData* fuel =
      Items::instance->GetUpgradeTypeItemById(static_cast<int>(Data::UpgradableTypeIDs::AMOUNT_OF_FUEL));
  const int levels = fuel ? fuel->levelsCount : 0;
  // A single level (or none) has nothing to grow toward: no bonus rather than a division by zero.
  if (levels < 2) return 0;
  // With five levels, level 3 gives 0.25 * 2 = 0.5.
  return (1.0f / static_cast<float>(levels - 1)) * static_cast<float>(level - 1);
}

}  // namespace Quorvel
