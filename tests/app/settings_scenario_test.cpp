// The settings of the shipped game played by the scenario scripts: the brakes rebound to T and
// released with T (and T again after a restart, read back from input.json), a broken input.json,
// the sound loudness stored, and the main menu's Quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScenarioRun.h"

namespace {

using testing_support::PlayScript;
using testing_support::SeedStore;
using testing_support::ShippedScenario;
using testing_support::TempDir;

// Either player's keys are in use for the other: a rebinding onto one is refused like any key in use.
TEST(SettingsScenario, TheBrakesReboundToTAreReleasedWithTAndStaySoAfterARestart) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  auto r = PlayScript(data, ShippedScenario("rebind_brakes.txt"));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("expect-text T IS ALREADY USED FOR BRAKES ON/OFF: ok")) << r.out;
  EXPECT_TRUE(r.Has("expect-text K IS ALREADY USED FOR PLAYER 2 NOSE DOWN: ok")) << r.out;
  EXPECT_TRUE(r.Has("expect-text G IS ALREADY USED FOR GUNS: ok")) << r.out;
  EXPECT_TRUE(r.Has("expect-text Brakes Disengaged: ok")) << r.out;
  const std::string keys = data.Read("input.json");
  EXPECT_NE(keys.find("\"Brakes\": [\n      \"T\"\n    ]"), std::string::npos) << keys;
  EXPECT_NE(keys.find("\"GunsP2\": [\n      \"O\"\n    ]"), std::string::npos) << keys;

  data.Write("again.txt",
             "window MainMenuWindow\nkey Return\nwindow MissionsWindow\nkey Return\nwindow GameOverlayWindow 30\n"
             "wait 3\nkey T\nexpect-text Brakes Disengaged\nquit\n");
  r = PlayScript(data, (data / "again.txt").string());
  EXPECT_EQ(r.code, 0) << r.out;
}

// The pad column, by the pad alone: the bomb moves to the left stick's click and is stored so,
// a button in use is refused, and the pad's B leaves the page.
TEST(SettingsScenario, ThePadRebindsTheBombAndRefusesAButtonInUse) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("rebind_pad.txt"));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("expect-text RB IS ALREADY USED FOR BOOST (HOLD): ok")) << r.out;
  const std::string keys = data.Read("input.json");
  EXPECT_NE(keys.find("\"LeftStick\": \"M\""), std::string::npos) << keys;
  EXPECT_NE(keys.find("\"B\": null"), std::string::npos) << keys;
}

TEST(SettingsScenario, TheAccessibilityPageStoresItsChoicesAndTheMissionRuns) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("accessibility.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("expect-store game_speed == 85: ok")) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
}

TEST(SettingsScenario, ABrokenKeysFileIsNamedTheDefaultsFlyAndTheFileIsKept) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  const std::string broken = "{\"buttons\": {\"Brakes\": [\"Kay\"]}}";
  data.Write("input.json", broken);
  data.Write("fly.txt",
             "window MainMenuWindow\nkey Return\nwindow MissionsWindow\nkey Return\nwindow GameOverlayWindow 30\n"
             "wait 3\nkey B\nexpect-text Brakes Disengaged\nquit\n");
  auto r = PlayScript(data, (data / "fly.txt").string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("input.json: buttons.Brakes[0]: unknown key 'Kay' (the default keys are used; the file is kept)"))
      << r.out;
  EXPECT_EQ(data.Read("input.json"), broken);

  // A rebinding writes a good file and keeps the broken one beside it.
  r = PlayScript(data, ShippedScenario("rebind_brakes.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(data.Read("input.json.broken"), broken);
  EXPECT_NE(data.Read("input.json").find("\"T\""), std::string::npos);
}

TEST(SettingsScenario, TheLoudnessIsSetWithTheArrowsAndStored) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("sound_volume.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
}

TEST(SettingsScenario, QuitEndsTheProgramCleanlyWithTheStoreSaved) {
  TempDir data;
  SeedStore(data, {{"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("quit.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("key Return: ok (the game quit)")) << r.out;
  EXPECT_TRUE(r.Has("quit from the main menu")) << r.out;
  auto store = engine::SqliteKeyValueStore::Open(data / "store.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->FindInt("sound_effects_volume").value_or(-1), 90);
}

}  // namespace
