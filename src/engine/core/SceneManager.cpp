#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Reader.h"

namespace engine {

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

namespace {
// Frames over which the assets of a scene are loaded before it is built.
constexpr size_t kAssetFrames = 5;

void CollectAssets(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const char* key : {"asset", "prefab"}) {
      auto it = j.find(key);
      if (it == j.end() || !it->is_string()) continue;
      std::string path = it->get<std::string>();
      if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
      if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
    }
    for (auto& [key, value] : j.items()) CollectAssets(value, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectAssets(v, out);
  }
}

bool IsPrefab(const std::string& path) {
  return path.rfind("prefabs/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

// The asset paths a prefab file names, found in its text without parsing it.
void ScanPrefab(const std::string& text, std::vector<std::string>& out) {
  for (const char* key : {"\"asset\"", "\"prefab\""}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      size_t i = at + std::char_traits<char>::length(key);
      while (i < text.size() && (text[i] == ' ' || text[i] == ':')) ++i;
      if (i >= text.size() || text[i] != '"') continue;
      const size_t close = text.find('"', i + 1);
      if (close == std::string::npos) break;
      std::string path = text.substr(i + 1, close - i - 1);
      if (size_t hash = path.find('#'); hash != std::string::npos) path.resize(hash);
      out.push_back(std::move(path));
    }
  }
}

// Puts what each prefab names before the prefab itself, so that loading it finds them cached.
void OrderAssets(std::vector<std::string>& assets) {
  std::vector<std::string> ordered, seen;
  auto visit = [&](auto&& self, const std::string& path, int depth) -> void {
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) return;
    seen.push_back(path);
    if (IsPrefab(path) && depth < 8) {
      std::string text, error;
      std::vector<std::string> named;
      if (Assets::ReadText(path, text, error)) ScanPrefab(text, named);
      for (const std::string& n : named) self(self, n, depth + 1);
    }
    ordered.push_back(path);
  };
  for (const std::string& path : assets) visit(visit, path, 0);
  assets = std::move(ordered);
}
}  // namespace

// Read and parse; load the assets a share a frame; build a root a frame. A loading bar moves
// between the steps and no frame holds the whole load.
bool SceneManager::Advance(AsyncOperation& op) {
  std::string err;
  std::string file = "scenes/" + op.name + ".json";
  switch (op.stage) {
    case 0: {
      Json doc;
      if (!Assets::ReadText(file, op.text, err) || !ParseJson(op.text, file, doc, err)) break;
      op.text.clear();
      op.builder = std::make_unique<SceneObjectsBuilder>();
      if (!op.builder->Begin(doc, file, err)) break;
      CollectAssets(doc, op.assets);
      OrderAssets(op.assets);
      op.stage = 1;
      op.progress = 0.2f;
      return true;
    }
    case 1: {
      if (op.nextAsset >= op.assets.size()) {
      } else if (assetBudgetSeconds > 0) {
        // Real time: as many as fit in the budget, at least one.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(assetBudgetSeconds);
        do Assets::Prefetch(op.assets[op.nextAsset++]);
        while (op.nextAsset < op.assets.size() && std::chrono::steady_clock::now() < until);
      } else {
        const size_t share = (op.assets.size() + kAssetFrames - 1) / kAssetFrames;
        for (size_t i = 0; i < share && op.nextAsset < op.assets.size(); ++i) Assets::Prefetch(op.assets[op.nextAsset++]);
      }
      op.progress = 0.2f + 0.4f * static_cast<float>(op.nextAsset) / static_cast<float>(std::max<size_t>(1, op.assets.size()));
      if (op.nextAsset >= op.assets.size()) op.stage = 2;
      return true;
    }
    case 2: {
      if (!op.builder->Step(err)) break;
      if (!op.builder->done()) {
        op.progress = std::min(0.85f, op.progress + 0.3f / static_cast<float>(std::max<size_t>(1, op.builder->rootCount())));
        return true;
      }
      op.roots = op.builder->TakeRoots();
      op.builder.reset();
      op.stage = 3;
      op.progress = 0.9f;
      return true;
    }
    default: return true;
  }
  op.builder.reset();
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
    const auto start = std::chrono::steady_clock::now();
    if (op->stage < 3) {
      Advance(*op);
    } else if (op->stage == 3 && op->allowSceneActivation) {
      Activate(*op);
      op->completed.Invoke();
    } else {
      continue;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++op->steps;
    op->longestStepMs = std::max(op->longestStepMs, ms);
    if (op->isDone)
      Log::Debug("scene '" + op->name + "': loaded in " + std::to_string(op->steps) + " frames, the longest step " +
                 std::to_string(static_cast<int>(op->longestStepMs)) + " ms");
  }
  std::erase_if(ops_, [](const auto& op) { return op->failed() || op->isDone; });
}

}  // namespace engine
