#pragma once
// Whatever besides the input and the seed changes the simulation (the key bindings, the game speed,
// which device sits in which seat) is a named setting. Its owner registers how to read it and how to
// set it; a recording's header carries every registered one, and a replay sets them all before its
// first frame, so that it plays the same on any machine and data folder. A setting the recording
// does not hold is set to null: back to its default.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/JsonText.h"

namespace engine {

struct SimulationSetting {
  std::function<Json()> get;
  // False and an error (what is wrong with the value) when it cannot be set.
  std::function<bool(const Json& value, std::string& error)> set;
};

// A second registration under a name replaces the first.
void RegisterSimulationSetting(const std::string& name, SimulationSetting setting);
void UnregisterSimulationSetting(const std::string& name);
// {"bindings": {...}, ...}: every registered setting's value.
Json CaptureSimulationSettings();
// Sets every registered setting from `settings`; a name this program does not know is an error.
// `file` names the recording in the error.
bool ApplySimulationSettings(const Json& settings, const std::string& file, std::string& error);

}  // namespace engine
