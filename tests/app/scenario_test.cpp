// The shipped game played from the splash through its menus by the scenario scripts in
// tests/scenarios (skyrend --script), headless, with the test pilot flying what the menus start.
#include <cstdio>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/ScenarioRun.h"

namespace {

using Played = testing_support::ScenarioRun;

// The test pilot flies what the menus start unless a case says otherwise.
Played Play(const testing_support::TempDir& data, const std::string& script, const std::string& extra = "--autopilot") {
  return testing_support::PlayScript(data, script, extra);
}

std::string Scenario(const char* name) { return testing_support::ShippedScenario(name); }

void Seed(const testing_support::TempDir& data, const std::map<std::string, int>& values) {
  testing_support::SeedStore(data, values);
}

bool Has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

TEST(Scenario, AFreshSaveFliesMissionOneAndComesBackToTheMap) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});  // past the flight school, which a fresh save starts with
  const Played r = Play(data, Scenario("first_mission.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 10 window ResultWindow 240: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 20 quit: ok")) << r.out;
}

TEST(Scenario, ThePauseMenuResumesTheFlight) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("pause_resumes.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 19 quit: ok")) << r.out;
}

TEST(Scenario, ADefeatOffersRetry) {
  testing_support::TempDir data;
  Seed(data, {{"wins", 3}, {"selected_airplane", 88}, {"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("defeat_offers_retry.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// The flight school on a fresh save, flown by the script through the keys: every panel waits for
// its control, the landing shows the great-landing panel and its NEXT ends the school for good.
TEST(Scenario, AFreshSaveFliesTheFlightSchoolByTheKeys) {
  testing_support::TempDir data;
  const Played r = Play(data, Scenario("flight_school.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store tutorial_finished == 1: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// A week's first mission with an airplane of an earlier week: warned before the battle, not told
// only after the defeat.
TEST(Scenario, TheBriefingWarnsThatAnOlderAirplaneRunsDry) {
  testing_support::TempDir data;
  Seed(data, {{"wins", 3}, {"selected_airplane", 88}, {"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("old_airplane_warning.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

TEST(Scenario, SkippingTheFlightSchoolOpensTheMap) {
  testing_support::TempDir data;
  const Played r = Play(data, Scenario("skip_flight_school.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// Mission 1 introduces the boost and bomb buttons once; mission 2 then has them and introduces
// the shoot button.
TEST(Scenario, TheFirstMissionsIntroduceTheWeaponButtons) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  Played r = Play(data, Scenario("first_lessons.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store launch_missile_button_introduced == 1: ok")) << r.out;
  r = Play(data, Scenario("shoot_lesson.txt"), "--mission 2");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store shoot_button_introduced == 1: ok")) << r.out;
}

TEST(Scenario, FiveThousandCoinsUpgradeTheAirplaneInTheHangarThenBattle) {
  testing_support::TempDir data;
  Seed(data, {{"coin", 5000}, {"tutorial_finished", 1}});  // past the flight school
  const Played r = Play(data, Scenario("hangar_upgrades.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

TEST(Scenario, KeysAloneGoFromTheMenuThroughAMissionAndBack) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("keys_only.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 13 no-window PauseWindow: ok")) << r.out;  // Escape resumed
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// The same round with the pad alone (a virtual one, through SDL's controller path): the menus, a
// mission with its pause, the result, a purchase in the hangar and back; then a take-off flown
// by the pad, and the flight school to its end.
TEST(Scenario, ThePadAloneGoesFromTheMenuThroughAMissionAndTheHangarAndBack) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}, {"coin", 5000}});
  const Played r = Play(data, Scenario("pad_only.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store coin == 5053: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

TEST(Scenario, ThePadAloneTakesOffAndFliesTheFlightSchool) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  Played r = Play(data, Scenario("pad_take_off.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store launch_missile_button_introduced == 1: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
  testing_support::TempDir fresh;
  r = Play(fresh, Scenario("pad_flight_school.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-store tutorial_finished == 1: ok")) << r.out;
}

// What a script writer meets: the failing step's file and line, and the run stops there.
TEST(Scenario, AFailingStepNamesItsLineAndEndsTheRun) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  const std::string script = (data / "s.txt").string();
  const struct {
    const char* text;
    const char* failure;
  } cases[] = {
      {"window MainMenuWindow\n# the menu has no such button\nclick FLY NOW\nquit\n",
       ":3: click FLY NOW: no button is named FLY NOW (clickable now: "},
      {"window MainMenuWindow\nclick CAMPAIGN\nwindow MissionsWindow\nclick Mission_5\nwindow ResultWindow 0.5\n",
       ":5: window ResultWindow 0.5: ResultWindow did not open within 0.5 s (open: MissionsWindow)"},
      {"window MainMenuWindow\nexpect-store wins >= 1\n", ":2: expect-store wins >= 1: the store has no value 'wins'"},
      {"window MainMenuWindow\nno-window MainMenuWindow\n", ":2: no-window MainMenuWindow: MainMenuWindow is open"},
      {"window MainMenuWindow\nscreenshot x.png\n", ":2: screenshot x.png: a screenshot needs --screenshot or a window"},
      {"wait 1\nwarp 9\n", ":2: unknown step 'warp'"},
  };
  for (const auto& c : cases) {
    data.Write("s.txt", c.text);
    const Played r = Play(data, script, "");
    EXPECT_EQ(r.code, 1) << c.text << r.out;
    EXPECT_TRUE(Has(r.out, "script " + script + c.failure)) << c.text << "\n" << r.out;
    EXPECT_FALSE(Has(r.out, "quit: ok")) << r.out;
  }
  // Checked before the first frame: nothing ran.
  data.Write("s.txt", "window MainMenuWindow\nwarp 9\n");
  EXPECT_FALSE(Has(Play(data, script, "").out, "script: 1 "));
  EXPECT_TRUE(Has(Play(data, (data / "none.txt").string(), "").out, "none.txt: cannot be read"));
}

// Two seats on one keyboard: the script's keys fly both airplanes down (the mission ends only when
// both have), and the recording, which holds both seats, replays to the same result line.
TEST(Scenario, TwoSeatsFlyFromTheirOwnKeysAndTheRecordingReplaysThem) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}, {"shoot_button_introduced", 1}, {"launch_missile_button_introduced", 1},
              {"booster_button_introduced", 1}});
  const std::string rec = (data / "coop.rec").string();
  const Played r = Play(data, Scenario("coop_two_keyboards.txt"), "--players 2 --mode coop --mission 1 --record \"" + rec + "\"");
  ASSERT_EQ(r.code, 0) << r.out;
  const size_t at = r.out.find("result: DEFEAT mission=1 ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  EXPECT_TRUE(Has(line, " mode=coop")) << line;
  const Played replay = testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") +
                                                     SKYREND_BINARY + "\" --headless --replay \"" + rec + "\" 2>&1");
  EXPECT_EQ(replay.code, 0) << replay.out;
  EXPECT_TRUE(Has(replay.out, line)) << replay.out;
}

// The same seats reached through the menus a player uses: TWO PLAYERS, CO-OP, the second seat's
// own airplane, START. The second airplane holds the mission open after the first is down; back at
// the menu the campaign flies one again. The recording goes through the same menus on replay.
TEST(Scenario, TwoPlayersFromTheMenuFlyTheirOwnAirplanesAndTheCampaignFliesOneAgain) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}, {"shoot_button_introduced", 1}, {"launch_missile_button_introduced", 1},
              {"booster_button_introduced", 1}, {"airplane_purchased134", 1}});
  const std::string rec = (data / "menu_coop.rec").string();
  const Played r = Play(data, Scenario("two_players_from_the_menu.txt"), "--record \"" + rec + "\"");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "no-window ResultWindow: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
  const Played replay = testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") +
                                                     SKYREND_BINARY + "\" --headless --verbose --replay \"" + rec + "\" 2>&1");
  EXPECT_EQ(replay.code, 0) << replay.out;
}

// Versus through the menus: the seat screen's pilots fly the arena, each seat's strip with its score.
TEST(Scenario, VersusFromTheMenuFliesTheArenaWithTheSeatsChosen) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("two_players_versus_from_the_menu.txt"), "");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-text SCORE 0: ok")) << r.out;
}

// The pad that took a seat, pulled out in flight, pauses the game with the seat's own message; a
// key resumes it.
TEST(Scenario, APadPulledOutInFlightPausesForItsSeatAndAKeyGoesOn) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}, {"shoot_button_introduced", 1}, {"launch_missile_button_introduced", 1},
              {"booster_button_introduced", 1}});
  const Played r = Play(data, Scenario("two_players_pad_unplugged.txt"), "");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "expect-text Player 1: connect a controller or press a key: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// A single player against the computer: a player who only takes off and flies level loses the
// versus match to the hard computer pilot (by five downs, or ahead when the time is up).
TEST(Scenario, TheComputerBeatsAPlayerWhoOnlyFliesLevel) {
  testing_support::TempDir data;
  Seed(data, {{"tutorial_finished", 1}});
  const Played r = Play(data, Scenario("versus_level_flight.txt"), "--players 2 --mode versus --seat2 hard");
  ASSERT_EQ(r.code, 0) << r.out;
  const size_t at = r.out.find("result: DEFEAT mission=100 ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
  int a = -1, b = -1;
  ASSERT_EQ(std::sscanf(line.substr(line.find(" mode=versus score=")).c_str(), " mode=versus score=%d-%d", &a, &b), 2) << line;
  // By five downs or ahead at the time limit.
  EXPECT_GT(b, a) << "the computer ahead: " << line;
}

}  // namespace

