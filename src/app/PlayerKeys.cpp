/*
 * Builds the key bindings in layers and ties them to recordings. Each layer is parsed over the one
 * before, so the player's file wins over the shipped keys, and those win over the built-in ones.
 * The registered setting uses the same loader to rebuild the base that recorded bindings are put
 * over.
 */
#include "app/PlayerKeys.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/SimulationSettings.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/Assets.h"
#include "foundation/KeyBindings.h"

namespace app {

engine::InputBindings LoadKeyBindings(bool readPlayerFile) {
  engine::InputBindings bindings = engine::InputBindings::Defaults();
  Quorvel::KeyBindings::AddSecondSeat(bindings);
  std::string error;
  if (engine::Assets::Exists("settings/input.json")) {
    std::string text;
    if (!engine::Assets::ReadText("settings/input.json", text, error) ||
        !bindings.Parse(text, engine::Assets::Resolve("settings/input.json", error), error))
      engine::Log::Error(error);
  }
  // Copied before the player's file is read, so that SetUp gets the shipped keys as the defaults,
  // without the player's changes.
  const engine::InputBindings defaults = bindings;
  std::string file;
  bool unreadable = false;
  if (readPlayerFile) {
    file = (engine::DataFolder() / "input.json").string();
    if (!bindings.LoadFile(file, error)) {
      engine::Log::Error(error + " (the default keys are used; the file is kept)");
      unreadable = true;
    }
  }
  Quorvel::KeyBindings::SetUp(defaults, file, unreadable);
  return bindings;
}

void RegisterBindingsSetting() {
  engine::SimulationSetting setting;
  setting.get = [] {
    engine::InputModule* input = engine::InputModule::Current();
    return input ? engine::Json::parse(input->bindings().ToJson()) : engine::Json();
  };
  setting.set = [](const engine::Json& value, std::string& error) {
    engine::InputModule* input = engine::InputModule::Current();
    if (!input) return true;
    // The shipped keys, with no player file: whatever the replay rebinds is not saved.
    engine::InputBindings bindings = LoadKeyBindings(false);
    // A null value, which the getter gives when there is no input module, leaves the shipped keys
    // as they are.
    if (!value.is_null() && !bindings.Parse(value.dump(), "bindings", error)) return false;
    input->SetBindings(std::move(bindings));
    return true;
  };
  engine::RegisterSimulationSetting("bindings", std::move(setting));
}

}  // namespace app
