/*
 * Checks how the item catalogue is built from one JSON document and from the upgrade tables that
 * follow it. Small helpers assemble a minimal document in memory; a test changes it, turns it into
 * text and hands it to a fresh catalogue, then inspects the lookups or the captured log. The first
 * tests cover order, duplicates and defaults, the middle ones refused documents and the place
 * named in the error, and the last ones stepwise loading from files in a temporary folder. Log
 * capture has to start before the load, since the errors are counted afterwards.
 */
#include "data/Items.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataTestAccess.h"
#include "engine/serial/Assets.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quorvel {
namespace {

// The order matters to the tests: the fourth index, counted from 0, is UPGRADABLE_TYPES, which one
// test erases by position, and SCENE_ITEMS coming first puts its items at the head of the generic
// list. GAME_CONFIGS is left out on purpose of the tests that add it, so the document loads
// without it.
constexpr const char* kNamedGroups[] = {"SCENE_ITEMS", "BULLET_OR_MISSILE_ITEMS", "AIRPLANES",
                                        "PLANE_PARTS_DAMAGEABLE", "UPGRADABLE_TYPES", "RESOURCE_ITEMS",
                                        "SHOP_ITEMS", "MARKET", "ABILITIES", "ACHIEVEMENTS", "BOOSTERS"};

Json Group(Json items = Json::array(), Json subgroups = Json::array()) {
  return Json{{"subgroups", std::move(subgroups)}, {"items", std::move(items)}};
}

// Wraps a body in an object with a single key, the shape in which the document names a group:
// {"AIRPLANES": {...}}.
Json Entry(const char* name, Json body) { return Json{{name, std::move(body)}}; }

// Writes id and name before data; the test that searches the text for an item's opening brace
// leans on this order.
Json Item(int id, const char* name, Json data = Json::object()) {
  return Json{{"id", id}, {"name", name}, {"data", std::move(data)}};
}

// A document with every named group present and empty, directly below ROOT.
struct Doc {
  Json root = Json{{"groups", Json::array({Json{{"ROOT", Group()}}})}};

  Doc() {
    for (const char* name : kNamedGroups) subgroups().push_back(Entry(name, Group()));
  }
  Json& subgroups() { return root["groups"][0]["ROOT"]["subgroups"]; }
  // Looks only at the groups directly below ROOT, so a nested one such as SPECIALS is not found
  // here. An unknown name is appended as a new empty group. The returned reference points into the
  // array and must not be kept across a call that may append another group.
  Json& group(const char* name) {
    for (Json& entry : subgroups()) {
      if (entry.contains(name)) return entry[name];
    }
    subgroups().push_back(Entry(name, Group()));
    return subgroups().back()[name];
  }
  // Returns the document itself so that calls can be chained.
  Doc& Add(const char* groupName, Json item) {
    group(groupName)["items"].push_back(std::move(item));
    return *this;
  }
  // Indented output spreads an item over several lines, which makes the line number in an error
  // worth checking.
  std::string Text() const { return root.dump(2); }
};

TEST(Items, EmptyNamedGroupGivesAnEmptyListAndLoads) {
  Items items;
  ASSERT_TRUE(items.ApplyConfigText(Doc().Text(), "appconfig.txt"));
  EXPECT_TRUE(items.IsLoaded());
  EXPECT_TRUE(items.GetAllUpgradableTypes().empty());
  EXPECT_EQ(Items::instance, &items);
}

// Builds the document in a different order from the one expected back: SPECIAL is put in before
// SECOND, yet is listed after it because it sits in a subgroup.
TEST(Items, PopulationOrderAndGroupLookups) {
  Doc doc;
  doc.Add("AIRPLANES", Item(88, "FIRST", {{"C", {{"uw", 1}}}}));
  doc.group("AIRPLANES")["subgroups"].push_back(
      Entry("SPECIALS", Group(Json::array({Item(173, "SPECIAL", {{"C", {{"uw", 2}}}})}))));
  doc.Add("AIRPLANES", Item(134, "SECOND", {{"C", {{"uw", 2}}}}));
  doc.Add("SCENE_ITEMS", Item(55, "SOLDIER", {{"C", {{"h", 8}}}}));
  doc.Add("SCENE_ITEMS", Item(55, "SOLDIER_AGAIN", {{"C", {{"h", 99}}}}));
  // GAME_CONFIGS does not exist yet, so this appends it after the named groups; its items
  // therefore end the generic list.
  doc.Add("GAME_CONFIGS", Item(1, "MISSIONS_COUNT", {{"C", {{"v", 12}}}}));
  doc.group("GAME_CONFIGS")["subgroups"].push_back(
      Entry("MORE", Group(Json::array({Item(2, "RATE_APP_REWARD", {{"C", {{"v", 200}}}})}))));

  Items items;
  testing_support::LogCapture log;
  // A repeated id is reported but does not fail the load.
  ASSERT_TRUE(items.ApplyConfigText(doc.Text(), "appconfig.txt"));
  // A second record with an id is named, and the first one counts.
  ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
  EXPECT_NE(log.errors[0].find("SOLDIER_AGAIN: the id 55 is used twice in group \"SCENE_ITEMS\""), std::string::npos)
      << log.errors[0];

  // A subgroup's items come after the group's own items.
  const auto& planes = items.GetAllAirplaneItemsData();
  ASSERT_EQ(planes.size(), 3u);
  EXPECT_EQ(planes[0].itemId, 88);
  EXPECT_EQ(planes[1].itemId, 134);
  EXPECT_EQ(planes[2].itemId, 173);
  // Both 134 and 173 unlock in week 2; the earlier one in the list is returned. No airplane has
  // week 5, which gives -1.
  EXPECT_EQ(items.GetDefaultAirplaneFromWeek(2), 134);
  EXPECT_EQ(items.GetDefaultAirplaneFromWeek(5), -1);

  // Two items with one id: the first wins.
  ASSERT_NE(items.GetSceneItemById(55), nullptr);
  EXPECT_EQ(items.GetSceneItemById(55)->healthPoints, 8);
  EXPECT_EQ(items.GetSceneItemById(56), nullptr);

  // By-name lookups see only the group's own items.
  EXPECT_EQ(items.GetMissionsCount(), 12);
  EXPECT_EQ(items.GetItemByName("GAME_CONFIGS", "RATE_APP_REWARD"), nullptr);
  ASSERT_NE(items.GetItemByName("MORE", "RATE_APP_REWARD"), nullptr);
  // Two and not three: the airplane in SPECIALS is left out.
  EXPECT_EQ(items.GetItemsByGroup("AIRPLANES").size(), 2u);
  EXPECT_EQ(items.groupsDictionary().at("AIRPLANES"), (std::vector<std::string>{"SPECIALS"}));

  // The generic list is depth first, in document order.
  std::vector<std::string> names;
  // Unlike the lookup by id, this list keeps both records with id 55.
  for (const auto& item : items.GetAllItems()) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SOLDIER", "SOLDIER_AGAIN", "FIRST", "SECOND", "SPECIAL",
                                             "MISSIONS_COUNT", "RATE_APP_REWARD"}));
  EXPECT_EQ(items.GetAllItems()[0].parentGroup, "SCENE_ITEMS");
}

TEST(Items, MissionsCountDefaultsTo39) {
  // Three ways for the value to be absent: no C at all, a C without v, and a v that is null. A
  // value that is present but wrong, such as 0 or a word, stops the load instead.
  for (Json data : {Json::object(), Json{{"C", Json::object()}}, Json{{"C", {{"v", nullptr}}}}}) {
    Doc doc;
    doc.Add("GAME_CONFIGS", Item(1, "MISSIONS_COUNT", data));
    Items items;
    ASSERT_TRUE(items.ApplyConfigText(doc.Text(), "appconfig.txt"));
    EXPECT_EQ(items.GetMissionsCount(), 39);
  }
  // The default also holds for a catalogue that was never loaded.
  Items empty;
  EXPECT_EQ(empty.GetMissionsCount(), 39);
}

TEST(Items, UpgradableItemLookups) {
  Items items;
  // Rows are put in through the friend struct, so no document or table is needed.
  ItemsTestAccess::AddUpgradableItem(items, 88, 102, 1, 0);
  ItemsTestAccess::AddUpgradableItem(items, 88, 102, 2, 40);
  ItemsTestAccess::AddUpgradableItem(items, 134, 102, 2, 90);
  ASSERT_NE(items.GetUpgradableItem(88, 102, 2), nullptr);
  EXPECT_EQ(items.GetUpgradableItem(88, 102, 2)->cost.cost, 40);
  EXPECT_EQ(items.GetUpgradableItem(88, 102, 3), nullptr);
  // The id is airplane, type and level written end to end: 134, 102 and 2 give 1341022.
  ASSERT_NE(items.GetUpgradableItemById(1341022), nullptr);
  EXPECT_EQ(items.GetUpgradableItemById(1341022)->linkedAirplane, 134);

  testing_support::LogCapture log;
  // By the same rule this id would be 175111100000, more than a 32-bit integer holds. The row is
  // refused with one error and the count stays at 3.
  ItemsTestAccess::AddUpgradableItem(items, 175, 111, 100000, 5);
  EXPECT_EQ(items.GetAllUpgradableItems().size(), 3u);
  EXPECT_EQ(log.errors.size(), 1u);
}

// The fault names the file, then the line and column where the faulty part starts.
TEST(Items, MalformedDocumentStopsWithFileLineAndColumn) {
  // The text in where must begin the error line, while message may stand anywhere in it.
  struct Case {
    const char* what;
    std::string text;
    const char* where;
    const char* message;
  };
  Doc noName;
  // Written by hand because Item() always adds a name.
  noName.Add("AIRPLANES", Json{{"id", 88}, {"data", Json::object()}});
  Doc missing;
  missing.subgroups().erase(missing.subgroups().begin() + 4);  // UPGRADABLE_TYPES
  Doc badAbility;
  badAbility.Add("ABILITIES", Item(91, "SPEED", {{"C", {{"ico", "x"}}}}));
  Doc negativeBooster;
  negativeBooster.Add("BOOSTERS", Item(159, "ROCKET", {{"C", {{"inc", -3}}}}));
  const Case cases[] = {
      {"syntax error", "{\n  \"groups\": [\n    {\"ROOT\": }\n  ]\n}", "appconfig.txt:3:14:", "syntax error"},
      {"no groups", "{\"other\": 1}", "appconfig.txt:1:1:", "\"groups\""},
      {"no ROOT", "{\"groups\": [\n {\"TOP\": {}}]}", "appconfig.txt:2:2:", "\"ROOT\""},
      {"no subgroups", "{\"groups\": [{\"ROOT\":\n  {\"items\": []}}]}", "appconfig.txt:2:3:", "\"subgroups\""},
      {"no items", "{\"groups\": [{\"ROOT\": {\"subgroups\": []}}]}", "appconfig.txt:1:22:", "\"items\""},
      {"item without id", "{\"groups\": [{\"ROOT\": {\"subgroups\": [], \"items\": [\n\n     {\"name\": \"X\"}]}}]}",
       "appconfig.txt:3:6:", "\"id\""},
      {"item without name", noName.Text(), "appconfig.txt:", "\"name\""},
      {"named group missing", missing.Text(), "appconfig.txt:", "\"UPGRADABLE_TYPES\" is missing"},
      {"ability without name", badAbility.Text(), "appconfig.txt:", "needs a name"},
      {"negative count", negativeBooster.Text(), "appconfig.txt:", "ROCKET.initialCount (C.inc): must be at least 0, not -3"},
      {"empty document", "", "appconfig.txt:1:1:", "unexpected end of input"},
      {"number out of range", "{\"groups\": [{\"ROOT\": {\"subgroups\": [], \"items\": [], \"x\": 1e400}}]}",
       "appconfig.txt:1:", "number overflow parsing '1e400'"},
      {"nesting too deep", std::string(600, '[') + std::string(600, ']'), "appconfig.txt:1:", "nesting is deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log;
    Items items;
    // A refused document must leave the catalogue unloaded with an empty airplane list, and must
    // log one error rather than a series.
    EXPECT_FALSE(items.ApplyConfigText(c.text, "appconfig.txt"));
    EXPECT_FALSE(items.IsLoaded());
    EXPECT_TRUE(items.GetAllAirplaneItemsData().empty());
    ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(log.errors[0].rfind(c.where, 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.message), std::string::npos) << log.errors[0];
  }
}

// Content that would hand out coins, or a number written as a word, stops the load; the line names
// the file and the item's place, the item and the field.
TEST(Items, ContentRulesCheckEveryNumberForKindAndRange) {
  struct Case {
    const char* what;
    const char* group;
    Json item;
    const char* message;
  };
  // The rows cover both ends of the range and the wrong kinds. For instance 1e12 exceeds the limit
  // of 1000000000 and is printed in full, and true is not accepted as a number.
  const Case cases[] = {
      {"negative airplane price", "AIRPLANES", Item(88, "Kestrel", {{"C", {{"c", {{"112", -100000}}}}}}),
       "Kestrel.cost (C.c): \"112\" must be at least 0, not -100000"},
      {"negative reward constant", "GAME_CONFIGS", Item(1, "MORE_GAMES_REWARD", {{"C", {{"v", -150000}}}}),
       "MORE_GAMES_REWARD (C.v): must be at least 0, not -150000"},
      {"missions count as a word", "GAME_CONFIGS", Item(2, "MISSIONS_COUNT", {{"C", {{"v", "thirty-nine"}}}}),
       "MISSIONS_COUNT (C.v): must be a number, not the text \"thirty-nine\""},
      {"missions count of 0", "GAME_CONFIGS", Item(2, "MISSIONS_COUNT", {{"C", {{"v", 0}}}}), "must be at least 1"},
      {"unlock week as a word", "AIRPLANES", Item(88, "Kestrel", {{"C", {{"uw", "two"}}}}),
       "Kestrel.unlockWeek (C.uw): must be a number"},
      {"shop reward too large", "SHOP_ITEMS", Item(150, "Bag", {{"C", {{"r", {{{"112", 1e12}}}}}}}),
       "Bag.rewards (C.r): \"112\" must be at most 1000000000, not 1000000000000"},
      {"kill reward as a truth value", "SCENE_ITEMS", Item(7, "Flak", {{"C", {{"rod", {{"112", true}}}}}}),
       "must be a number"},
      {"health as a list", "PLANE_PARTS_DAMAGEABLE", Item(125, "Engine", {{"C", {{"h", Json::array()}}}}),
       "Engine.health (C.h): must be a number, not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records go into a subgroup named SUB, so the check has to reach below the group's own items.
    Doc doc;
    // The constants are the group's own items; records may sit in subgroups.
    if (std::string_view(c.group) == "GAME_CONFIGS") doc.Add(c.group, c.item);
    else doc.group(c.group)["subgroups"].push_back(Entry("SUB", Group(Json::array({c.item}))));
    testing_support::LogCapture log;
    Items items;
    EXPECT_FALSE(items.ApplyConfigText(doc.Text(), "appconfig.txt"));
    ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
    EXPECT_EQ(log.errors[0].rfind("appconfig.txt:", 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find(c.message), std::string::npos) << log.errors[0];
  }
}

// The place of a fault is the line and column of its item, also deep in groups whose objects grew
// after the item was read (which moves their members).
TEST(Items, AFaultDeepInTheGroupsNamesItsLineAndColumn) {
  Doc doc;
  doc.group("AIRPLANES")["subgroups"].push_back(
      Entry("SUB", Group(Json::array({Item(88, "Kestrel", {{"C", {{"c", {{"112", -5}}}}}})}))));
  const std::string text = doc.Text();
  // Steps back from the name to the nearest opening brace. That is the item's own brace only while
  // name is written before data, whose value opens braces of its own.
  const std::size_t at = text.rfind("{", text.find("\"Kestrel\""));
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < at; ++i) text[i] == '\n' ? (++line, column = 1) : ++column;
  testing_support::LogCapture log;
  Items items;
  EXPECT_FALSE(items.ApplyConfigText(text, "appconfig.txt"));
  ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
  EXPECT_EQ(log.errors[0].rfind("appconfig.txt:" + std::to_string(line) + ":" + std::to_string(column) + ": Kestrel.cost", 0), 0u)
      << log.errors[0];
}

TEST(Items, GroupsThatContainThemselvesThroughSharedNamesAreMalformed) {
  // "A" holds "B" in one place and "B" holds "A" in another: the shared entries form a loop.
  Doc doc;
  // Neither branch is endless as written: here B is empty, and below it is A that is empty. The
  // loop arises only when entries with the same name are treated as one group, so the load must
  // notice it and fail.
  doc.group("SCENE_ITEMS")["subgroups"].push_back(Entry("A", Group(Json::array(), Json::array({Entry("B", Group())}))));
  doc.group("AIRPLANES")["subgroups"].push_back(Entry("B", Group(Json::array(), Json::array({Entry("A", Group())}))));
  testing_support::LogCapture log;
  Items items;
  EXPECT_FALSE(items.ApplyConfigText(doc.Text(), "appconfig.txt"));
  EXPECT_NE(log.AllErrors().find("inside itself"), std::string::npos) << log.AllErrors();
}

// The asset root is shared by the whole process, so it is saved and put back around each test.
// TearDown runs before the members are destroyed, so the root no longer points at the temporary
// folder when that goes away.
class ItemsFromAssetFolder : public testing::Test {
 protected:
  void SetUp() override {
    _previousRoot = engine::Assets::Root();
    engine::Assets::SetRoot(_dir.path().string());
  }
  void TearDown() override { engine::Assets::SetRoot(_previousRoot); }

  testing_support::TempDir _dir;
  std::string _previousRoot;
};

TEST_F(ItemsFromAssetFolder, StepsInvokeTheCallbackOnceAfterTheDocument) {
  Doc doc;
  doc.Add("UPGRADABLE_TYPES", Item(102, "ENGINE"));
  _dir.Write("appconfig.txt", doc.Text());
  // Two level rows for type 102 give the levelsCount of 2 expected below.
  _dir.Write("SKUpgradeConfigBase.csv", "TYPE,102\ncaption\n1,engine_1|Stock\n2,engine_2|Tuned\n");
  // The two airplane tables hold two rows and one row, which make the three upgradable items.
  _dir.Write("SK_UPGRADE_CONFIG - PLANE_1.csv", "AIRPLANE,88\nLEVEL,102\ncaption\n1,0\n2,40\n");
  _dir.Write("SK_UPGRADE_CONFIG - PLANE_2.csv", "AIRPLANE,134\nLEVEL,102\ncaption\n1,0\n");

  testing_support::LogCapture log;
  Items items;
  int calls = 0;
  items.LoadConfigs([&] {
    ++calls;
    // The continuation runs once the typed lists exist, before the tables.
    EXPECT_NE(Items::instance->GetUpgradeTypeItemById(102), nullptr);
    EXPECT_TRUE(Items::instance->GetAllUpgradableItems().empty());
  });
  EXPECT_EQ(calls, 0);  // nothing is read until the loader is driven
  // Counts only the calls that return true. There are thirteen steps, and the call that ends the
  // work returns false, hence 12.
  int polls = 0;
  while (items.PollLoad()) ++polls;
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(polls, 12);  // document, base table, then eleven airplane tables
  EXPECT_EQ(items.GetUpgradeTypeItemById(102)->levelsCount, 2);
  EXPECT_EQ(items.GetAllUpgradableItems().size(), 3u);
  // This line is logged even though tables were missing, so it does not mean the content is
  // complete; contentFaulty() tells that.
  EXPECT_NE(std::find(log.infos.begin(), log.infos.end(), "Items loaded"), log.infos.end());
  // The nine absent tables are each reported by name; the others were still read, and start-up
  // stops: airplanes without their upgrade levels are no game to go on with.
  EXPECT_EQ(log.errors.size(), 9u) << log.AllErrors();
  EXPECT_NE(log.AllErrors().find("SK_UPGRADE_CONFIG - PLANE_8.csv"), std::string::npos);
  // The total is nine, so this wording is part of those lines and not a tenth error.
  EXPECT_NE(log.AllErrors().find("the upgrade tables are incomplete"), std::string::npos);
  EXPECT_TRUE(items.contentFaulty());
}

TEST_F(ItemsFromAssetFolder, MissingOrMalformedDocumentNeverCallsBack) {
  // The null case must come first: both rounds share one folder, and the file written in the
  // second would still be there. The cast gives both list elements the same type, which the loop
  // needs.
  for (const char* text : {static_cast<const char*>(nullptr), "{\"groups\": []}"}) {
    if (text) _dir.Write("appconfig.txt", text);
    testing_support::LogCapture log;
    Items items;
    bool called = false;
    EXPECT_FALSE(items.LoadConfigsNow([&] { called = true; }));
    EXPECT_FALSE(called);
    ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
    // The error carries the full path in the asset folder, where the tests on plain text see only
    // the name they passed in.
    EXPECT_NE(log.errors[0].find((_dir / "appconfig.txt").string()), std::string::npos) << log.errors[0];
    EXPECT_TRUE(items.GetAllUpgradableItems().empty());
  }
}

}  // namespace
}  // namespace Quorvel
