/*
 * Writes what a run started from into a recording header and restores a run from one.
 * MakeRecordingHeader and ApplyRecordingHeader are two halves of one format: an option written by
 * the first has to be checked and read back by the second. The version and the content sum decide
 * first whether a header is accepted. The simulation settings are captured into the header here,
 * but ApplyRecordingHeader does not put them back.
 */
#include "app/Recording.h"

#include "engine/input/SimulationSettings.h"
#include "engine/platform/FolderHash.h"

namespace app {

bool ContentHash(const std::string& assetsDir, std::string& out, std::string& error) {
  auto affectsPlay = [](const std::string& rel) {
    auto endsWith = [&](const char* tail) {
      const std::string t(tail);
      return rel.size() >= t.size() && rel.compare(rel.size() - t.size(), t.size(), t) == 0;
    };
    // Paths are relative to the asset folder: settings/input.json counts, so other shipped keys
    // give another sum, while music/a.ogg does not.
    return !rel.starts_with("sounds/") && !endsWith(".wav") && !endsWith(".ogg") && !endsWith(".md");
  };
  uint64_t sum = 0;
  if (!engine::HashFolder(assetsDir, affectsPlay, sum, error)) return false;
  out = engine::HexSum(sum);
  return true;
}

engine::RecordingHeader MakeRecordingHeader(const std::string& version, const std::string& content, uint64_t seed,
                                            const Options& options, const engine::KeyValueStore& store) {
  engine::RecordingHeader h;
  h.version = version;
  h.content = content;
  h.seed = seed;
  // Left out when no mission was chosen, since the reader takes the key's presence as missionSet;
  // a bare 0 could mean either.
  if (options.missionSet) h.options["mission"] = options.mission;
  h.options["autopilot"] = options.autopilot;
  // Two seats: how many and the mode (a one-player recording names neither).
  if (options.players > 1) {
    h.options["players"] = options.players;
    h.options["mode"] = options.mode;
    h.options["seat1"] = SeatPilotName(options, 0);
    h.options["seat2"] = SeatPilotName(options, 1);
  }
  for (const auto& [key, value] : store.AllEntries())
    std::visit([&h, &name = key](const auto& v) { h.store[name] = v; }, value);
  h.settings = engine::CaptureSimulationSettings();
  return h;
}

bool ApplyRecordingHeader(const engine::RecordingHeader& header, const std::string& file, const std::string& version,
                          const std::string& content, Options& options, uint64_t& seed, engine::KeyValueStore& store,
                          std::string& error) {
  if (header.version != version) {
    error = file + ": recorded by skyrend " + header.version +
            ", this is " + version + "; record it again";
    return false;
  }
  if (header.content != content) {
    error = file + ": recorded with other content (content " + header.content + ", the assets here are " + content +
            "); record it again";
    return false;
  }
  // The options are checked before the first assignment, so a header refused by these checks
  // leaves seed, options and store unchanged.
  const engine::Json& o = header.options;
  if (o.contains("mission") && !o["mission"].is_number_integer()) {
    error = file + ": option 'mission' must be a whole number";
    return false;
  }
  if (o.contains("autopilot") && !o["autopilot"].is_boolean()) {
    error = file + ": option 'autopilot' must be true or false";
    return false;
  }
  if ((o.contains("players") && !o["players"].is_number_integer()) || (o.contains("mode") && !o["mode"].is_string())) {
    error = file + ": options 'players' and 'mode' must be a whole number and a text";
    return false;
  }
  for (const char* seat : {"seat1", "seat2"}) {
    if (!o.contains(seat)) continue;
    const bool known = o[seat].is_string() && (o[seat] == "human" || o[seat] == "easy" || o[seat] == "normal" || o[seat] == "hard");
    if (!known) {
      error = file + ": option '" + seat + "' must be human, easy, normal or hard";
      return false;
    }
  }
  seed = header.seed;
  options.seat1 = o.value("seat1", std::string());
  options.seat2 = o.value("seat2", std::string());
  options.missionSet = o.contains("mission");
  options.mission = options.missionSet ? o["mission"].get<int>() : 0;
  options.autopilot = o.value("autopilot", false);
  options.players = o.value("players", 1);
  options.mode = o.value("mode", std::string());
  // The same rule as in ParseOptions: a header for two players that names no mission still counts
  // as set, with mission 0.
  if (options.players > 1) options.missionSet = true;
  // Cleared first, so that no value from outside the header stays in the store.
  store.DeleteAll();
  for (const auto& [key, value] : header.store.items()) {
    // The integer test has to come first: is_number is true for whole numbers too, and they would
    // be stored as floats.
    if (value.is_number_integer()) store.SetInt(key, value.get<int>());
    else if (value.is_number()) store.SetFloat(key, value.get<float>());
    else if (value.is_string()) store.SetString(key, value.get<std::string>());
    else {
      error = file + ": store value '" + key + "' must be a number or a text";
      return false;
    }
  }
  return true;
}

}  // namespace app
