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
