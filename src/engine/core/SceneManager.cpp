#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
SceneReader& Reader() {
  static SceneReader reader;
  return reader;
}
}  // namespace

void SceneManager::SetSceneReader(SceneReader reader) { Reader() = reader; }

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;
SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name = name;
  ops_.push_back(op);
  return op;
}

bool SceneManager::LoadScene(const std::string& name, std::string& error) {
  AsyncOperation op;
  op.name = name;
  while (op.stage < 3 && Advance(op)) {
  }
  if (op.failed()) {
    error = op.error;
    return false;
  }
  Activate(op);
  return true;
}

// Read, parse, build: one stage per frame, so a loading bar can move.
bool SceneManager::Advance(AsyncOperation& op) {
  std::string err;
  std::string file = "scenes/" + op.name + ".json";
  const SceneReader& reader = Reader();
  switch (op.stage) {
    case 0:
      if (!reader.readText || !reader.build) {
        err = "no scene reader is installed";
        break;
      }
      if (!reader.readText(file, op.text, err)) break;
      op.stage = 1;
      op.progress = 0.3f;
      return true;
    case 1: {
      const bool built = reader.build(op.text, file, op.roots, err);
      op.text.clear();
      if (!built) break;
      op.stage = 3;
      op.progress = 0.9f;
      return true;
    }
    default: return true;
  }
  op.error = err;
  Log::Error("scene '" + op.name + "' not loaded: " + err);
  return false;
}

void SceneManager::Activate(AsyncOperation& op) {
  auto scene = std::make_unique<Scene>(op.name);
  Scene* raw = scene.get();
  engine_.SwapActiveScene(std::move(scene));
  for (auto& r : op.roots) raw->AddRoot(std::move(r));
  op.roots.clear();
  op.progress = 1.0f;
  op.isDone = true;
  op.stage = 4;
}

void SceneManager::Tick() {
  for (size_t i = 0; i < ops_.size(); ++i) {
    auto op = ops_[i];
    if (op->stage < 3) {
      Advance(*op);
    } else if (op->stage == 3 && op->allowSceneActivation) {
      Activate(*op);
      op->completed.Invoke();
    }
  }
  std::erase_if(ops_, [](const auto& op) { return op->failed() || op->isDone; });
}

}  // namespace engine
