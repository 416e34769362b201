#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class GameObject;
class SceneObjectsBuilder;

// Progress of an asynchronous scene load. Progress rises to 0.9 while the scene is read and built,
// then waits while allowSceneActivation is false; activation brings it to 1 and fires completed.
// The assets the scene names (and those their prefabs name, first) are loaded a share a frame,
// then the objects are built from the cache a root a frame.
class AsyncOperation {
 public:
  AsyncOperation();
  ~AsyncOperation();
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string error;  // set when the load failed (isDone then stays false)
  Event<> completed;
  bool failed() const { return !error.empty(); }

 private:
  friend class SceneManager;
  std::string name;
  int stage = 0;
  std::string text;
  std::vector<std::string> assets;  // to load into the cache before the objects are built
  size_t nextAsset = 0;
  std::unique_ptr<SceneObjectsBuilder> builder;
  int steps = 0;
  double longestStepMs = 0;
  std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();
  // Scenes are "scenes/<name>.json" in the asset folder.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Reads, builds and activates at once.
  bool LoadScene(const std::string& name, std::string& error);
  // One step of every pending load; called once per frame.
  void Tick();
  bool loading() const { return !ops_.empty(); }

  // 0: the assets of a scene are loaded a fixed share a frame (runs on a fixed frame time repeat
  // exactly). Above 0: as many a frame as fit in this many seconds, for a game on real time, where
  // a share could hold a frame too long on a slow machine.
  double assetBudgetSeconds = 0;

 private:
  bool Advance(AsyncOperation& op);
  void Activate(AsyncOperation& op);
  Engine& engine_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
