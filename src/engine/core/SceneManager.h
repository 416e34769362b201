#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class GameObject;
class SceneBuild;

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
  std::unique_ptr<SceneBuild> build;
  size_t nextAsset = 0;
  int frames = 0;  // that took steps
  double longestStepMs = 0;
  std::vector<std::unique_ptr<GameObject>> roots;
};

// How a scene file becomes objects, filled by the scene reader (serial), which the core cannot
// include: read the file's text, then parse it and build its root objects. Each answers false with
// the reason on failure.
struct SceneReader {
  bool (*readText)(const std::string& file, std::string& text, std::string& error) = nullptr;
  bool (*build)(const std::string& text, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                std::string& error) = nullptr;
  // The same over several frames (optional): parse and plan, then load and build in steps.
  std::unique_ptr<SceneBuild> (*begin)(const std::string& text, const std::string& file, std::string& error) = nullptr;
};

// A scene being built in steps, made by the scene reader: the assets it needs in loading order,
// then its root objects one at a time.
class SceneBuild {
 public:
  virtual ~SceneBuild() = default;
  virtual size_t assetCount() const = 0;
  // Loads an asset into the cache; a failure is left to the build, which reports it in its place.
  virtual void LoadAsset(size_t index) = 0;
  virtual size_t rootCount() const = 0;
  // Builds the next root (the last one also resolves the references); false with the reason.
  virtual bool BuildNext(std::string& error) = 0;
  virtual bool done() const = 0;
  virtual std::vector<std::unique_ptr<GameObject>> TakeRoots() = 0;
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
  // The steps of every pending load for this frame; called once per frame.
  void Tick();
  bool loading() const { return !ops_.empty(); }

  // 0: a load takes a fixed share of its steps a frame (runs on a fixed frame time repeat exactly).
  // Above 0, for a game on real time: a frame takes steps while the longest step seen so far still
  // fits in this many seconds (at least one), so that a fast machine loads in few frames and a slow
  // one never holds a frame much longer than this.
  double stepBudgetSeconds = 0;

 private:
  bool Advance(AsyncOperation& op);
  void Activate(AsyncOperation& op);
  Engine& engine_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
