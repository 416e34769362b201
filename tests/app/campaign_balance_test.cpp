// The shipped content against the simulated careful player: both campaigns end, no mission takes
// more than three attempts, and none waits on more than two replays of earlier missions for coins.
// A failure prints the simulator's whole table, with why each lost flight ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr int kMissions = 39;
constexpr int kMaxAttempts = 3;
constexpr int kMaxReplays = 2;

TEST(CampaignBalance, BothCampaignsEndWithinThreeAttemptsAMissionAndNoGrind) {
  const fs::path table = fs::temp_directory_path() / ("skyrend_campaign_" + std::to_string(::getpid()) + ".txt");
  const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(SKYREND_BINARY) +
                          " --campaign-sim " + table.string() + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(table);
  std::stringstream text;
  text << in.rdbuf();
  fs::remove(table);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();

  std::istringstream lines(text.str());
  std::string line;
  std::getline(lines, line);  // the header
  int expected = 1;
  while (std::getline(lines, line) && expected <= kMissions) {
    std::istringstream row(line);
    int mission = 0, attempts = 0, replays = 0;
    std::string result;
    ASSERT_TRUE(row >> mission >> attempts >> replays >> result) << line << "\n" << text.str();
    EXPECT_EQ(mission, expected) << text.str();
    EXPECT_EQ(result, "won") << "mission " << mission << "\n" << text.str();
    EXPECT_LE(attempts, kMaxAttempts) << "mission " << mission << "\n" << text.str();
    EXPECT_LE(replays, kMaxReplays) << "mission " << mission << "\n" << text.str();
    ++expected;
  }
  EXPECT_EQ(expected, kMissions + 1) << "the table ends before the last mission\n" << text.str();
}

}  // namespace
