// The content that ships in assets/: it must load cleanly and hang together.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/Items.h"
#include "engine/serial/Assets.h"
#include "support/LogCapture.h"

namespace Quorvel {
namespace {

using namespace Data;

// Loads the game's shipped content once for the whole suite, then checks it from several sides:
// ids resolve, records refer to records that exist, prices and levels follow the campaign's rules,
// and pictures and sounds are on disk. The suite set-up fills one shared catalogue, a success flag
// and the error text gathered while loading. The tests only read these, so they can run in any
// order. Most checks walk the catalogue; the last two tests also go to the assets directory
// themselves, one of them through the generator script.
class ShippedContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The asset root is shared by the whole test program, so it is put back after loading;
    // otherwise later suites would read and write in the shipped directory.
    const auto previous = engine::Assets::Root();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    // The capture has to exist before loading starts. It ends with this function, which is why its
    // text is copied into a static string below.
    testing_support::LogCapture log;
    items = new Items();
    // The result is stored, not asserted, so a failed load is reported by a test of its own while
    // the others still run on whatever was loaded.
    loaded = items->LoadConfigsNow();
    errors = log.AllErrors();
    engine::Assets::SetRoot(previous);
  }
  static void TearDownTestSuite() {
    delete items;
    items = nullptr;
  }

  // E is named by the caller and Lookup is deduced. The lookup takes the id as an int and returns
  // whether it was found. EXPECT, not ASSERT, lets one run list every id that is missing.
  template <class E, class Lookup>
  static void ExpectEveryIdResolves(Lookup lookup) {
    for (E value : EnumInfo<E>::values) {
      if (static_cast<int>(value) == -1) continue;  // NULL names no item
      EXPECT_TRUE(lookup(static_cast<int>(value))) << ToString(value) << " = " << static_cast<int>(value);
    }
  }

  static Items* items;
  static bool loaded;
  static std::string errors;
};

Items* ShippedContent::items = nullptr;
bool ShippedContent::loaded = false;
std::string ShippedContent::errors;

TEST_F(ShippedContent, LoadsWithoutAnyError) {
  EXPECT_TRUE(loaded);
  // Comparing with an empty string prints the collected messages on failure. It also catches
  // errors that were logged although loading returned true.
  EXPECT_EQ(errors, "");
}

TEST_F(ShippedContent, EveryNamedIdResolvesInItsFamily) {
  ExpectEveryIdResolves<AirplaneIDs>([](int id) { return items->GetAirplaneItemById(id) != nullptr; });
  ExpectEveryIdResolves<SceneItemIDs>([](int id) { return items->GetSceneItemById(id) != nullptr; });
  ExpectEveryIdResolves<BulletsOrMissileItemIDs>(
      [](int id) { return items->GetBulletOrMissileItemById(id) != nullptr; });
  ExpectEveryIdResolves<DamageablePartIDs>([](int id) { return items->GetDamageablePartItemById(id) != nullptr; });
  ExpectEveryIdResolves<AbilityIDs>([](int id) { return items->GetAbilityItemById(id) != nullptr; });
  ExpectEveryIdResolves<UpgradableTypeIDs>([](int id) { return items->GetUpgradeTypeItemById(id) != nullptr; });
  // Armour upgrade ids live in the same table as the general upgrade types, hence the same lookup
  // as the line above.
  ExpectEveryIdResolves<ArmorUpgradableIDs>([](int id) { return items->GetUpgradeTypeItemById(id) != nullptr; });
  ExpectEveryIdResolves<ResourceItemIDs>([](int id) { return items->GetResourceItemById(id) != nullptr; });
  ExpectEveryIdResolves<BoosterItemIDs>([](int id) { return items->GetBoosterItemById(id) != nullptr; });
  ExpectEveryIdResolves<ShopItemIDs>([](int id) { return items->GetShopItemById(id) != nullptr; });
  ExpectEveryIdResolves<ShopSetIDs>([](int id) { return items->GetMarketItem(id) != nullptr; });
  ExpectEveryIdResolves<AchievementIDs>([](int id) { return items->GetAchievementItemById(id) != nullptr; });

  // Ids are unique across the whole document, so no lookup can pick up an item of another family.
  std::set<int> ids;
  // insert().second is false for an id already in the set, so a duplicate fails at its second
  // appearance and its id is printed.
  for (const auto& item : items->GetAllItems()) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
  // An exact count: adding or removing a mission means changing this number too.
  EXPECT_EQ(items->GetMissionsCount(), 39);
}

TEST_F(ShippedContent, EveryAirplaneHasPricedLevelsForEveryType) {
  // Equal counts catch an airplane record that was added without an enum name, which lookups by
  // name cannot notice.
  ASSERT_EQ(items->GetAllAirplaneItemsData().size(), EnumInfo<AirplaneIDs>::values.size());
  for (const auto& plane : items->GetAllAirplaneItemsData()) {
    for (UpgradableTypeIDs type : EnumInfo<UpgradableTypeIDs>::values) {
      SCOPED_TRACE(std::to_string(plane.itemId) + " " + std::string(ToString(type)));
      // Levels are kept in catalogue order and never sorted, so the loop below also demands
      // ascending order: 1, 3, 2 fails at index 1, where level 2 is expected.
      std::vector<const UpgradableItemData*> levels;
      for (const auto& level : items->GetAllUpgradableItems()) {
        if (level.linkedAirplane == plane.itemId && level.upgradableType == static_cast<int>(type)) {
          levels.push_back(&level);
        }
      }
      // The lower bound also keeps the loop below from passing on an empty list. A failure here
      // ends the whole test, so later airplanes are not checked.
      ASSERT_GE(levels.size(), 5u);
      ASSERT_LE(levels.size(), 8u);
      for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->level, static_cast<int>(i) + 1);  // levels 1..n, no gaps
        EXPECT_EQ(levels[i]->cost.costType, static_cast<int>(ResourceItemIDs::COIN));
        if (i == 0) {
          EXPECT_EQ(levels[i]->cost.cost, 0);  // level 1 is free and always unlocked
        } else {
          // Strictly dearer: with level 1 at 0, level 2 must cost at least 1, and two levels at
          // the same price fail.
          EXPECT_GT(levels[i]->cost.cost, levels[i - 1]->cost.cost);
        }
      }
      // The base table describes every level the airplane can reach.
      const auto* record = items->GetUpgradeTypeItemById(static_cast<int>(type));
      ASSERT_NE(record, nullptr);
      // The base table may hold more levels than this airplane uses, for example 8 against 5, but
      // not fewer.
      EXPECT_GE(record->levelsCount, static_cast<int>(levels.size()));
      // Levels count from 1, so the list's size is also the number of the highest level. Only that
      // top level's picture and text are looked up.
      ASSERT_NE(record->GetThumb(static_cast<int>(levels.size())), nullptr);
      ASSERT_NE(record->GetDescription(static_cast<int>(levels.size())), nullptr);
    }
  }
}

// Engine, fuel tank armour, light materials and gears change only the stat bars: their level texts
// say by how much a bar moves from level 1 ("speed +2.5%"), and promise nothing the game lacks.
TEST_F(ShippedContent, StatOnlyUpgradeTextsSayWhatTheLevelDoes) {
  // Each ability id is paired with the word that must stand before its figure in the level text.
  const std::pair<int, const char*> abilities[] = {{91, "speed"}, {92, "armour"}, {93, "attack"}, {94, "weight"}};
  for (UpgradableTypeIDs type : {UpgradableTypeIDs::ENGINE, UpgradableTypeIDs::FUEL_TANK_ARMOR,
                                 UpgradableTypeIDs::LIGHT_WEIGHT_MATERIALS, UpgradableTypeIDs::GEARS}) {
    const auto* record = items->GetUpgradeTypeItemById(static_cast<int>(type));
    ASSERT_NE(record, nullptr);
    for (int level = 1; level <= record->levelsCount; ++level) {
      const std::string* text = record->GetDescription(level);
      ASSERT_NE(text, nullptr);
      SCOPED_TRACE(std::string(ToString(type)) + " level " + std::to_string(level) + ": " + *text);
      // Stands before the level 1 exit below, so a figure such as "1 000 hp" is refused in the
      // first level's text as well.
      EXPECT_EQ(text->find(" hp"), std::string::npos);
      if (level == 1) continue;
      bool said = false;
      for (const auto& [id, word] : abilities) {
        // The effect per level times the steps above level 1, in percent: 0.0125 at level 3 gives
        // 0.0125 * 2 * 100 = 2.5.
        const float change = record->GetAffectAbilityOnUpgrade(id) * static_cast<float>(level - 1) * 100;
        // An ability this type does not touch needs no mention. If all four are 0, nothing sets
        // the flag and the level fails.
        if (change == 0) continue;
        char figure[32];
        // The plus flag writes the sign for gains too, so 2.5 becomes "+2.5" and -5 becomes
        // "-5.0".
        std::snprintf(figure, sizeof figure, "%+.1f", change);
        std::string shown = figure;
        // Whole figures are written without a decimal: "-5.0" is cut to "-5", while "+2.5" stays.
        if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
        // One match is enough: a type that moves two bars passes when its text names either of
        // them correctly.
        said = said || text->find(std::string(word) + " " + shown + "%") != std::string::npos;
      }
      EXPECT_TRUE(said);
    }
  }
}

TEST_F(ShippedContent, CampaignShape) {
  // Airplanes 1 to 7 arrive in weeks 1 to 7, airplane 8 in week 8.
  const AirplaneIDs byWeek[] = {AirplaneIDs::AIRPLANE_1, AirplaneIDs::AIRPLANE_2, AirplaneIDs::AIRPLANE_3,
                                AirplaneIDs::AIRPLANE_4, AirplaneIDs::AIRPLANE_5, AirplaneIDs::AIRPLANE_6,
                                AirplaneIDs::AIRPLANE_7, AirplaneIDs::AIRPLANE_8};
  for (int week = 1; week <= 8; ++week) {
    EXPECT_EQ(items->GetDefaultAirplaneFromWeek(week), static_cast<int>(byWeek[week - 1])) << week;
  }
  // The three special airplanes are sold through offers that grant their own achievement.
  std::set<int> achievements;
  for (AirplaneIDs id : {AirplaneIDs::AIRPLANE_2S, AirplaneIDs::AIRPLANE_4S, AirplaneIDs::AIRPLANE_6S}) {
    const auto* plane = items->GetAirplaneItemById(static_cast<int>(id));
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->isPurchasable);
    // Special airplanes carry the id of their offer here; -1 marks an airplane without one, which
    // the price loop below relies on.
    const auto* offer = items->GetShopItemById(plane->linkedShopId);
    ASSERT_NE(offer, nullptr) << ToString(id);
    ASSERT_FALSE(offer->linkedAchievements.empty());
    EXPECT_EQ(offer->cost.costType, static_cast<int>(ResourceItemIDs::REAL_MONEY));
    // Only the first linked achievement is collected. The set drops repeats, so a size of 3 proves
    // that no two offers share it.
    achievements.insert(offer->linkedAchievements.front());
  }
  EXPECT_EQ(achievements.size(), 3u);
  EXPECT_TRUE(achievements.contains(static_cast<int>(AchievementIDs::UNLOCK_DOUGLAS_C_47)));
  // Campaign airplanes are bought with coins, dearer week by week; the first one is owned.
  int previous = -1;
  for (const auto& plane : items->GetAllAirplaneItemsData()) {
    if (plane.linkedShopId != -1) continue;
    EXPECT_EQ(plane.cost.costType, static_cast<int>(ResourceItemIDs::COIN));
    EXPECT_GT(plane.cost.cost, previous);
    previous = plane.cost.cost;
  }
}

TEST_F(ShippedContent, EveryReferenceResolves) {
  const auto resource = [](int id) { return items->GetResourceItemById(id) != nullptr; };
  for (const auto& offer : items->GetAllShopItems()) {
    SCOPED_TRACE(offer.itemId);
    EXPECT_TRUE(resource(offer.cost.costType));
    EXPECT_GT(offer.cost.cost, 0);
    EXPECT_TRUE(offer.templateName.has_value());
    for (const auto& [id, count] : offer.rewards) {
      EXPECT_TRUE(resource(id));
      EXPECT_GT(count, 0);
    }
    for (const auto& [id, count] : offer.rewardsBooster) {
      EXPECT_NE(items->GetBoosterItemById(id), nullptr);
      EXPECT_GT(count, 0);
    }
    for (int id : offer.linkedAchievements) EXPECT_NE(items->GetAchievementItemById(id), nullptr);
    // An offer must give at least one thing: resources, boosters or an achievement.
    EXPECT_FALSE(offer.rewards.empty() && offer.rewardsBooster.empty() && offer.linkedAchievements.empty());
  }
  // Prices by kind: coins and unlocks for real money, booster packs for a rewarded advertisement.
  const auto priceOf = [](int offer) { return items->GetShopItemById(offer)->cost.costType; };
  for (int offer : items->GetMarketItem(static_cast<int>(ShopSetIDs::COIN_LIST))->GetItems()) {
    EXPECT_EQ(priceOf(offer), static_cast<int>(ResourceItemIDs::REAL_MONEY));
  }
  for (int offer : items->GetMarketItem(static_cast<int>(ShopSetIDs::INFINITE_LIST))->GetItems()) {
    EXPECT_EQ(priceOf(offer), static_cast<int>(ResourceItemIDs::REAL_MONEY));
  }
  for (int offer : items->GetMarketItem(static_cast<int>(ShopSetIDs::BOOSTER_PACK_LIST))->GetItems()) {
    EXPECT_EQ(priceOf(offer), static_cast<int>(ResourceItemIDs::WATCH_AD));
  }
  const std::map<AchievementIDs, ShopItemIDs> unlocks = {
      {AchievementIDs::REMOVE_ADS, ShopItemIDs::REMOVE_ADS},
      {AchievementIDs::UNLOCK_OPERATION_OVERLOAD, ShopItemIDs::OPERATION_OVERLOAD}};
  for (const auto& [achievement, offer] : unlocks) {
    const auto& linked = items->GetShopItemById(static_cast<int>(offer))->linkedAchievements;
    // The achievement may stand anywhere in the offer's list, not just first.
    EXPECT_NE(std::find(linked.begin(), linked.end(), static_cast<int>(achievement)), linked.end());
  }
  // Market lists name existing offers at the positions 0..n-1, each once.
  for (const auto& list : items->GetAllMarketItems()) {
    SCOPED_TRACE(list.itemId);
    // Without this an empty list would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(list.items.empty());
    for (int offer : list.GetItems()) EXPECT_NE(items->GetShopItemById(offer), nullptr) << offer;
  }
  // Every achievement can be had from some offer.
  for (const auto& achievement : items->GetAllAchievementItems()) {
    bool granted = false;
    for (const auto& offer : items->GetAllShopItems()) {
      granted |= std::find(offer.linkedAchievements.begin(), offer.linkedAchievements.end(), achievement.itemId) !=
                 offer.linkedAchievements.end();
    }
    EXPECT_TRUE(granted) << achievement.itemId;
  }
  for (const auto& enemy : items->GetAllSceneItems()) {
    EXPECT_GT(enemy.healthPoints, 0) << enemy.itemId;
    EXPECT_GT(enemy.rewardOnDestroy, 0) << enemy.itemId;
  }
  for (const auto& projectile : items->GetAllBulletOrMissileItems()) {
    EXPECT_GT(projectile.hitPoints, 0) << projectile.itemId;
    EXPECT_LT(projectile.speed, 100) << projectile.itemId;  // the physics moves nothing faster
  }
}

// Image names select sprites of the sheets in assets/sprites, sound names files in assets/sounds.
TEST_F(ShippedContent, PicturesAndSoundsExist) {
  namespace fs = std::filesystem;
  const fs::path assets = SKYREND_ASSETS_DIR;
  std::set<std::string> sprites;
  for (const auto& entry : fs::directory_iterator(assets / "sprites")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, bad JSON gives a discarded value that is no object, so the next
    // line skips the file instead of the test throwing.
    const Json sheet = Json::parse(in, nullptr, false);
    if (!sheet.is_object() || !sheet.contains("sprites")) continue;
    // Names from all sheets go into one set, so a picture may come from any sheet.
    for (const auto& [name, _] : sheet["sprites"].items()) sprites.insert(name);
  }
  // Stops with one failure when no sheet was readable, rather than one for each picture.
  ASSERT_FALSE(sprites.empty());
  std::vector<std::string> pictures;
  for (const auto& r : items->GetAllSceneItems()) pictures.push_back(r.thumb);
  for (const auto& r : items->GetAllUpgradableTypes()) {
    pictures.push_back(r.thumb);
    // The per-level pictures are optional; a type without them is checked by its single picture
    // only.
    if (r.thumbs) pictures.insert(pictures.end(), r.thumbs->begin(), r.thumbs->end());
  }
  for (const auto& r : items->GetAllAbilityItems()) pictures.push_back(r.icon);
  for (const auto& r : items->GetAllBoosterItems()) pictures.push_back(r.thumb);
  for (const auto& r : items->GetAllShopItems()) pictures.push_back(r.thumb);
  for (const auto& r : items->GetAllResourceItems()) {
    // Real money is the one resource whose picture is not required to be a sprite.
    if (r.itemId != static_cast<int>(ResourceItemIDs::REAL_MONEY)) pictures.push_back(r.thumb);
  }
  for (const std::string& picture : pictures) EXPECT_TRUE(sprites.contains(picture)) << "no sprite " << picture;

  for (const auto& projectile : items->GetAllBulletOrMissileItems()) {
    for (const auto* sound : {&projectile.fireSound, &projectile.explosionSound}) {
      // ASSERT, because the next line reads the optional's value. In **sound the first star
      // follows the pointer and the second opens the optional.
      ASSERT_TRUE(sound->has_value()) << projectile.itemId;
      EXPECT_TRUE(fs::exists(assets / "sounds" / (**sound + ".wav"))) << "no sound " << **sound;
    }
  }
}

// The files are the generator's output: a hand edit would be lost at its next run.
TEST_F(ShippedContent, GeneratorReproducesTheFiles) {
  // A machine without python3 skips the test instead of failing it.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::filesystem::path assets = SKYREND_ASSETS_DIR;
  // The script is looked for in tools, beside the assets directory. SKYREND_ASSETS_DIR must not
  // end in a slash, or parent_path() would return the assets directory itself. Only standard
  // output is dropped, so the script's error messages still show.
  const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen_content.py").string() +
                              "\" --check --out \"" + assets.string() + "\" > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/gen_content.py";
}

}  // namespace
}  // namespace Quorvel
