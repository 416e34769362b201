/*
 * Exercises LocalStore over an in-memory key-value store, checking results both through its typed
 * accessors and in the raw keys beneath, so a test fails if either the value or its stored form
 * changes. Coin changes go on through CoinLedger, which applies a balance change and its extra
 * keys together or not at all. Booster counts also depend on the item configuration, and the
 * current week on a lookup the test plugs in. The store instance and the ledger's tracking hook
 * are static, so they reach beyond a single test. The last test checks the build's settings
 * instead.
 */
#include "foundation/LocalStore.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/Items.h"
#include "foundation/CoinLedger.h"
#include "foundation/Config.h"

namespace Quorvel {
namespace {

TEST(LocalStore, FirstLaunchSelectsAndStoresTheFirstAirplane) {
  // A missing key and a stored 0 both mean that no airplane is selected yet. In either case 88 is
  // chosen and is in the store by the time the id has been read.
  for (const std::optional<int> stored : {std::optional<int>(), std::optional<int>(0)}) {
    engine::MemoryKeyValueStore kv;
    if (stored) kv.SetInt("selected_airplane", *stored);
    LocalStore store(kv);
    EXPECT_EQ(LocalStore::instance, &store);
    EXPECT_EQ(store.selectedAirplane(), 88);
    EXPECT_EQ(kv.GetInt("selected_airplane", -1), 88);
  }
  engine::MemoryKeyValueStore kv;
  kv.SetInt("selected_airplane", 134);
  LocalStore store(kv);
  EXPECT_EQ(store.selectedAirplane(), 134);
  store.selectedAirplane(173);
  EXPECT_EQ(kv.GetInt("selected_airplane", -1), 173);
}

TEST(LocalStore, FlagsReadAbsentAsTheDefault) {
  struct Case {
    std::optional<int> stored;
    bool def;
    bool expected;
  };
  // Of the stored numbers tried, only 1 reads as true. 0 and 2 read as false even when the default
  // is true, while -1 behaves like an absent key and gives the default.
  const Case cases[] = {{{}, true, true}, {{}, false, false}, {0, true, false}, {1, false, true},
                        {2, true, false}, {-1, false, false}, {-1, true, true}};
  engine::MemoryKeyValueStore kv;
  LocalStore store(kv);
  for (const Case& c : cases) {
    if (c.stored) {
      store.SetData("is_music_on", *c.stored);
    } else {
      // The cases share one store, so an absent case has to remove the key or it would read the
      // number left by an earlier case.
      kv.DeleteKey("is_music_on");
    }
    EXPECT_EQ(store.GetDataBool("is_music_on", c.def), c.expected)
        << (c.stored ? std::to_string(*c.stored) : "absent") << " default " << c.def;
  }
  // Bools are kept as the integers 1 and 0, which is why the raw checks use GetInt.
  store.SetData("rated_app", true);
  EXPECT_EQ(kv.GetInt("rated_app", -1), 1);
  store.SetData("rated_app", false);
  EXPECT_EQ(kv.GetInt("rated_app", -1), 0);
  // A string literal converts to bool more readily than to a string class, so this also proves
  // that the text overload is chosen and not the flag one.
  store.SetData("text", "plain text");
  EXPECT_EQ(store.GetDataString("text", ""), "plain text");
  store.SetData("volume", 0.5f);
  EXPECT_EQ(store.GetDataFloat("volume", 1), 0.5f);
}

TEST(LocalStore, CoinsNeverGoBelowZeroAndNotifyDisplays) {
  engine::MemoryKeyValueStore kv;
  LocalStore store(kv);
  int notified = 0;
  std::vector<std::string> tracked;
  store.coinCountChanged = [&] { ++notified; };
  CoinLedger::track = [&](std::string_view e) { tracked.emplace_back(e); };
  EXPECT_EQ(store.GetCoinCount(), 0);
  store.SetCoinCount(30);
  store.AddCoinCount(-50);  // refused: the ledger never goes below zero
  EXPECT_EQ(store.GetCoinCount(), 30);
  // Only the change to 30 was announced; the refused one leaves both the balance and the displays
  // alone.
  EXPECT_EQ(notified, 1);
  // 30 - 31 would be -1, so the whole commit is refused. The airplane key stays absent, so a
  // purchase can't be recorded without being paid for.
  EXPECT_FALSE(CoinLedger::Commit(store, {-31, {{"airplane_purchased134", 1}}, "BUY"}));
  EXPECT_EQ(kv.GetInt("airplane_purchased134", -1), -1);
  // Spending exactly the balance is allowed: 30 - 30 leaves 0, and the purchase flag is written
  // with it.
  EXPECT_TRUE(CoinLedger::Commit(store, {-30, {{"airplane_purchased134", 1}}, "BUY"}));
  EXPECT_EQ(kv.GetInt("coin", -1), 0);
  EXPECT_EQ(kv.GetInt("airplane_purchased134", -1), 1);
  EXPECT_EQ(notified, 2);
  // One entry means that neither the refused purchase nor the plain coin changes were tracked.
  EXPECT_EQ(tracked, std::vector<std::string>{"BUY"});
  // The hook is static and its lambda refers to the local vector, so it must be cleared before the
  // test returns.
  CoinLedger::track = nullptr;
  store.SetCoinCount(INT_MAX - 5);
  // INT_MAX - 5 + 100 doesn't fit in an int; the balance stops at INT_MAX instead of wrapping to a
  // negative number.
  store.AddCoinCount(100);
  EXPECT_EQ(store.GetCoinCount(), INT_MAX);
}

TEST(LocalStore, AchievementsTooltipsAndBoosters) {
  // Must be loaded before the booster checks: the starting count of 2 comes from the "inc" of
  // record 159, and 160 is left without a record on purpose.
  Items items;
  ASSERT_TRUE(items.ApplyConfigText(R"({"groups": [{"ROOT": {"subgroups": [
      {"SCENE_ITEMS": {"subgroups": [], "items": []}}, {"BULLET_OR_MISSILE_ITEMS": {"subgroups": [], "items": []}},
      {"AIRPLANES": {"subgroups": [], "items": []}}, {"PLANE_PARTS_DAMAGEABLE": {"subgroups": [], "items": []}},
      {"UPGRADABLE_TYPES": {"subgroups": [], "items": []}}, {"RESOURCE_ITEMS": {"subgroups": [], "items": []}},
      {"SHOP_ITEMS": {"subgroups": [], "items": []}}, {"MARKET": {"subgroups": [], "items": []}},
      {"ABILITIES": {"subgroups": [], "items": []}}, {"ACHIEVEMENTS": {"subgroups": [], "items": []}},
      {"BOOSTERS": {"subgroups": [], "items": [{"id": 159, "name": "R", "data": {"C": {"inc": 2}}}]}}],
      "items": []}}]})",
                                    "appconfig.txt"));
  engine::MemoryKeyValueStore kv;
  LocalStore store(kv);

  EXPECT_FALSE(store.GetAchievement(156));
  store.SetAchievement(156);
  EXPECT_TRUE(store.GetAchievement(156));
  EXPECT_EQ(kv.GetInt("achievement_156", 0), 1);
  // As with the flags, a stored 2 doesn't count as achieved.
  kv.SetInt("achievement_155", 2);
  EXPECT_FALSE(store.GetAchievement(155));

  EXPECT_FALSE(store.IsTutorialTooltipPlayed("upgrade_fuel"));
  store.SetTutorialTooltipPlayed("upgrade_fuel");
  EXPECT_TRUE(store.IsTutorialTooltipPlayed("upgrade_fuel"));
  EXPECT_TRUE(kv.HasKey("played_tooltip_upgrade_fuel"));

  // A booster never stored counts its initialCount; one without a record is 0 and never written.
  EXPECT_EQ(store.GetBoosterCount(159), 2);
  // A stored 0 is a real count, so a used-up booster doesn't fall back to its initial 2.
  store.SetBoosterCount(159, 0);
  EXPECT_EQ(store.GetBoosterCount(159), 0);
  EXPECT_EQ(kv.GetInt("booster_159", -1), 0);
  store.SetBoosterCount(160, 5);
  EXPECT_FALSE(kv.HasKey("booster_160"));
  EXPECT_EQ(store.GetBoosterCount(160), 0);
}

TEST(LocalStore, CurrentWeekIsTheWeekOfTheNextMission) {
  engine::MemoryKeyValueStore kv;
  LocalStore store(kv);
  EXPECT_EQ(store.GetCurrentWeek(), 0);  // no mission list yet
  // The mission runtime's lookup: three missions a week, the last record past the end.
  store.missionWeek = [](int mission) { return (std::min(mission, 39) - 1) / 3 + 1; };
  // With no wins the next mission is 1: (1 - 1) / 3 + 1 = week 1.
  EXPECT_EQ(store.GetCurrentWeek(), 1);
  // 21 wins make mission 22 the next one: 21 / 3 + 1 = week 8.
  store.SetData("wins", 21);
  EXPECT_EQ(store.GetCurrentWeek(), 8);
  // Mission 40 lies past the list, so the lookup takes 39: 38 / 3 + 1 = week 13, in whole numbers.
  store.SetData("wins", 39);
  EXPECT_EQ(store.GetCurrentWeek(), 13);
  // A stored count past any campaign stays past it: "wins" + 1 never wraps around to mission 1.
  store.SetData("wins", 2147483647);
  EXPECT_EQ(store.GetWins(), LocalStore::kMaxWins);
  EXPECT_EQ(store.GetCurrentWeek(), 13);
  store.SetData("wins", -5);
  EXPECT_EQ(store.GetWins(), 0);
}

// These strings name data already saved on players' devices, so changing one would leave the old
// value unread. The missing underscore in "airplane_purchased134" is part of the key.
TEST(LocalStore, KeyTable) {
  EXPECT_EQ(StoreKeys::Achievement(149), "achievement_149");
  EXPECT_EQ(StoreKeys::Booster(160), "booster_160");
  EXPECT_EQ(StoreKeys::PlayedTooltip("shop"), "played_tooltip_shop");
  EXPECT_EQ(StoreKeys::UpgradeLevel(88, 108), "upgrade_unlocked_88_108");
  EXPECT_EQ(StoreKeys::ArmorPieceLevel(88, 126), "upgrade_unlocked_88_108_126");
  EXPECT_EQ(StoreKeys::UpgradeUnlocked(88, 881023), "upgrade_unlocked_88_881023");
  EXPECT_EQ(StoreKeys::AirplanePurchased(134), "airplane_purchased134");
  EXPECT_EQ(StoreKeys::LocalNotification(3), "ln_3");
  EXPECT_EQ(StoreKeys::COIN, "coin");
  EXPECT_EQ(StoreKeys::WINS, "wins");
  EXPECT_EQ(StoreKeys::IS_SOUND_EFFECTS_ON, "is_sound_effects_on");
  EXPECT_EQ(StoreKeys::MORE_GAMES_BUTTON_CLICK, "more_games_button_click");
}

TEST(Config, SettingsComeFromTheBuild) {
  // PRODUCTION unless the build chose otherwise.
  EXPECT_EQ(__Config::env, Data::FromString<Data::ENVIRONMENT>(SKYREND_ENV_DEFAULT));
  for (const std::string* link : {&__Config::instaLink, &__Config::fbLink, &__Config::ytLink,
                                  &__Config::ytTutorialLink, &__Config::appPromo1Link, &__Config::appLink,
                                  &__Config::storeLink, &__Config::privacyPolicyLink}) {
    // A link left empty opens nothing; one that is set is a web address.
    if (!link->empty()) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    }
  }
}

}  // namespace
}  // namespace Quorvel
