// Prefabs and scenes read with the game's own component registry, so that every component type's
// fields and the checks of their values (the mission table's among them) are fuzzed. The first byte
// picks a prefab or a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  if (size == 0) return 0;
  const std::string text = fuzz::Text(data + 1, size - 1);
  engine::Json doc;
  std::string error;
  if (!engine::ParseJson(text, "fuzz.json", doc, error)) return 0;
  if (data[0] & 1) {
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    engine::ReadSceneObjects(doc, "fuzz.json", roots, error);
  } else {
    engine::ReadPrefab(doc, "fuzz.json", error);
  }
  return 0;
}
