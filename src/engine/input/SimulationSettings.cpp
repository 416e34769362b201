/*
 * Keeps one process-wide table of named getter and setter pairs and moves their values to and from
 * a JSON object. Capturing asks the getters; applying checks the names, then runs the setters in
 * name order.
 */
#include "engine/input/SimulationSettings.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, SimulationSetting>& Registry() {
  static std::map<std::string, SimulationSetting> settings;
  return settings;
}
}  // namespace

void RegisterSimulationSetting(const std::string& name, SimulationSetting setting) {
  Registry()[name] = std::move(setting);
}

void UnregisterSimulationSetting(const std::string& name) { Registry().erase(name); }

Json CaptureSimulationSettings() {
  Json out = Json::object();
  for (const auto& [name, setting] : Registry())
    if (setting.get) out[name] = setting.get();
  return out;
}

bool ApplySimulationSettings(const Json& settings, const std::string& file, std::string& error) {
  for (const auto& item : settings.items())
    if (!Registry().contains(item.key())) {
      error = file + ": the recording holds the setting '" + item.key() + "', which this program does not know";
      return false;
    }
  // The loop above has seen each name first, so an unknown one changes nothing. A setter that
  // fails here leaves the settings before it already changed.
  for (const auto& [name, setting] : Registry()) {
    if (!setting.set) continue;
    const Json value = settings.contains(name) ? settings[name] : Json();
    std::string why;
    if (!setting.set(value, why)) {
      error = file + ": setting '" + name + "': " + why;
      return false;
    }
  }
  return true;
}

}  // namespace engine
