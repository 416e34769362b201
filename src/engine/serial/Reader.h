#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Field.h"
#include "engine/serial/JsonText.h"

namespace engine {

class GameObject;



// A prefab document is one object entry:
//   {"name": "Gun", "active": true, "tag": "Player", "layer": 3 | "Player",
//    "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y]},
//    "components": [{"type": "SpriteRenderer", "enabled": true, ...fields}],
//    "children": [ ...entries ], "prefab": "prefabs/other.json" (an instance of another prefab,
//    whose name, placement and component fields the entry overrides)}
// The result is a detached, inactive template. On error: nullptr and an error line naming the file,
// the object path and the field.
std::unique_ptr<GameObject> ReadPrefab(const Json& doc, const std::string& file, std::string& error);

// A scene document: {"objects": [ ...entries ]}. References' paths start with a root's name.
bool ReadSceneObjects(const Json& doc, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                      std::string& error);

// Makes the scene manager read scene files with ReadSceneObjects (the engine's registration does).
void InstallSceneReader();

}  // namespace engine
