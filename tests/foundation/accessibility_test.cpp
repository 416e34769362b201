// The accessibility options: each button's cycle and label, kept in the store; the game speed
// applies at once while the game runs and not while it is paused.
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "foundation/Accessibility.h"

namespace {

namespace A = Quorvel::Accessibility;

class AccessibilityTest : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    for (const char* k : {"game_speed", "fire_toggles", "boost_toggles", "no_screen_shake", "no_flashes",
                          "large_hud_text", "rumble"})
      engine::ProcessStore().DeleteKey(k);
    EngineTest::TearDown();
  }
};

TEST_F(AccessibilityTest, EachOptionCyclesThroughItsValuesAndIsStored) {
  const struct {
    A::Option option;
    std::vector<const char*> labels;  // from the shipped value on
  } cases[] = {
      {A::Option::GameSpeed, {"GAME SPEED: 100 %", "GAME SPEED: 85 %", "GAME SPEED: 70 %", "GAME SPEED: 100 %"}},
      {A::Option::FireToggles, {"GUNS: ONE BURST A PRESS", "GUNS: PRESS TO START AND STOP", "GUNS: ONE BURST A PRESS"}},
      {A::Option::BoostToggles, {"BOOST: WHILE HELD", "BOOST: PRESS TO START AND STOP"}},
      {A::Option::ScreenShake, {"SCREEN SHAKE: ON", "SCREEN SHAKE: OFF"}},
      {A::Option::Flashes, {"FLASHES: ON", "FLASHES: OFF"}},
      {A::Option::HudText, {"HUD TEXT: NORMAL", "HUD TEXT: LARGE"}},
      {A::Option::Rumble, {"RUMBLE: FULL", "RUMBLE: LOW", "RUMBLE: OFF", "RUMBLE: FULL"}},
  };
  for (const auto& c : cases)
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(A::Label(c.option), c.labels[i]);
      A::Cycle(c.option);
    }
  EXPECT_EQ(engine::ProcessStore().FindInt("no_screen_shake").value_or(-1), 0);  // cycled back: stored off
  // A value the page never writes counts as the shipped one.
  engine::ProcessStore().SetInt("game_speed", 40);
  EXPECT_FLOAT_EQ(A::GameSpeed(), 1.0f);
  engine::ProcessStore().SetInt("rumble", 9);
  EXPECT_EQ(A::RumbleLevel(), 2);
}

TEST_F(AccessibilityTest, TheGameSpeedAppliesAtOnceOnlyWhileTheGameRuns) {
  engine::Time::set_timeScale(1);
  A::Cycle(A::Option::GameSpeed);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.85f);
  engine::Time::set_timeScale(0);  // paused
  A::Cycle(A::Option::GameSpeed);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(A::GameSpeed(), 0.7f);
  engine::Time::set_timeScale(1);
}

}  // namespace
