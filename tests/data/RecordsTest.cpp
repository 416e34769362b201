/*
 * Feeds small JSON items to the records' SetData and checks the fields that come out. Item wraps a
 * data text in an object with an id and a name, and the records take their values from short keys
 * grouped in sections such as "A" and "C". Several tests read a second item into the same record,
 * so the later expectations also show which old values are replaced. Faults go to a ReadContext
 * when one is passed and to the log otherwise, where LogCapture counts them.
 */
#include "data/Data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/LogCapture.h"

namespace Quorvel {
namespace {

// The fixed "ITEM" is not the name a record reports: that comes from "n" inside the data. A typing
// error in dataJson throws from the parse, so it cannot pass for a SetData that returned false.
Json Item(int id, const char* dataJson) {
  return Json{{"id", id}, {"name", "ITEM"}, {"data", Json::parse(dataJson)}};
}

TEST(SceneItemData, AbsentKeysTakeTheirDefaults) {
  Data::SceneItemData enemy;
  ASSERT_TRUE(enemy.SetData(Item(55, "{}")));
  EXPECT_EQ(enemy.itemId, 55);
  EXPECT_EQ(enemy.fov, 10);
  EXPECT_EQ(enemy.rotationEffort, 0.1f);
  EXPECT_EQ(enemy.hitTime, -1);
  EXPECT_EQ(enemy.attackRange, 0);
  EXPECT_EQ(enemy.rewardOnDestroy, 0);
  EXPECT_EQ(enemy.name, "");
  EXPECT_FALSE(enemy.analyticsEventName.has_value());
  EXPECT_FALSE(enemy.excludeSplashAttack);
}

TEST(SceneItemData, ReadsSectionsSpacesAndReward) {
  Data::SceneItemData enemy;
  ASSERT_TRUE(enemy.SetData(Item(62, R"({
    "A": {"ar": 60.5, "fov": 75, "ht": 1.2, "re": 1.5, "hp": 3.9},
    "C": {"n": "Flak%gun", "dsc": "A%light%gun", "h": 30, "th": "enemy%icon", "rod": {"112": 2.8}, "esa": 1},
    "AN": {"aen": "KILL_FLAK"}})")));
  EXPECT_EQ(enemy.attackRange, 60.5f);
  EXPECT_EQ(enemy.fov, 75);
  // "hp" in section A is cut from 3.9 to 3; it is a separate value from "h" in section C, which
  // fills healthPoints below.
  EXPECT_EQ(enemy.hitPoints, 3);
  EXPECT_EQ(enemy.name, "Flak gun");
  EXPECT_EQ(enemy.description, "A light gun");
  EXPECT_EQ(enemy.thumb, "enemy%icon");  // not a spaced text
  EXPECT_EQ(enemy.healthPoints, 30);
  // The key 112 says which resource is paid, and the amount 2.8 is cut to 2.
  EXPECT_EQ(enemy.rewardOnDestroy, 2);
  EXPECT_TRUE(enemy.excludeSplashAttack);
  EXPECT_EQ(enemy.analyticsEventName, "KILL_FLAK");

  // A reward keyed by something that is not a resource id is not taken.
  ASSERT_TRUE(enemy.SetData(Item(62, R"({"C": {"rod": {"coins": 5}}})")));
  EXPECT_EQ(enemy.rewardOnDestroy, 0);
}

TEST(AirplaneItemData, ReferencesAndDefaults) {
  Data::AirplaneItemData plane;
  ASSERT_TRUE(plane.SetData(Item(88, R"({"C": {}})")));
  EXPECT_EQ(plane.linkedShopId, -1);
  EXPECT_EQ(plane.unlockWeek, -1);
  EXPECT_FALSE(plane.name.has_value());
  // A missing price is -1 for both type and amount, which differs from the price with an
  // unreadable key further down.
  EXPECT_EQ(plane.cost.costType, -1);
  EXPECT_EQ(plane.cost.cost, -1);
  EXPECT_EQ(plane.GetDefaultAbilityValue(91), 0);

  ASSERT_TRUE(plane.SetData(Item(173, R"({"C": {
    "n": "Douglas%C-47", "dab": [{"91": 0.14}, {"94": 0.5}], "c": {"113": 299.7},
    "uw": 2, "lsi": {"146": 0}, "ip": 1}})")));
  EXPECT_EQ(plane.name, "Douglas C-47");
  // The f suffix is needed: the double 0.14 is not equal to 0.14 rounded to single precision.
  EXPECT_EQ(plane.GetDefaultAbilityValue(91), 0.14f);
  EXPECT_EQ(plane.GetDefaultAbilityValue(94), 0.5f);
  EXPECT_EQ(plane.cost.costType, 113);
  EXPECT_EQ(plane.cost.cost, 299);
  EXPECT_EQ(plane.unlockWeek, 2);
  // Only the key of the reference counts: {"146": 0} links shop item 146, and the 0 is not used.
  EXPECT_EQ(plane.linkedShopId, 146);
  EXPECT_TRUE(plane.isPurchasable);

  // An empty name stays empty (not none); a price keyed by a word has type 0 and no amount.
  ASSERT_TRUE(plane.SetData(Item(88, R"({"C": {"n": "", "c": {"gold": 5}, "lsi": {"shop": 0}}})")));
  EXPECT_EQ(plane.name, "");
  EXPECT_EQ(plane.cost.costType, 0);
  EXPECT_EQ(plane.cost.cost, -1);
  // A word as key leaves the link at -1, where the same mistake in the price gives type 0.
  EXPECT_EQ(plane.linkedShopId, -1);
}

TEST(ShopItemData, RewardsBoostersAchievementsAndPrice) {
  testing_support::LogCapture log;
  Data::ShopItemData offer;
  ASSERT_TRUE(offer.SetData(Item(150, R"({"C": {
    "dsc": "10%000%coins", "r": [{"112": 10000}, {"gems": 5}],
    "rb": [{"159": 3}, {"x": 2}], "la": [{"155": "ignored"}, {"156": 0}], "c": {"113": 399}}})")));
  // The "gems" entry is dropped without a report; the single error counted below belongs to the
  // booster key "x".
  ASSERT_EQ(offer.rewards.size(), 1u);
  EXPECT_EQ(*offer.rewards.Find(112), 10000);
  // Booster keys go through the logging conversion: "x" becomes 0 and is reported.
  ASSERT_EQ(offer.rewardsBooster.size(), 2u);
  EXPECT_EQ(*offer.rewardsBooster.Find(159), 3);
  EXPECT_EQ(*offer.rewardsBooster.Find(0), 2);
  EXPECT_EQ(log.errors.size(), 1u);
  // Only the keys are taken, in list order, so neither the text "ignored" nor the 0 matters.
  EXPECT_EQ(offer.linkedAchievements, (std::vector<int>{155, 156}));
  EXPECT_EQ(offer.description, "10 000 coins");
  EXPECT_EQ(offer.cost.costType, 113);
  EXPECT_EQ(offer.discount, -1);
  EXPECT_FALSE(offer.templateName.has_value());
}

TEST(MarketItemData, GetItemsOrdersOffersByPosition) {
  Data::MarketItemData list;
  ASSERT_TRUE(list.SetData(Item(118, R"({"C": {"il": [{"116": 2}, {"114": 0}, {"115": 1}]}})")));
  // The value beside each offer is its position: 116 at 2, 114 at 0 and 115 at 1 come out as 114,
  // 115, 116.
  EXPECT_EQ(list.GetItems(), (std::vector<int>{114, 115, 116}));

  testing_support::LogCapture log;
  ASSERT_TRUE(list.SetData(Item(118, R"({"C": {"il": [{"114": 0}, {"115": 5}]}})")));
  // Two offers give two positions, 0 and 1. Offer 115 asks for 5, which is outside them, so
  // position 1 stays -1 and one error is logged.
  EXPECT_EQ(list.GetItems(), (std::vector<int>{114, -1}));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(UpgradableTypeData, PerLevelEntriesCountFromOne) {
  Data::UpgradableTypeData type;
  ASSERT_TRUE(type.SetData(Item(102, R"({"C": {"n": "Engine", "aaou": [{"91": 0.025}]}})")));
  EXPECT_EQ(type.levelsCount, 0);
  EXPECT_EQ(type.GetThumb(1), nullptr);
  // Levels come from AddData and not from the JSON: the first call describes level 1, the second
  // level 2.
  type.AddData("engine_1", "Stock");
  type.AddData("engine_2", "Tuned");
  EXPECT_EQ(type.levelsCount, 2);
  ASSERT_NE(type.GetThumb(2), nullptr);
  EXPECT_EQ(*type.GetThumb(2), "engine_2");
  EXPECT_EQ(*type.GetDescription(1), "Stock");
  // Valid levels run from 1 to levelsCount; 3 and 0 lie just outside and give null, not a
  // neighbour's picture.
  EXPECT_EQ(type.GetThumb(3), nullptr);
  EXPECT_EQ(type.GetThumb(0), nullptr);
  EXPECT_EQ(type.GetAffectAbilityOnUpgrade(91), 0.025f);
  EXPECT_EQ(type.GetAffectAbilityOnUpgrade(92), 0);
}

TEST(UpgradableItemData, IdJoinsTheNumbers) {
  Data::UpgradableItemData level;
  ASSERT_TRUE(level.SetData(88, 102, 3, 500));
  // The texts "88", "102" and "3" are joined to "881023" and read back as one number.
  EXPECT_EQ(level.itemId, 881023);
  EXPECT_EQ(level.cost.costType, 112);
  EXPECT_EQ(level.cost.cost, 500);
  EXPECT_EQ(level.linkedAirplane, 88);
  EXPECT_EQ(level.level, 3);

  Data::UpgradableItemData tooLong;
  EXPECT_FALSE(tooLong.SetData(175, 111, 100000, 5));  // "175111100000" does not fit an int
  // When the joined id is refused, the level passed in is not kept either.
  EXPECT_EQ(tooLong.level, 0);
}

TEST(Records, BoosterKeyResourceAndAchievement) {
  Data::BoosterItemData booster;
  ASSERT_TRUE(booster.SetData(Item(159, R"({"C": {"n": "Rocket%engine", "inc": 2, "dur": 6.5}})")));
  EXPECT_EQ(booster.GetKey(), "booster_159");
  EXPECT_EQ(booster.name, "Rocket engine");
  EXPECT_EQ(booster.initialCount, 2);
  EXPECT_EQ(booster.duration, 6.5f);

  Data::AchievementItemData achievement;
  ASSERT_TRUE(achievement.SetData(Item(149, R"({"C": {"n": "Douglas%C-47"}})")));
  EXPECT_EQ(achievement.name, "Douglas%C-47");  // not a spaced text

  Data::PlanePartDamageableData part;
  ASSERT_TRUE(part.SetData(Item(71, R"({"C": {"n": "Propeller", "h": 10, "lut": {"109": 0}}})")));
  EXPECT_EQ(part.health, 10);
  EXPECT_EQ(part.linkedUpgradableItemId, 109);
}

TEST(Records, MalformedValuesStopTheRead) {
  // One malformed item: read runs a record's SetData on it, and message is a fragment that the
  // resulting fault must contain.
  struct Case {
    const char* what;
    std::function<bool(const Json&, ReadContext&)> read;
    const char* data;
    const char* message;
  };
  // Each call reads into a fresh temporary record, so no case depends on what an earlier one left
  // behind.
  const auto airplane = [](const Json& item, ReadContext& ctx) { return Data::AirplaneItemData().SetData(item, &ctx); };
  const auto ability = [](const Json& item, ReadContext& ctx) { return Data::AbilityItemData().SetData(item, &ctx); };
  const auto shop = [](const Json& item, ReadContext& ctx) { return Data::ShopItemData().SetData(item, &ctx); };
  const auto type = [](const Json& item, ReadContext& ctx) { return Data::UpgradableTypeData().SetData(item, &ctx); };
  const Case cases[] = {
      {"ability without a name", ability, R"({"C": {"ico": "x"}})", "needs a name"},
      {"repeated ability in dab", airplane, R"({"C": {"dab": [{"91": 1}, {"91": 2}]}})", "appears twice"},
      {"repeated ability in aaou", type, R"({"C": {"aaou": [{"92": 1}, {"92": 2}]}})", "appears twice"},
      {"reference without a key", airplane, R"({"C": {"c": {}}})", "needs a key"},
      {"reference that is not an object", airplane, R"({"C": {"lsi": 146}})", "must be an object"},
      {"list entry without a key", shop, R"({"C": {"r": [{"112": 5}, {}]}})", "needs a key"},
      {"list that is not a list", shop, R"({"C": {"rb": {"159": 1}}})", "must be a list"},
      {"reference value that is not a number", shop, R"({"C": {"c": {"112": "ten"}}})", "must be a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new context per case keeps the fault of one case from satisfying the next.
    ReadContext ctx;
    EXPECT_FALSE(c.read(Item(1, c.data), ctx));
    EXPECT_NE(ctx.fault().find(c.message), std::string::npos) << ctx.fault();
  }
  // Without a context of its own, the fault is logged.
  testing_support::LogCapture log;
  EXPECT_FALSE(Data::AbilityItemData().SetData(Item(91, "{}")));
  EXPECT_EQ(log.errors.size(), 1u);
}

TEST(CostData, SetDataFromAReference) {
  Data::CostData cost;
  const Json coins = Json::parse(R"({"112": 500.9})");
  ASSERT_TRUE(cost.SetData(&coins));
  EXPECT_EQ(cost.costType, 112);
  EXPECT_EQ(cost.cost, 500);
  // A null reference is a missing price, not a fault: the read succeeds and the earlier 112 and
  // 500 go back to -1.
  ASSERT_TRUE(cost.SetData(nullptr));
  EXPECT_EQ(cost.costType, -1);
  EXPECT_EQ(cost.cost, -1);
}

}  // namespace
}  // namespace Quorvel
