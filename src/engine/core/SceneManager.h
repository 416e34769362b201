#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class GameObject;

// Progress of an asynchronous scene load. Progress rises to 0.9 while the scene is read and built,
// then waits while allowSceneActivation is false; activation brings it to 1 and fires completed.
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
  std::vector<std::unique_ptr<GameObject>> roots;
};

// How a scene file becomes objects, filled by the scene reader (serial), which the core cannot
// include: read the file's text, then parse it and build its root objects. Each answers false with
// the reason on failure.
struct SceneReader {
  bool (*readText)(const std::string& file, std::string& text, std::string& error) = nullptr;
  bool (*build)(const std::string& text, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                std::string& error) = nullptr;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  static void SetSceneReader(SceneReader reader);
  ~SceneManager();
  // Scenes are "scenes/<name>.json" in the asset folder.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Reads, builds and activates at once.
  bool LoadScene(const std::string& name, std::string& error);
  // One step of every pending load; called once per frame.
  void Tick();
  bool loading() const { return !ops_.empty(); }

 private:
  bool Advance(AsyncOperation& op);
  void Activate(AsyncOperation& op);
  Engine& engine_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
