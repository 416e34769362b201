/*
 * Loads scenes through an installed reader, at once with LoadScene or over frames with
 * LoadSceneAsync and Tick. Both drive an AsyncOperation through Advance: stage 0 reads, 1 loads
 * assets or builds everything, 2 builds roots, 3 is ready. Activate then hands a new scene to the
 * engine, moves the roots into it and sets stage 4. A failure records its reason in the operation
 * and leaves the active scene alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// One reader serves all managers, and it must be set before the first load.
SceneReader& Reader() {
  static SceneReader reader;
  return reader;
}
}  // namespace

void SceneManager::SetSceneReader(SceneReader reader) { Reader() = reader; }

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;
SceneManager::~SceneManager() = default;

// Only queues the load; reading starts in Tick. The caller shares the operation and can follow it
// after the manager has dropped it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name = name;
  ops_.push_back(op);
  return op;
}

bool SceneManager::LoadScene(const std::string& name, std::string& error) {
  AsyncOperation op;
  op.name = name;
  // Runs the same steps as an asynchronous load without waiting for frames; allowSceneActivation
  // is not consulted.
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
}  // namespace

// Read; plan; load the assets a share a frame; build a root a frame. A loading bar moves between
// the steps and no frame holds the whole load. A reader without steps builds in one.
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
      // With begin, the text is parsed here and can be dropped. Otherwise it is kept for the
      // single build call of stage 1.
      if (reader.begin) {
        op.build = reader.begin(op.text, file, err);
        op.text.clear();
        if (!op.build) break;
      }
      op.stage = 1;
      op.progress = 0.2f;
      return true;
    case 1: {
      // Without steps the whole scene is built here and stage 2 is skipped.
      if (!op.build) {
        const bool built = reader.build(op.text, file, op.roots, err);
        op.text.clear();
        if (!built) break;
        op.stage = 3;
        op.progress = 0.9f;
        return true;
      }
      const size_t count = op.build->assetCount();
      // Nothing is left to load, as in a scene without assets; the step only moves on to stage 2.
      if (op.nextAsset >= count) {
      } else if (stepBudgetSeconds > 0) {
        op.build->LoadAsset(op.nextAsset++);  // Tick decides how many fit in the frame
      } else {
        // Rounding up keeps this to at most five steps: 12 assets give (12 + 4) / 5 = 3 a step, so
        // four steps.
        const size_t share = (count + kAssetFrames - 1) / kAssetFrames;
        for (size_t i = 0; i < share && op.nextAsset < count; ++i) op.build->LoadAsset(op.nextAsset++);
      }
      // Runs from 0.2 to 0.6, so 6 of 12 assets show 0.4. The max avoids dividing by zero when
      // there are no assets.
      op.progress = 0.2f + 0.4f * static_cast<float>(op.nextAsset) / static_cast<float>(std::max<size_t>(1, count));
      if (op.nextAsset >= count) op.stage = 2;
      return true;
    }
    case 2: {
      if (!op.build->BuildNext(err)) break;
      if (!op.build->done()) {
        // Four roots add 0.075 each. The cap stays below the 0.9 that marks a scene ready to
        // activate.
        op.progress = std::min(0.85f, op.progress + 0.3f / static_cast<float>(std::max<size_t>(1, op.build->rootCount())));
        return true;
      }
      op.roots = op.build->TakeRoots();
      op.build.reset();
      op.stage = 3;
      op.progress = 0.9f;
      return true;
    }
    default: return true;
  }
  op.build.reset();
  // Each break above ends here. failed() tests this text, so a reader that returns false must also
  // give a reason.
  op.error = err;
  Log::Error("scene '" + op.name + "' not loaded: " + err);
  return false;
}

void SceneManager::Activate(AsyncOperation& op) {
  auto scene = std::make_unique<Scene>(op.name);
  // Taken before the move, since the roots are added after the engine has received the scene.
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
    // The copy keeps the operation alive and the index stays usable if a completed handler queues
    // another load and the list reallocates. That new load gets its first step in this same Tick.
    auto op = ops_[i];
    using Clock = std::chrono::steady_clock;
    const auto frameStart = Clock::now();
    const auto budget = std::chrono::duration<double>(stepBudgetSeconds);
    auto timed = [&op](auto&& step) {
      const auto start = Clock::now();
      step();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      op->longestStepMs = std::max(op->longestStepMs, ms);
    };
    if (op->stage < 3) {
      bool more = true;
      // The first step runs whatever the budget. Another follows only if the time spent plus the
      // longest step so far stays under it: with 10 ms and a longest step of 4 ms, it goes on
      // after 5 ms but stops after 7. Reaching stage 3 ends the loop, so activation waits for a
      // later Tick.
      do timed([&] { more = Advance(*op); });
      while (more && stepBudgetSeconds > 0 && op->stage < 3 &&
             Clock::now() - frameStart + std::chrono::duration<double, std::milli>(op->longestStepMs) < budget);
    } else if (op->stage == 3 && op->allowSceneActivation) {
      timed([&] { Activate(*op); });
      // Fires after isDone is set and the roots are in the scene. Failed loads don't fire it;
      // their callers must check failed().
      op->completed.Invoke();
    } else {
      // A load held back by allowSceneActivation stays queued, and the wait is not counted in
      // frames.
      continue;
    }
    ++op->frames;
    if (op->isDone)
      Log::Debug("scene '" + op->name + "': loaded in " + std::to_string(op->frames) + " frames, the longest step " +
                 std::to_string(static_cast<int>(op->longestStepMs)) + " ms");
  }
  // Removal waits until the loop is over so that the indices above stay valid.
  std::erase_if(ops_, [](const auto& op) { return op->failed() || op->isDone; });
}

}  // namespace engine
