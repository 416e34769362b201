// Whole flights: the program started on a mission with the test pilot, headless, seed 1.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace {

const std::regex kResult(R"(^result: (VICTORY|DEFEAT) mission=(-?\d+) distance=(\d+\.\d) kills=(\d+) coins=(\d+) seconds=(\d+\.\d)\n$)");

// What the program printed and, when that was exactly one result line, its parts.
struct Flight {
  int exitCode = -1;
  std::string out;
  bool parsed = false;
  std::string outcome, mission;
  float distance = 0;
  int kills = 0, coins = 0;
};

// Runs skyrend headless on `mission` with the given airplane selected in a fresh data folder.
Flight Fly(const testing_support::TempDir& data, int mission, int airplane) {
  {
    auto store = engine::SqliteKeyValueStore::Open(data / "store.db");
    store->SetInt("selected_airplane", airplane);
  }
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + SKYREND_BINARY +
                              "\" --headless --seed 1 --autopilot --mission " + std::to_string(mission) +
                              " --data-dir \"" + data.path().string() + "\" 2>/dev/null";
  Flight f;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return f;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) f.out += buffer.data();
  const int status = pclose(pipe);
  f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::smatch m;
  if ((f.parsed = std::regex_match(f.out, m, kResult))) {
    f.outcome = m[1];
    f.mission = m[2];
    f.distance = std::stof(m[3]);
    f.kills = std::stoi(m[4]);
    f.coins = std::stoi(m[5]);
  }
  return f;
}

int StoredInt(const testing_support::TempDir& data, const char* key) {
  auto store = engine::SqliteKeyValueStore::Open(data / "store.db");
  return store->GetInt(key, -1);
}

TEST(EndToEnd, MissionOneLandsOnTheNextRunway) {
  testing_support::TempDir data;
  const Flight f = Fly(data, 1, 88);
  ASSERT_EQ(f.exitCode, 0) << f.out;
  ASSERT_TRUE(f.parsed) << f.out;
  EXPECT_EQ(f.outcome, "VICTORY");
  EXPECT_EQ(f.mission, "1");
  EXPECT_GT(f.distance, 1.4f);  // the leg is 1.5 km
  EXPECT_GE(f.coins, 60);       // the whole distance reward
  EXPECT_EQ(StoredInt(data, "wins"), 1);
  EXPECT_EQ(StoredInt(data, "coin"), f.coins);
}

// Week 2's opener with the starter airplane: its fuel gives out at 70 % of the leg, but the pilot's
// gun runs on the way kill infantry.
TEST(EndToEnd, MissionFourFightsOnTheWay) {
  testing_support::TempDir data;
  const Flight f = Fly(data, 4, 88);
  ASSERT_EQ(f.exitCode, 0) << f.out;
  ASSERT_TRUE(f.parsed) << f.out;
  EXPECT_EQ(f.outcome, "DEFEAT");
  EXPECT_GT(f.kills, 0);
  EXPECT_EQ(StoredInt(data, "coin"), f.coins);
}

// The first mission of each week, flown with that week's airplane.
class WeekOpener : public testing::TestWithParam<int> {};

TEST_P(WeekOpener, LandsWithTheWeeksAirplane) {
  const int week = GetParam();
  constexpr int kAirplanes[] = {88, 134, 135, 136, 137, 138, 139, 140};
  const int airplane = kAirplanes[std::min(week, 8) - 1];
  const int mission = (week - 1) * 3 + 1;
  testing_support::TempDir data;
  const Flight f = Fly(data, mission, airplane);
  ASSERT_EQ(f.exitCode, 0) << f.out;
  ASSERT_TRUE(f.parsed) << f.out;
  EXPECT_EQ(f.outcome, "VICTORY") << f.out;
  EXPECT_EQ(f.mission, std::to_string(mission));
  EXPECT_EQ(StoredInt(data, "wins"), mission);
}
INSTANTIATE_TEST_SUITE_P(Weeks, WeekOpener, testing::Range(1, 14),
                         [](const testing::TestParamInfo<int>& info) { return "week" + std::to_string(info.param); });

TEST(EndToEnd, AFuelStationStopContinuesAndTheMissionThenEnds) {
  testing_support::TempDir data;
  // Mission 9 (week 3) stops at a fuel station half way.
  const Flight f = Fly(data, 9, 135);
  ASSERT_EQ(f.exitCode, 0) << f.out;
  ASSERT_TRUE(f.parsed) << f.out;
  EXPECT_EQ(f.outcome, "VICTORY") << f.out;
  EXPECT_EQ(StoredInt(data, "wins"), 9);
}

}  // namespace
