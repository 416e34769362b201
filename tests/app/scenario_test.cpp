// The shipped game played from the splash through its menus by the scenario scripts in
// tests/scenarios (skyrend --script), headless, with the test pilot flying what the menus start.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

struct Played {
  int code = -1;
  std::string out;
};

Played Play(const testing_support::TempDir& data, const std::string& script, const std::string& extra = "--autopilot") {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") + SKYREND_BINARY +
                              "\" --headless --seed 1 " + extra + " --data-dir \"" + data.path().string() +
                              "\" --script \"" + script + "\" 2>&1";
  Played r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[1024];
  while (fgets(buf, sizeof buf, pipe)) r.out += buf;
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Scenario(const char* name) { return std::string(SKYREND_SCENARIOS_DIR) + "/" + name; }

void Seed(const testing_support::TempDir& data, const std::map<std::string, int>& values) {
  auto store = engine::SqliteKeyValueStore::Open(data / "store.db");
  for (const auto& [key, value] : values) store->SetInt(key, value);
}

bool Has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

TEST(Scenario, AFreshSaveFliesMissionOneAndComesBackToTheMap) {
  testing_support::TempDir data;
  const Played r = Play(data, Scenario("first_mission.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 10 window ResultWindow 240: ok")) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 20 quit: ok")) << r.out;
}

TEST(Scenario, ThePauseMenuResumesTheFlight) {
  testing_support::TempDir data;
  const Played r = Play(data, Scenario("pause_resumes.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 19 quit: ok")) << r.out;
}

TEST(Scenario, ADefeatOffersRetry) {
  testing_support::TempDir data;
  Seed(data, {{"wins", 3}, {"selected_airplane", 88}});
  const Played r = Play(data, Scenario("defeat_offers_retry.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

TEST(Scenario, FiveThousandCoinsUpgradeTheAirplaneInTheHangarThenBattle) {
  testing_support::TempDir data;
  Seed(data, {{"coin", 5000}});
  const Played r = Play(data, Scenario("hangar_upgrades.txt"), "");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

TEST(Scenario, KeysAloneGoFromTheMenuThroughAMissionAndBack) {
  testing_support::TempDir data;
  const Played r = Play(data, Scenario("keys_only.txt"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(Has(r.out, "script: 13 no-window PauseWindow: ok")) << r.out;  // Escape resumed
  EXPECT_TRUE(Has(r.out, "quit: ok")) << r.out;
}

// What a script writer meets: the failing step's file and line, and the run stops there.
TEST(Scenario, AFailingStepNamesItsLineAndEndsTheRun) {
  testing_support::TempDir data;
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

}  // namespace
