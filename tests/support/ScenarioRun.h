#pragma once
// Runs the shipped program on a scenario script (skyrend --script), headless, over a data folder
// whose store a test may seed first. Verbose, so that the output says what the game did.

#include <cstdio>
#include <map>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace testing_support {

struct ScenarioRun {
  int code = -1;
  std::string out;  // stdout and stderr
  bool Has(const std::string& part) const { return out.find(part) != std::string::npos; }
};

// A shell command's exit status and everything it printed (give it 2>&1 for stderr too).
inline ScenarioRun RunCommand(const std::string& command) {
  ScenarioRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[1024];
  while (fgets(buf, sizeof buf, pipe)) r.out += buf;
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `environment`: variables of the run (HOME, for what the game writes into the player's folders).
inline ScenarioRun PlayScript(const TempDir& data, const std::string& script, const std::string& extra = "",
                              const std::map<std::string, std::string>& environment = {}) {
  std::string variables;
  for (const auto& [name, value] : environment) variables += name + "=\"" + value + "\" ";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ") + variables + "\"" + SKYREND_BINARY +
                              "\" --headless --verbose --seed 1 " + extra + " --data-dir \"" + data.path().string() +
                              "\" --script \"" + script + "\" 2>&1";
  return RunCommand(command);
}

inline std::string ShippedScenario(const std::string& name) { return std::string(SKYREND_SCENARIOS_DIR) + "/" + name; }

inline void SeedStore(const TempDir& data, const std::map<std::string, int>& values) {
  auto store = engine::SqliteKeyValueStore::Open(data / "store.db");
  for (const auto& [key, value] : values) store->SetInt(key, value);
}

}  // namespace testing_support
