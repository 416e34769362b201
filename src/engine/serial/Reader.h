#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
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

// The same a root entry at a time, so that a loading screen keeps moving while a scene is built:
// Begin, then Step until done (the last step resolves the references), then TakeRoots.
class SceneObjectsBuilder {
 public:
  SceneObjectsBuilder();
  ~SceneObjectsBuilder();
  SceneObjectsBuilder(const SceneObjectsBuilder&) = delete;
  SceneObjectsBuilder& operator=(const SceneObjectsBuilder&) = delete;

  // Checks the document's shape and keeps a copy; false with an error line naming the file.
  bool Begin(const Json& doc, const std::string& file, std::string& error);
  // Builds the next root; false with an error line naming the file, the object and the field.
  bool Step(std::string& error);
  bool done() const;
  size_t rootCount() const;
  std::vector<std::unique_ptr<GameObject>> TakeRoots();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// A scene in steps for the scene manager: the assets it names (and those its prefabs name, before
// them) to load first, then its roots one at a time. nullptr and the reason when it does not parse.
std::unique_ptr<SceneBuild> BeginSceneBuild(const std::string& text, const std::string& file, std::string& error);

// Makes the scene manager read scene files with ReadSceneObjects (the engine's registration does).
void InstallSceneReader();

}  // namespace engine
