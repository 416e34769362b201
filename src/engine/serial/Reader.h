#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Field.h"

namespace engine {

class GameObject;

// Deeper JSON is refused before it is parsed, so that nothing that walks a document can run out
// of stack.
inline constexpr size_t kMaxJsonDepth = 200;

// Parses JSON text; an error names the file, line and column. Every exception of the JSON
// library becomes an error line, nesting deeper than kMaxJsonDepth is one.
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string& error);
// Where text nests deeper than `maxDepth` (the offset of the bracket), npos when it does not.
size_t JsonDepthLimitOffset(std::string_view text, size_t maxDepth);
// The description of a JSON library exception without the library's own id and place.
std::string JsonReason(const Json::exception& e);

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

}  // namespace engine
