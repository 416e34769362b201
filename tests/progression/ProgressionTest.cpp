// Upgrade levels, unlocks, ownership and abilities over the shipped content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "progression/AbilityController.h"
#include "progression/ProgressionFixture.h"
#include "progression/UpgradesController.h"

using namespace Quorvel;
using Data::UpgradableTypeIDs;

namespace {

// Puts both controllers on one object, on top of the loaded items and the empty store of the base
// fixture. The engine owns the components, so a test that destroys one must not use its pointer
// afterwards.
class Progression : public missiontest::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    auto* host = engine::GameObject::Create("Managers");
    upgrades = host->AddComponent<UpgradesController>();
    abilities = host->AddComponent<AbilityController>();
    Frames(1);  // the ability controller takes its instance at its first frame
  }
  UpgradesController* upgrades = nullptr;
  AbilityController* abilities = nullptr;
};

// Does nothing by itself: the registration test compares addresses only, so two instances with the
// same upgrade id still count as different objects.
struct Plane : IUpgradableObject {
  void InitUpgradable() override {}
  void SetLevel(int) override {}
  std::string GetUpgradeID() override { return "x"; }
  void OnDestroy() override {}
};

TEST_F(Progression, FreshInstallIsLevelOneEverywhereAndLevelOneItemsAreUnlocked) {
  ASSERT_EQ(UpgradesController::instance.get(), upgrades);
  ASSERT_EQ(AbilityController::instance.get(), abilities);
  for (const auto& plane : items->GetAllAirplaneItemsData()) {
    for (auto type : Data::EnumInfo<UpgradableTypeIDs>::values) {
      // The last argument -1 asks for the level of the type as a whole instead of one piece of it.
      // With nothing stored the answer is 1, not 0.
      EXPECT_EQ(upgrades->GetUpgradeLevel(plane.itemId, type, -1), 1);
      auto levelOne = upgrades->GetUpgradableItemData(plane.itemId, type, 1);
      // Level-one records count as unlocked although no key was written for them, while level-two
      // records stay locked until they are bought.
      for (const auto* record : levelOne) EXPECT_TRUE(upgrades->IsUpgradeUnlocked(plane.itemId, record->itemId));
      for (const auto* record : upgrades->GetUpgradableItemData(plane.itemId, type, 2))
        EXPECT_FALSE(upgrades->IsUpgradeUnlocked(plane.itemId, record->itemId));
    }
    // At level 1 an upgrade has taken zero steps, so nothing is added and each ability equals the
    // airplane's own default.
    for (const auto& ability : items->GetAllAbilityItems())
      EXPECT_FLOAT_EQ(abilities->GetAbilityValue(plane.itemId, ability.itemId),
                      plane.GetDefaultAbilityValue(ability.itemId));
  }
  EXPECT_EQ(abilities->GetAbilityValue(12345, 91), 0.0f);  // no such airplane
  // The fallback -7 cannot be mistaken for a level or an unlock mark, so getting it back proves
  // that the key is absent. A fallback of 1 would hide a level written while reading.
  EXPECT_EQ(kv.GetInt("upgrade_unlocked_88_102", -7), -7);  // reading stores nothing
}

// Unlocking and raising the level are two independent writes under the same key prefix. Unlocking
// stores 1 under the record's item id, and raising stores the level, here 2, under the type id
// 102. A purchase needs both calls.
TEST_F(Progression, BuyingTheNextLevelFollowsTheWindowsCallingOrder) {
  const int plane = 88;
  const int current = upgrades->GetUpgradeLevel(plane, UpgradableTypeIDs::ENGINE);
  const auto* next = items->GetUpgradableItem(plane, static_cast<int>(UpgradableTypeIDs::ENGINE), current + 1);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(upgrades->IsUpgradeUnlocked(plane, next->itemId));
  upgrades->UnlockUpgrade(plane, next->itemId);
  upgrades->SetUpgradeLevel(plane, UpgradableTypeIDs::ENGINE, next->level, -1);
  EXPECT_TRUE(upgrades->IsUpgradeUnlocked(plane, next->itemId));
  // Leaving out the piece argument reads the same entry that was written with -1.
  EXPECT_EQ(upgrades->GetUpgradeLevel(plane, UpgradableTypeIDs::ENGINE), 2);
  EXPECT_EQ(kv.GetInt("upgrade_unlocked_88_102", 0), 2);
  EXPECT_EQ(kv.GetInt("upgrade_unlocked_88_" + std::to_string(next->itemId), 0), 1);
  // Not validated: a level beyond the table is kept, and the next lookup finds nothing.
  upgrades->SetUpgradeLevel(plane, UpgradableTypeIDs::ENGINE, 40);
  EXPECT_EQ(upgrades->GetUpgradeLevel(plane, UpgradableTypeIDs::ENGINE), 40);
  EXPECT_EQ(items->GetUpgradableItem(plane, 102, 41), nullptr);
  // Every level, in table order.
  auto all = upgrades->GetUpgradableItemData(plane, UpgradableTypeIDs::ENGINE, -1);
  // The loop below then proves the order without gaps: index 0 holds level 1, index 1 holds level
  // 2, and so on up to the maximum.
  ASSERT_EQ(static_cast<int>(all.size()), Utils::GetMaxUpgradeLevel(UpgradableTypeIDs::ENGINE, plane));
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->level, static_cast<int>(i) + 1);
}

// A piece adds its own id to the key of its type: airplane 88, type 108 and piece 126 give
// upgrade_unlocked_88_108_126, while the type itself uses upgrade_unlocked_88_108. Raising the
// piece to 4 leaves the type at 1, and raising the type to 2 leaves the piece at 4.
TEST_F(Progression, ArmourPiecesHaveTheirOwnKeysBesideTheArmourType) {
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::ARMOR, 4, 126);
  EXPECT_EQ(kv.GetInt("upgrade_unlocked_88_108_126", 0), 4);
  EXPECT_EQ(upgrades->GetUpgradeLevel(88, UpgradableTypeIDs::ARMOR, -1), 1);
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::ARMOR, 2, -1);
  EXPECT_EQ(kv.GetInt("upgrade_unlocked_88_108", 0), 2);
  EXPECT_EQ(upgrades->GetUpgradeLevel(88, UpgradableTypeIDs::ARMOR, 126), 4);
}

TEST_F(Progression, OwnershipByWeekFlagOrTheOffersAchievement) {
  EXPECT_TRUE(upgrades->IsAirplanePurchased(88));  // week 1, no offer
  EXPECT_FALSE(upgrades->IsAirplanePurchased(134));
  upgrades->SetAirplanePurchased(134);
  EXPECT_EQ(kv.GetInt("airplane_purchased134", 0), 1);
  EXPECT_TRUE(upgrades->IsAirplanePurchased(134));
  // 173 is sold by offer 146, whose first achievement is 149: the flag plays no part.
  upgrades->SetAirplanePurchased(173);
  // The flag was written just before, yet the airplane is not owned, because an airplane sold by
  // an offer is judged by the achievement.
  EXPECT_FALSE(upgrades->IsAirplanePurchased(173));
  // Clearing the flag first makes sure that the achievement alone turns the answer to true.
  kv.SetInt("airplane_purchased173", 0);
  store->SetAchievement(149);
  EXPECT_TRUE(upgrades->IsAirplanePurchased(173));
}

TEST_F(Progression, MaxLevelCountsTheAirplanesTableAndZeroForAnEmptyType) {
  for (const auto& plane : items->GetAllAirplaneItemsData()) {
    const int engineLevels = Utils::GetMaxUpgradeLevel(UpgradableTypeIDs::ENGINE, plane.itemId);
    // Engine tables differ in length between airplanes, hence a range here and an exact count for
    // armour.
    EXPECT_GE(engineLevels, 5);
    EXPECT_LE(engineLevels, 8);
    EXPECT_EQ(Utils::GetMaxUpgradeLevel(UpgradableTypeIDs::ARMOR, plane.itemId), 8);
  }
  // No airplane has id 999. The result is 0 and not an error, so callers that divide by a maximum
  // or index up to it must expect zero.
  EXPECT_EQ(Utils::GetMaxUpgradeLevel(UpgradableTypeIDs::ENGINE, 999), 0);
}

// A second registration of the same pointer is ignored, and so is removing one that was not
// registered. That is why a single removal of a is enough to leave b alone in the list.
TEST_F(Progression, RegistrationKeepsEachObjectOnce) {
  Plane a, b;
  upgrades->RegisterUpgradableObject(&a);
  upgrades->RegisterUpgradableObject(&a);
  upgrades->DeregisterUpgradableObject(&b);
  ASSERT_EQ(upgrades->upgradableObjects().size(), 1u);
  upgrades->RegisterUpgradableObject(&b);
  upgrades->DeregisterUpgradableObject(&a);
  ASSERT_EQ(upgrades->upgradableObjects().size(), 1u);
  EXPECT_EQ(upgrades->upgradableObjects()[0], &b);
}

TEST_F(Progression, UpgradeLevelsAddTheirPerLevelAmounts) {
  const int plane = 88;
  const int armor = static_cast<int>(Data::AbilityIDs::ARMOR);
  // Read before any level changes, so that the checks measure the increase and do not depend on
  // the default value in the content.
  const float base = abilities->GetAbilityValue(plane, armor);
  // Belly plate 126 at level 4 adds its per-level amount three times, whatever the ARMOR type says.
  const float perLevel = items->GetUpgradeTypeItemById(126)->GetAffectAbilityOnUpgrade(armor);
  // With an amount of zero the next check would pass even if the upgrade were ignored.
  ASSERT_GT(perLevel, 0);
  upgrades->SetUpgradeLevel(plane, UpgradableTypeIDs::ARMOR, 4, 126);
  EXPECT_NEAR(abilities->GetAbilityValue(plane, armor), base + 3 * perLevel, 1e-6);
  // One upgrade may raise several abilities: fuel raises fuel and weight.
  const int fuel = static_cast<int>(Data::AbilityIDs::FUEL), weight = static_cast<int>(Data::AbilityIDs::WEIGHT);
  const auto* fuelType = items->GetUpgradeTypeItemById(103);
  const float fuelBase = abilities->GetAbilityValue(plane, fuel), weightBase = abilities->GetAbilityValue(plane, weight);
  upgrades->SetUpgradeLevel(plane, UpgradableTypeIDs::AMOUNT_OF_FUEL, 3);
  // The amount is added once for each level above the first, so level 3 adds it twice. The same
  // two steps are applied to the weight below with the amount that the fuel type lists for weight.
  EXPECT_NEAR(abilities->GetAbilityValue(plane, fuel), fuelBase + 2 * fuelType->GetAffectAbilityOnUpgrade(fuel), 1e-6);
  EXPECT_NEAR(abilities->GetAbilityValue(plane, weight), weightBase + 2 * fuelType->GetAffectAbilityOnUpgrade(weight),
              1e-6);
}

TEST_F(Progression, FuelBonusGrowsFromZeroToOneOverTheFuelLevels) {
  const int levels = items->GetUpgradeTypeItemById(103)->levelsCount;
  // The bonus divides by the number of levels minus one, so at least two levels are needed for the
  // fractions below to exist.
  ASSERT_GE(levels, 2);
  EXPECT_EQ(abilities->GetUpgradedFuelValue(88), 0.0f);
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::AMOUNT_OF_FUEL, 3);
  // Steps taken over steps available: with 5 levels, level 3 would give 2 / 4 = 0.5, and the last
  // level gives 1.
  EXPECT_FLOAT_EQ(abilities->GetUpgradedFuelValue(88), 2.0f / static_cast<float>(levels - 1));
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::AMOUNT_OF_FUEL, levels);
  EXPECT_FLOAT_EQ(abilities->GetUpgradedFuelValue(88), 1.0f);
  // Without the upgrade controller there is no bonus.
  engine::Destroy(upgrades);
  // The removal is given a frame to take effect before the ability controller is asked again. From
  // here on the upgrades pointer must not be used.
  Frames(1);
  EXPECT_EQ(abilities->GetUpgradedFuelValue(88), 0.0f);
}

// Builds its own small content, because the number of fuel levels has to be chosen here and not
// taken from the shipped tables.
TEST(ProgressionSmallTables, FuelBonusOfFiveLevelsAndOfASingleLevel) {
  engine::Engine engine;
  // Declared before the store that works on it, so it is destroyed after the store.
  engine::MemoryKeyValueStore kv;
  LocalStore store(kv);
  Items items;
  // Every named group must be there; only the fuel type has content.
  Json groups = Json::array();
  for (const char* name : {"SCENE_ITEMS", "BULLET_OR_MISSILE_ITEMS", "AIRPLANES", "PLANE_PARTS_DAMAGEABLE",
                           "RESOURCE_ITEMS", "SHOP_ITEMS", "MARKET", "ABILITIES", "ACHIEVEMENTS", "BOOSTERS"})
    groups.push_back(Json{{name, Json{{"subgroups", Json::array()}, {"items", Json::array()}}}});
  groups.push_back(Json{{"UPGRADABLE_TYPES",
                         Json{{"subgroups", Json::array()},
                              {"items", Json::array({Json{{"id", 103}, {"name", "AMOUNT_OF_FUEL"},
                                                          {"data", Json{{"C", Json::object()}}}}})}}}});
  const std::string doc =
      Json{{"groups", Json::array({Json{{"ROOT", Json{{"subgroups", groups}, {"items", Json::array()}}}}})}}.dump();
  ASSERT_TRUE(items.ApplyConfigText(doc, "appconfig.txt"));
  auto* host = engine::GameObject::Create("Managers");
  auto* upgrades = host->AddComponent<UpgradesController>();
  // A plain local object without a game object or a first frame is enough, since the fuel value is
  // asked of it directly and not through its instance.
  AbilityController abilities;
  // Produces a table with one row per level: base(2) gives the type row, the heading row, then
  // "1,t|d" and "2,t|d". The number of level rows becomes levelsCount.
  auto base = [](int levels) {
    std::string text = "UPGRADE TYPE,103\nLEVEL,Fuel\n";
    for (int l = 1; l <= levels; ++l) text += std::to_string(l) + ",t|d\n";
    return text;
  };
  items.ApplySKUpgradeConfigBase(base(5), "SKUpgradeConfigBase.csv");
  ASSERT_EQ(items.GetUpgradeTypeItemById(103)->levelsCount, 5);
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::AMOUNT_OF_FUEL, 3);
  // Two steps out of four: (3 - 1) / (5 - 1) = 0.5.
  EXPECT_FLOAT_EQ(abilities.GetUpgradedFuelValue(88), 0.5f);
  upgrades->SetUpgradeLevel(88, UpgradableTypeIDs::AMOUNT_OF_FUEL, 5);
  EXPECT_FLOAT_EQ(abilities.GetUpgradedFuelValue(88), 1.0f);
  // A single level has nothing to grow toward: no bonus instead of a division by zero.
  ASSERT_TRUE(items.ApplyConfigText(doc, "appconfig.txt"));  // the base table adds to what is there
  items.ApplySKUpgradeConfigBase(base(1), "SKUpgradeConfigBase.csv");
  ASSERT_EQ(items.GetUpgradeTypeItemById(103)->levelsCount, 1);
  // The stored fuel level is still 5 from above, so the 0 comes from the level count of the type
  // and not from an upgrade that was not bought.
  EXPECT_EQ(abilities.GetUpgradedFuelValue(88), 0.0f);
}

}  // namespace
