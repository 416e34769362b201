#pragma once
// The input both prefab harnesses read: a selector byte (odd: a scene's objects, even: a prefab),
// then the JSON text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Reader.h"

namespace fuzz {

inline void ReadSceneOrPrefab(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string text = Text(data + 1, size - 1);
  engine::Json doc;
  std::string error;
  if (!engine::ParseJson(text, "fuzz.json", doc, error)) return;
  if (data[0] & 1) {
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    engine::ReadSceneObjects(doc, "fuzz.json", roots, error);
  } else {
    engine::ReadPrefab(doc, "fuzz.json", error);
  }
}

}  // namespace fuzz
