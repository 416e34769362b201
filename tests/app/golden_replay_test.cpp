// The golden replays: short flights of keyboard input recorded with the shipped binary and
// content (tests/replays, made by tests/replays/record.sh). Each one must replay to the very
// state checksums and result line it recorded; a change that alters play shows here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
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

// A data folder that would change the flight if a replay read it: other throttle keys, a save of
// its own. The replay must play as recorded and leave every file of it as it was.
class HostileDataFolder {
 public:
  explicit HostileDataFolder(const std::string& name) : dir_(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "input.json") << R"({"axes": {"Throttle": {"positive": ["W"], "negative": ["S"]}}})";
    const std::string db = (dir_ / "store.db").string();
    const std::string sql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                            "INSERT INTO kv VALUES ('coin', 1, 60), ('wins', 1, 1), ('tutorial_finished', 1, 1);";
    EXPECT_EQ(std::system(("python3 -c \"import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.executescript(sys.argv[2]); c.commit()\" " +
                           db + " \"" + sql + "\"").c_str()), 0);
    before_ = Snapshot();
  }
  ~HostileDataFolder() { fs::remove_all(dir_); }
  std::string arg() const { return " --data-dir " + dir_.string(); }
  // Every file of the folder with its bytes, as it was made.
  bool Untouched() const { return Snapshot() == before_; }

 private:
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      std::ifstream in(e.path(), std::ios::binary);
      files[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }
  fs::path dir_;
  std::map<std::string, std::string> before_;
};

fs::path GoldenDir() { return fs::path(SKYREND_SCENARIOS_DIR).parent_path() / "replays"; }
const std::string kAssets = " --assets " + std::string(SKYREND_ASSETS_DIR);
}  // namespace

// Replayed on a data folder with other keys and another save: the same flight, nothing written.
TEST(GoldenReplays, EachReplaysToItsChecksumsAndResult) {
  int replays = 0;
  for (const auto& entry : fs::directory_iterator(GoldenDir())) {
    if (entry.path().extension() != ".rec") continue;
    ++replays;
    SCOPED_TRACE(entry.path().filename().string());
    std::string end;
    int checks = 0;
    ReadRecording(entry.path(), end, checks);
    ASSERT_FALSE(end.empty()) << "the recording holds no result";
    EXPECT_GT(checks, 5);
    HostileDataFolder data("skyrend_golden_data_");
    int code = -1;
    const std::string out = RunSkyrend("--headless" + kAssets + data.arg() + " --replay " + entry.path().string(), code);
    EXPECT_EQ(code, 0) << out << "(tests/replays/record.sh records them again after an intended change)";
    EXPECT_NE(out.find(end + "\n"), std::string::npos) << out;
    EXPECT_TRUE(data.Untouched());
  }
  EXPECT_GE(replays, 2);
}

// A hand-written recording of the oldest format, told by the command line to fly and win a
// mission, still never writes the player's save.
TEST(GoldenReplays, AnOldFormatRecordingNeverWritesTheStore) {
  HostileDataFolder data("skyrend_old_format_");
  const fs::path rec = fs::temp_directory_path() / ("skyrend_old_" + std::to_string(::getpid()) + ".rec");
  std::ofstream(rec) << "{\"input\": 1}\n{\"dt\": 0.016666668, \"n\": 6000}\n";
  int code = -1;
  const std::string out = RunSkyrend("--headless" + kAssets + data.arg() + " --mission 2 --autopilot --replay " + rec.string(), code);
  fs::remove(rec);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("result: VICTORY mission=2"), std::string::npos) << out;
  EXPECT_TRUE(data.Untouched());
}

// A recording cut short anywhere is refused with the line where it stops, status 1.
TEST(GoldenReplays, ACutRecordingNamesTheLineAndFails) {
  std::vector<std::string> lines;
  {
    std::ifstream in(GoldenDir() / "first_flight.rec");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 10u);
  auto firstLines = [&](size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += lines[i] + "\n";
    return text;
  };
  const std::string whole = firstLines(lines.size());
  const struct {
    std::string text, says;
  } cuts[] = {
      {firstLines(1), ":1: the recording stops here, without its closing line"},
      {firstLines(lines.size() / 2), ":" + std::to_string(lines.size() / 2) + ": the recording stops here"},
      {firstLines(lines.size() - 1), ":" + std::to_string(lines.size() - 1) + ": the recording stops here"},
      {whole.substr(0, whole.size() / 2),
       ":" + std::to_string(std::count(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2), '\n') + 1) +
           ": malformed JSON line"},
  };
  const fs::path rec = fs::temp_directory_path() / ("skyrend_cut_" + std::to_string(::getpid()) + ".rec");
  for (const auto& cut : cuts) {
    std::ofstream(rec, std::ios::trunc) << cut.text;
    int code = -1;
    const std::string out = RunSkyrend("--headless" + kAssets + " --replay " + rec.string(), code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find(rec.string() + cut.says), std::string::npos) << out;
  }
  fs::remove(rec);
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
  // One check a game second: at 70 % a second takes 60 / 0.7 frames (the last one may be partial).
  EXPECT_NEAR(static_cast<double>(frames) / (60.0 / 0.7), checks, 1.0);
  ASSERT_FALSE(end.empty());
  out = RunSkyrend("--headless --replay " + rec, code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find(end + "\n"), std::string::npos) << out;
}
