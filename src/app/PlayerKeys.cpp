#include "app/PlayerKeys.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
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

}  // namespace app
