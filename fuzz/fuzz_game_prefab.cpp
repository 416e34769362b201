// Prefabs and scenes read with the game's own component registry, so that every component type's
// fields and the checks of their values (the mission table's among them) are fuzzed. The first byte
// picks a prefab or a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSceneInput.h"
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "engine/serial/ComponentTypes.h"
#include "engine/serial/Reader.h"

namespace Quorvel {
void RegisterGameComponents();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  engine::RegisterEngineComponents();
  Quorvel::RegisterGameComponents();
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadSceneOrPrefab(data, size);
  return 0;
}
