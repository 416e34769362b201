// The replay shelf: every flight is kept as a recording that replays on its own, and the folder
// keeps the last flights and each mission's bests within its bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "foundation/ReplayShelf.h"
#include "support/ScenarioRun.h"

namespace {
namespace fs = std::filesystem;
using Quorvel::ReplayShelf::Flight;

testing_support::ScenarioRun Replay(const fs::path& file, const std::string& extra = "") {
  testing_support::ScenarioRun r;
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") + SKYREND_BINARY +
                              "\" --headless " + extra + " --replay \"" + file.string() + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[1024];
  while (fgets(buf, sizeof buf, pipe)) r.out += buf;
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
}  // namespace

// Flown through the menus, kept newest first, each one replays to its own checksums; the session
// file that served them is gone at the end of the run.
TEST(ReplayShelf, EveryFlightIsKeptAndReplaysOnItsOwn) {
  testing_support::TempDir data;
  testing_support::SeedStore(data, {{"tutorial_finished", 1}, {"shoot_button_introduced", 1},
                                    {"launch_missile_button_introduced", 1}, {"booster_button_introduced", 1}});
  const auto r = testing_support::PlayScript(data, testing_support::ShippedScenario("two_flights_kept.txt"), "--autopilot");
  ASSERT_EQ(r.code, 0) << r.out;
  engine::SetDataFolder(data.path());
  std::vector<Flight> flights;
  std::string error;
  ASSERT_TRUE(Quorvel::ReplayShelf::List(flights, error)) << error;
  engine::SetDataFolder({});
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].mission, 2);
  EXPECT_EQ(flights[1].mission, 1);
  EXPECT_FALSE(fs::exists(data / "replays/session.rec"));
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.file);
    EXPECT_TRUE(f.victory);
    EXPECT_GT(f.seconds, 20);
    EXPECT_GT(f.startFrame, 100);
    EXPECT_EQ(f.bytes, fs::file_size(data / "replays" / f.file));
    const auto played = Replay(data / "replays" / f.file);
    EXPECT_EQ(played.code, 0) << played.out;
  }
}

TEST(ReplayShelf, KeepsTheLastFlightsAndEachMissionsBestsWithinTheBound) {
  using Quorvel::ReplayShelf::Kept;
  using Quorvel::ReplayShelf::kLastFlights;
  auto flight = [](int mission, bool victory, double seconds, int kills, uintmax_t bytes = 1000) {
    Flight f;
    f.mission = mission;
    f.victory = victory;
    f.seconds = seconds;
    f.kills = kills;
    f.bytes = bytes;
    return f;
  };
  // Oldest first: a fast victory and a bloody defeat of mission 3 long ago, then many plain flights.
  std::vector<Flight> flights = {flight(3, true, 40, 1), flight(3, false, 20, 9), flight(3, true, 45, 2)};
  for (size_t i = 0; i < kLastFlights + 5; ++i) flights.push_back(flight(1, true, 60, 0));
  std::vector<bool> keep = Kept(flights);
  EXPECT_TRUE(keep[0]);   // mission 3's fastest victory
  EXPECT_TRUE(keep[1]);   // mission 3's most kills
  EXPECT_FALSE(keep[2]);  // neither, and long ago
  size_t kept = 0;
  for (bool k : keep) kept += k;
  // The last 50, and the first plain flight of mission 1, its fastest (the earliest of equals).
  EXPECT_EQ(kept, kLastFlights + 3);
  EXPECT_TRUE(keep.back());

  // Over the bound the oldest ordinary flights go first, then the oldest bests; the newest stays.
  const uintmax_t big = Quorvel::ReplayShelf::kMaxBytes / 4;
  flights = {flight(2, true, 30, 5, big), flight(1, false, 10, 0, big), flight(1, false, 10, 0, big),
             flight(1, false, 10, 0, big), flight(1, false, 10, 0, big), flight(1, false, 10, 0, 2 * big)};
  keep = Kept(flights);
  EXPECT_EQ(keep, (std::vector<bool>{true, true, false, false, false, true}));
  uintmax_t bytes = 0;
  for (size_t i = 0; i < flights.size(); ++i) bytes += keep[i] ? flights[i].bytes : 0;
  EXPECT_LE(bytes, Quorvel::ReplayShelf::kMaxBytes);
}

// The theatre driven by a script: WATCH REPLAY on the result window, then REPLAYS on the main menu;
// pause, seeks ahead and back land on the recorded states, leaving comes back to the player's save.
TEST(ReplayTheatre, WatchedFromTheResultWindowAndFromReplays) {
  testing_support::TempDir data, home;
  fs::create_directories(home / "Documents");
  testing_support::SeedStore(data, {{"tutorial_finished", 1}});
  const auto r = testing_support::PlayScript(
      data, testing_support::ShippedScenario("replays_theatre.txt"), "--autopilot", {{"HOME", home.path().string()}});
  EXPECT_EQ(r.code, 0) << r.out;
  for (const char* step : {"seek 8: ok", "18 expect-checksum: ok", "frame-step: ok", "expect-text MISSION 1: ok",
                           "expect-text EXPORTED TO: ok", "36 expect-checksum: ok", "quit: ok"})
    EXPECT_TRUE(r.Has(step)) << step << "\n" << r.out;
  // The copy is a whole recording of the flight, under a name of the game's own.
  std::vector<fs::path> exported;
  for (const auto& e : fs::directory_iterator(home / "Documents")) exported.push_back(e.path());
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_TRUE(exported[0].filename().string().starts_with("skyrend-mission-1-victory-")) << exported[0];
  const auto played = Replay(exported[0]);
  EXPECT_EQ(played.code, 0) << played.out;
}

// A theatre step outside a replay, and input given to a replay, are the script's faults.
TEST(ReplayTheatre, ItsStepsNeedAReplayAndAReplayTakesNoInput) {
  testing_support::TempDir data;
  data.Write("pause.txt", "pause\n");
  auto r = testing_support::PlayScript(data, (data / "pause.txt").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.Has("pause.txt:1: pause: no replay is being watched")) << r.out;

  const fs::path golden = fs::path(SKYREND_SCENARIOS_DIR).parent_path() / "replays/first_flight.rec";
  data.Write("click.txt", "seek 2\nclick CAMPAIGN\n");
  r = Replay(golden, "--script " + (data / "click.txt").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.Has("click.txt:2: click CAMPAIGN: in a replay the recording gives the input")) << r.out;
}
