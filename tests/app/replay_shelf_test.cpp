// The replay shelf: every flight is kept as a recording that replays on its own, and the folder
// keeps the last flights and each mission's bests within its bound; the theatre that plays them;
// the ghost of the best earlier flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GhostFlight.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/ReplayShelf.h"
#include "support/ScenarioRun.h"

namespace {
namespace fs = std::filesystem;
using Quorvel::ReplayShelf::Flight;

testing_support::ScenarioRun Replay(const fs::path& file, const std::string& extra = "") {
  return testing_support::RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \"") +
                                     SKYREND_BINARY + "\" --headless " + extra + " --replay \"" + file.string() +
                                     "\" 2>&1");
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

// Mission 4 lost and retried: the retry flies with the ghost of the first flight, drawn where the
// first flight's recording puts it, and changes nothing of the flight (its replay holds). The
// store's "ghosts" 0 turns it off.
TEST(Ghost, FliesTheBestEarlierFlightAlongItsRecording) {
  for (const int ghosts : {1, 0}) {
    SCOPED_TRACE(ghosts);
    testing_support::TempDir data;
    testing_support::SeedStore(data, {{"wins", 3}, {"selected_airplane", 88}, {"tutorial_finished", 1}, {"ghosts", ghosts}});
    const auto r = testing_support::PlayScript(data, testing_support::ShippedScenario("defeat_offers_retry.txt"),
                                               "--autopilot --verbose");
    ASSERT_EQ(r.code, 0) << r.out;
    if (ghosts == 0) {
      EXPECT_FALSE(r.Has("ghost")) << r.out;
      continue;
    }
    EXPECT_TRUE(r.Has("[debug] ghost: flight-000001.rec")) << r.out;
    // The first flight's track, as its recording keeps it.
    std::ifstream in(data / "replays/flight-000001.rec");
    std::vector<app::TrackPoint> track;
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("{\"about\":")) {
        ASSERT_TRUE(app::TrackFromJson(engine::Json::parse(line)["about"]["flight"]["track"], track));
      }
    ASSERT_GT(track.size(), 100u);
    int compared = 0;
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
      double t = 0, x = 0, y = 0;
      if (std::sscanf(line.c_str(), "[debug] ghost at %lf: %lf %lf", &t, &x, &y) != 3) continue;
      const app::TrackPoint p = app::TrackAt(track, t);
      EXPECT_NEAR(x, p.x, 0.002) << line;
      EXPECT_NEAR(y, p.y, 0.002) << line;
      ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(std::abs(track.back().x - track.front().x), 50.0f);  // it flew somewhere
    const auto replayed = Replay(data / "replays/flight-000002.rec");
    EXPECT_EQ(replayed.code, 0) << replayed.out;
  }
}

// The index is a file of the player's folder: a broken one is an error naming it, entries of the
// wrong shape or naming a file outside the folder are left out.
TEST(ReplayShelf, AnIndexOfTheWrongShapeIsReadSafely) {
  testing_support::TempDir data;
  engine::SetDataFolder(data.path());
  fs::create_directories(data / "replays");
  std::vector<Flight> flights;
  std::string error;
  data.Write("replays/index.json", "{\"flights\": [");
  EXPECT_FALSE(Quorvel::ReplayShelf::List(flights, error));
  EXPECT_NE(error.find((data / "replays/index.json").string()), std::string::npos) << error;
  data.Write("replays/index.json", R"({"flights": [
    {"file": "flight-000001.rec", "mission": 2, "victory": true, "seconds": 40.5, "kills": 3},
    {"file": "flight-000002.rec", "mission": "two"},
    {"file": "../store.db", "mission": 1},
    {"file": "sub/../../x.rec", "mission": 1},
    {"file": ".hidden", "mission": 1},
    {"mission": 1},
    7]})");
  error.clear();
  EXPECT_TRUE(Quorvel::ReplayShelf::List(flights, error)) << error;
  engine::SetDataFolder({});
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0].file, "flight-000001.rec");
  EXPECT_EQ(flights[0].kills, 3);
}
