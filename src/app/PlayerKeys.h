#pragma once
// The keys at start: the engine's defaults, the game's shipped assets/settings/input.json over
// them, then the player's input.json from the data folder. A broken file is named with the place
// of the fault in the log and the keys before it stay; the file itself is left as it is.
#include "engine/input/Input.h"

namespace app {

// readPlayerFile: a window, or a headless run given --data-dir (tests never read a player's keys).
engine::InputBindings LoadKeyBindings(bool readPlayerFile);

// The bindings are a setting that changes the simulation (engine/input/SimulationSettings.h): a
// recording carries the input module's whole set, a replay puts it back over the shipped keys (and
// saves nothing). Registered once at start.
void RegisterBindingsSetting();

}  // namespace app
