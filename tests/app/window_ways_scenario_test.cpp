// The ways into and out of the menus' windows, played in the shipped game by the scenario scripts
// in tests/scenarios: what a pop-up leaves behind when it closes, and presses that must not be lost.
#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioRun.h"

namespace {

using testing_support::PlayScript;
using testing_support::SeedStore;
using testing_support::ShippedScenario;
using testing_support::TempDir;

TEST(WindowWaysScenario, TheWindowBeneathAPopUpGetsItsCoinPanelAndBackButtonBack) {
  TempDir data;
  SeedStore(data, {{"coin", 1000}, {"wins", 2}, {"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("shared_components.txt"), "--autopilot");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
}

TEST(WindowWaysScenario, NoAdsAsksFirstTheDealCarriesNextOnAndEscapeLeavesTheResult) {
  TempDir data;
  SeedStore(data, {{"wins", 1}, {"tutorial_finished", 1}});
  const auto r = PlayScript(data, ShippedScenario("presses_carry_on.txt"), "--autopilot");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.Has("quit: ok")) << r.out;
}

}  // namespace
