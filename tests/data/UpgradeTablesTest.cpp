#include <gtest/gtest.h>

#include "data/Items.h"
#include "support/LogCapture.h"
#include "support/UpgradeTypesCatalogue.h"

namespace Quorvel {
namespace {

// A catalogue whose only records are the upgrade types 102..113.
class UpgradeTables : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(items.ApplyConfigText(testing_support::UpgradeTypesCatalogue(), "appconfig.txt"));
  }

  std::vector<std::string> Thumbs(int type) const {
    const auto* record = items.GetUpgradeTypeItemById(type);
    return record->thumbs ? *record->thumbs : std::vector<std::string>{};
  }

  Items items;
};

TEST_F(UpgradeTables, BaseTableGivesEachTypeItsLevels) {
  testing_support::LogCapture log;
  items.ApplySKUpgradeConfigBase(
      "TYPE,102,label,103\r\n"
      "LEVEL,Engine,Fuel\r\n"
      "1,engine_1|Stock# 1 000 hp,fuel_1|Standard\r\n"
      "\n"  // an empty line counts for nothing
      "2,,fuel_2|Wing tanks\r\n"
      "3,engine_2|Tuned,fuel_3|Drop tank|extra\r\n"
      "4,engine_3,fuel_4|Twin\r\n",
      "SKUpgradeConfigBase.csv");
  // The header's label cell is skipped, so 103 owns the second column after 102.
  EXPECT_EQ(Thumbs(102), (std::vector<std::string>{"engine_1", "engine_2"}));
  EXPECT_EQ(Thumbs(103), (std::vector<std::string>{"fuel_1", "fuel_2", "fuel_3", "fuel_4"}));
  const auto* engine = items.GetUpgradeTypeItemById(102);
  EXPECT_EQ(engine->levelsCount, 2);
  EXPECT_EQ(*engine->GetDescription(1), "Stock, 1 000 hp");
  EXPECT_EQ(*items.GetUpgradeTypeItemById(103)->GetDescription(3), "Drop tank");
  EXPECT_EQ(*items.GetUpgradeTypeItemById(103)->GetDescription(4), "Twin");  // no carriage return kept
  // A cell without the bar is reported with its file and line and left out.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].rfind("SKUpgradeConfigBase.csv:7:", 0), 0u) << log.errors[0];
}

TEST_F(UpgradeTables, OnlyTheFirstTenTypeColumnsAreRead) {
  std::string header = "TYPE";
  std::string line = "1";
  for (int id = 102; id <= 113; ++id) {
    header += "," + std::to_string(id);
    line += ",p" + std::to_string(id) + "|d";
  }
  items.ApplySKUpgradeConfigBase(header + "\ncaption\n" + line + "\n", "base.csv");
  EXPECT_EQ(items.GetUpgradeTypeItemById(111)->levelsCount, 1);
  EXPECT_EQ(items.GetUpgradeTypeItemById(112)->levelsCount, 0);

  items.ApplySKUpgradeConfig("AIRPLANE,88\n" + header + "\ncaption\n" + "1,0,0,0,0,0,0,0,0,0,0,0,0\n", "plane.csv");
  EXPECT_EQ(items.GetAllUpgradableItems().size(), 10u);
}

TEST_F(UpgradeTables, AirplaneTablePricesEveryLevel) {
  const std::string table =
      "AIRPLANE,88,any label\n"
      "\n"
      "LEVEL,102,103\n"
      "\r\n"  // a carriage return alone is a line: the caption
      "1,0,0\n"
      "3,1500,\n"
      "4, 2000 ,\r\n";
  items.ApplySKUpgradeConfig(table, "SK_UPGRADE_CONFIG - PLANE_5.csv");  // the file name decides nothing
  EXPECT_FALSE(items.contentFaulty());
  const auto& all = items.GetAllUpgradableItems();
  ASSERT_EQ(all.size(), 4u);
  const auto* level3 = items.GetUpgradableItem(88, 102, 3);
  ASSERT_NE(level3, nullptr);
  EXPECT_EQ(level3->itemId, 881023);
  EXPECT_EQ(level3->cost.cost, 1500);
  EXPECT_EQ(level3->cost.costType, 112);
  EXPECT_EQ(items.GetUpgradableItem(88, 103, 3), nullptr);  // an empty cell: no such level
  ASSERT_NE(items.GetUpgradableItem(88, 102, 4), nullptr);
  EXPECT_EQ(items.GetUpgradableItem(88, 102, 4)->cost.cost, 2000);
  // File order, then line order, then column order.
  EXPECT_EQ(all[0].upgradableType, 102);
  EXPECT_EQ(all[1].upgradableType, 103);
  EXPECT_EQ(all[2].level, 3);
}

TEST_F(UpgradeTables, AirplaneTableWithoutAnIdGivesNothing) {
  testing_support::LogCapture log;
  items.ApplySKUpgradeConfig("AIRPLANE\nLEVEL,102\ncaption\n1,0\n", "plane.csv");
  items.ApplySKUpgradeConfig("AIRPLANE,eighty\nLEVEL,102\ncaption\n1,0\n", "plane.csv");
  items.ApplySKUpgradeConfig("", "empty.csv");
  EXPECT_TRUE(items.GetAllUpgradableItems().empty());
  // Each is a table that cannot be used: start-up stops.
  EXPECT_EQ(log.errors.size(), 3u) << log.AllErrors();
  EXPECT_NE(log.AllErrors().find("empty.csv: the table has no header line"), std::string::npos) << log.AllErrors();
  EXPECT_TRUE(items.contentFaulty());
}

}  // namespace
}  // namespace Quorvel

namespace Quorvel {
namespace {
// A negative price would pay the player for buying: the line says where, and start-up stops.
TEST_F(UpgradeTables, ANegativePriceIsAContentFault) {
  testing_support::LogCapture log;
  items.ApplySKUpgradeConfig("AIRPLANE,88\nLEVEL,102,103\ncaption\n1,0,0\n2,-1000,50\n", "plane.csv");
  EXPECT_TRUE(items.contentFaulty());
  EXPECT_EQ(items.GetUpgradableItem(88, 102, 2), nullptr);
  ASSERT_NE(items.GetUpgradableItem(88, 103, 2), nullptr);
  ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
  EXPECT_NE(log.errors[0].find("plane.csv:5: the price of type 102 at level 2 must be at least 0, not -1000"),
            std::string::npos)
      << log.errors[0];
}

// A price or level that is no usable whole number, and a table cut mid-row, stop start-up with the
// file and line; the rest of the table still counts, so nothing else is lost from the messages.
TEST_F(UpgradeTables, UnreadableCellsAndCutRowsAreContentFaults) {
  struct Case {
    const char* what;
    const char* lines;  // after the header and the caption
    const char* message;
  };
  const Case cases[] = {
      {"a word for a price", "1,0,abc\n", "plane.csv:4: the price of type 103 at level 1 must be a whole number that fits, not \"abc\""},
      {"a price past the int range", "1,0,99999999999999999999\n", "not \"99999999999999999999\""},
      {"a price past the coin range", "1,0,2000000000\n", "must be at most 1000000000, not 2000000000"},
      {"a word for a level", "one,0,0\n", "plane.csv:4: the level (first cell) must be a whole number, not \"one\""},
      {"a level of 0", "0,0,0\n", "plane.csv:4: level: must be at least 1, not 0"},
      {"a short row", "1,0,0\n2,5\n", "plane.csv:5: the line has 2 cells, not 3"},
      {"cut mid-row", "1,0,0\n2", "plane.csv:5: the line has 1 cells, not 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Items table;
    ASSERT_TRUE(table.ApplyConfigText(testing_support::UpgradeTypesCatalogue(), "appconfig.txt"));
    testing_support::LogCapture log;
    table.ApplySKUpgradeConfig(std::string("AIRPLANE,88\nLEVEL,102,103\ncaption\n") + c.lines, "plane.csv");
    EXPECT_TRUE(table.contentFaulty());
    ASSERT_EQ(log.errors.size(), 1u) << log.AllErrors();
    EXPECT_NE(log.errors[0].find(c.message), std::string::npos) << log.errors[0];
  }
  Items base;
  ASSERT_TRUE(base.ApplyConfigText(testing_support::UpgradeTypesCatalogue(), "appconfig.txt"));
  testing_support::LogCapture log;
  base.ApplySKUpgradeConfigBase("TYPE,102,103\ncaption\n1,e|x,f|y\n2,e|x", "base.csv");
  EXPECT_TRUE(base.contentFaulty());
  EXPECT_NE(log.AllErrors().find("base.csv:4: the line has 2 cells, not 3"), std::string::npos) << log.AllErrors();
}
}  // namespace
}  // namespace Quorvel
