// The shipped mission table and stages hang together.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/serial/Reader.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/ProgressionFixture.h"

using namespace Quorvel;

namespace {

// Checks the shipped scene as data. The fixture loads MainScene into an engine that already holds
// the shipped items, and the tests reach mission records and stages through SceneController.
// Records are matched with stages by week and runway index and by the marks ahead of the starting
// place, and then each stage's own shape is checked. Two tests work differently: one feeds small
// hand-made scene documents to the reader and expects errors, the other runs the stage generator
// and needs no engine.
class MissionTable : public missiontest::ShippedContentTest {
 protected:
  // The base SetUp sets the asset root, registers the layers and loads the items, so it has to run
  // before the scene is read.
  void SetUp() override {
    ShippedContentTest::SetUp();
    std::string err;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
    sc = SceneController::instance.get();
    ASSERT_NE(sc, nullptr);
  }
  SceneController* sc = nullptr;
};

// Marks after the place where an airplane starts on runway r (8 inside its near end).
int MarksAfterStart(const StageItemCtrl& stage, int r) {
  const RunwayCtrl& runway = *stage.Runways[r];
  // Range counts from the middle of the runway. At x 100 with range 30 the near end is 70 and the
  // start is 100 - 22 = 78.
  const float s = runway.transform()->position().x - (runway.range - 8);
  int n = 0;
  // The comparison is strict, so a mark exactly at the starting place does not count. The count
  // does not depend on the order of the marks.
  for (const auto& mark : stage.HeightBenchMarks)
    if (mark->position().x > s) ++n;
  return n;
}

// A failed ASSERT here leaves only this helper, and the calling test goes on to its next step. The
// trace name tells which stage failed.
void ExpectStageShape(const StageItemCtrl& stage, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_GE(stage.Runways.size(), 2u);
  float lastX = -1e9f;
  for (size_t i = 0; i < stage.Runways.size(); ++i) {
    ASSERT_TRUE(stage.Runways[i]);
    // Missions address a runway by its place in the list, so the stored index has to agree with
    // it.
    EXPECT_EQ(stage.Runways[i]->index, static_cast<int>(i));
    // A range of 8 or less would put the starting place at or beyond the middle of the runway.
    EXPECT_GT(stage.Runways[i]->range, 8.0f);
    const float x = stage.Runways[i]->transform()->position().x;
    EXPECT_GT(x, lastX);
    lastX = x;
  }
  // The marks form their own left-to-right sequence, so the comparison starts afresh.
  lastX = -1e9f;
  for (const auto& mark : stage.HeightBenchMarks) {
    ASSERT_TRUE(mark);
    EXPECT_GT(mark->position().x, lastX);
    lastX = mark->position().x;
  }
  // Every fuel station continues the mission: it needs a later runway and its take-off marks.
  for (size_t i = 0; i < stage.Runways.size(); ++i) {
    if (!stage.Runways[i]->isFuelStation) continue;
    EXPECT_LT(i + 1, stage.Runways.size()) << "fuel station " << i;
    EXPECT_GE(MarksAfterStart(stage, static_cast<int>(i)), 6) << "fuel station " << i;
  }
  EXPECT_FALSE(stage.Runways.back()->isFuelStation);
  for (const char* group : {"Enemies", "Obstacles", "Platform", "BG", "Clouds"})
    EXPECT_NE(stage.transform()->Find(group), nullptr) << group;
}

TEST_F(MissionTable, EveryMissionStartsOnARunwayWithALaterOneAndSixMarksAhead) {
  const int count = items->GetMissionsCount();
  ASSERT_EQ(static_cast<int>(sc->missionConfigs.size()), count);
  ASSERT_EQ(sc->StageItems.size(), 13u);
  // Three checks after the loop use this set: as many different numbers as missions, lowest 1 and
  // highest count, together mean that each number from 1 to count occurs exactly once.
  std::set<int> numbers;
  int fuelMissions = 0;
  for (const auto& config : sc->missionConfigs) {
    SCOPED_TRACE("mission " + std::to_string(config.mission));
    numbers.insert(config.mission);
    // Integer division gives three missions to a week: 1 to 3 fall in week 1, 4 in week 2, and 21
    // gives 20 / 3 + 1 = 7.
    EXPECT_EQ(config.weekIndex, (config.mission - 1) / 3 + 1);
    ASSERT_GE(config.weekIndex, 1);
    ASSERT_LE(config.weekIndex, static_cast<int>(sc->StageItems.size()));
    const StageItemCtrl& stage = *sc->StageItems[config.weekIndex - 1];
    ASSERT_GE(config.runwayIndex, 0);
    // The + 1 demands a runway after the starting one, which is where the mission lands or
    // refuels.
    ASSERT_LT(config.runwayIndex + 1, static_cast<int>(stage.Runways.size()));
    EXPECT_GE(MarksAfterStart(stage, config.runwayIndex), 6);
    EXPECT_GT(config.fuelPercentage, 100.0f);
    ASSERT_FALSE(config.rewards.empty());
    EXPECT_EQ(config.rewards[0].resourceItem, 112);
    // The coins grow by 20 per mission: 60 for mission 1, 100 for mission 3.
    EXPECT_EQ(config.rewards[0].count, 40 + 20 * config.mission);
    // GetDistanceOfMission answers 100 when it finds no stage, so a value above 1000 also shows
    // that the stage was found.
    EXPECT_GT(sc->GetDistanceOfMission(config.mission), 1000.0f);
    fuelMissions += stage.IsRunwayFuelStation(config.runwayIndex + 1) ? 1 : 0;
  }
  EXPECT_EQ(static_cast<int>(numbers.size()), count);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), count);
  EXPECT_GT(fuelMissions, 0);
  // Mission 21 belongs to week 7, which is entry 6 of the zero-based list.
  EXPECT_TRUE(sc->StageItems[6]->IsRunwayFuelStation(sc->GetMissionConfig(21)->runwayIndex + 1));
  for (size_t w = 0; w < sc->StageItems.size(); ++w) {
    ASSERT_TRUE(sc->StageItems[w]);
    ExpectStageShape(*sc->StageItems[w], "week " + std::to_string(w + 1));
  }
}

TEST_F(MissionTable, TheTutorialHasItsTwoPartsOnItsOwnStage) {
  ASSERT_TRUE(sc->TutorialStage);
  ExpectStageShape(*sc->TutorialStage, "tutorial");
  EXPECT_LE(sc->tutorialMissionConfig.weekIndex, 0);
  ASSERT_GE(sc->TutorialStage->Runways.size(), 3u);  // part 2 starts on runway 1 and lands on 2
  for (int part : {-1, -2}) {
    // Both parts share one record whose runwayIndex is rewritten by the call, so the index is
    // copied out at once.
    const int r = sc->GetMissionConfig(part)->runwayIndex;
    EXPECT_GE(MarksAfterStart(*sc->TutorialStage, r), 6);
  }
}

}  // namespace

TEST(ShippedStages, MatchTheirGenerator) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::filesystem::path assets = SKYREND_ASSETS_DIR;
  const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen_stages.py").string() +
                              "\" --check --out \"" + assets.string() + "\" > /dev/null";
  // Only standard output is discarded, so what the script writes to standard error still shows
  // beside the failure.
  EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/gen_stages.py";
}

namespace {
// A mission record that would take coins for a victory, or start beyond the runways, is an error of
// the scene file naming the object and the field.
TEST_F(MissionTable, MissionRecordsAreHeldToTheContentRules) {
  struct Case {
    const char* record;
    const char* message;
  };
  const Case cases[] = {
      {R"({"mission": 3, "rewards": [{"resourceItem": 112, "count": -60000}]})", "count: must be at least 0, not -60000"},
      {R"({"mission": 3, "runwayIndex": -1})", "runwayIndex: must be at least 0, not -1"},
      {R"({"mission": 3, "fuelPercentage": -5})", "fuelPercentage: must be at least 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // The record is wrapped in the smallest document that holds a SceneController, so the field
    // under test is what the reader objects to.
    engine::Json doc = engine::Json::parse(std::string(R"({"name": "Missions", "components": [{"type": "SceneController", "missionConfigs": [)") +
                                           c.record + "]}]}");
    std::string error;
    EXPECT_EQ(engine::ReadPrefab(doc, "scenes/MainScene.json", error), nullptr);
    // rfind with position 0 tests for a prefix. The text stops after missionConfigs without a
    // closing quote, so the message may go on with the place inside the list.
    EXPECT_EQ(error.rfind("scenes/MainScene.json: Missions (SceneController): field 'missionConfigs", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}
}  // namespace
