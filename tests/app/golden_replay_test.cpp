// The golden replays: short flights of keyboard input recorded with the shipped binary and
// content (tests/replays, made by tests/replays/record.sh). Each one must replay to the very
// state checksums and result line it recorded; a change that alters play shows here first.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/JsonText.h"
#include "support/ScenarioRun.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::string RunSkyrend(const std::string& args, int& code) {
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(SKYREND_BINARY) + " " +
                          args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The recording's "end" line and how many checks it holds.
void ReadRecording(const fs::path& file, std::string& end, int& checks) {
  std::ifstream in(file);
  checks = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"check\"") != std::string::npos) ++checks;
    if (line.rfind("{\"end\"", 0) == 0) end = engine::Json::parse(line)["end"].get<std::string>();
  }
}
}  // namespace

TEST(GoldenReplays, EachReplaysToItsChecksumsAndResult) {
  const fs::path dir = fs::path(SKYREND_SCENARIOS_DIR).parent_path() / "replays";
  int replays = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".rec") continue;
    ++replays;
    SCOPED_TRACE(entry.path().filename().string());
    std::string end;
    int checks = 0;
    ReadRecording(entry.path(), end, checks);
    ASSERT_FALSE(end.empty()) << "the recording holds no result";
    EXPECT_GT(checks, 5);
    int code = -1;
    const std::string out = RunSkyrend("--headless --assets " + std::string(SKYREND_ASSETS_DIR) + " --replay " + entry.path().string(), code);
    EXPECT_EQ(code, 0) << out << "(tests/replays/record.sh records them again after an intended change)";
    EXPECT_NE(out.find(end + "\n"), std::string::npos) << out;
  }
  EXPECT_GE(replays, 2);
}

// The accessibility page's game speed is in the store, so the recording's header holds it: a flight
// at 70 % takes 1 / 0.7 frames a second of game time, and its replay runs at that speed to the same
// checksums and result.
TEST(GoldenReplays, AFlightAtSeventyPercentReplaysExactly) {
  testing_support::TempDir data;
  testing_support::SeedStore(data, {{"tutorial_finished", 1}, {"shoot_button_introduced", 1},
                                    {"launch_missile_button_introduced", 1}, {"booster_button_introduced", 1},
                                    {"game_speed", 70}});
  const std::string rec = (data / "slow.rec").string();
  int code = -1;
  std::string out = RunSkyrend("--headless --seed 3 --mission 1 --autopilot --data-dir " + data.path().string() +
                                   " --record " + rec,
                               code);
  ASSERT_EQ(code, 0) << out;
  std::ifstream in(rec);
  long frames = 0;
  int checks = 0;
  std::string end;
  for (std::string line; std::getline(in, line);) {
    const engine::Json j = engine::Json::parse(line);
    if (j.contains("n")) frames += j["n"].get<long>();
    if (j.contains("check")) ++checks;
    if (j.contains("end")) end = j["end"].get<std::string>();
  }
  ASSERT_GT(checks, 10);
  EXPECT_NEAR(static_cast<double>(frames) / checks, 60.0 / 0.7, 1.0);
  ASSERT_FALSE(end.empty());
  out = RunSkyrend("--headless --replay " + rec, code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find(end + "\n"), std::string::npos) << out;
}
