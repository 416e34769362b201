#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/time/Random.h"
#include "engine/core/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/TimerScheduler.h"
#include "engine/core/Tween.h"

namespace engine {

class GameObject;
class SceneManager;

// A flat list of components that a frame walks; removal leaves a hole filled on compaction so
// that the walk stays in insertion order while components come and go.
class ComponentList {
 public:
  explicit ComponentList(int slot) : slot_(slot) {}
  void Add(Component* c);
  void Remove(Component* c);
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++walking_;
    size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = items_[i]) fn(c);
    --walking_;
    Compact();
  }
  size_t size() const { return items_.size() - holes_; }

 private:
  void Compact();
  int slot_;
  std::vector<Component*> items_;
  size_t holes_ = 0;
  int walking_ = 0;
};

// Something outside the core that joins the frame: input polls first, physics steps after the
// FixedUpdates of each step, rendering draws last.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeginFrame() {}
  virtual void PhysicsStep(float /*dt*/) {}
  virtual void Render() {}
  // Around building the world's draw list: a module may show objects at a draw-only placement
  // (bodies between two physics steps) and puts them back in EndWorldDraw.
  virtual void BeginWorldDraw() {}
  virtual void EndWorldDraw() {}
};

// The runtime of one game: scenes, frame order, time, routines, timers, tweens and destroys.
// Creating one makes it the current engine for the free functions (Destroy, Instantiate, Time...).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  SceneManager& sceneManager() { return *sceneManager_; }
  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  TimerScheduler& timers() { return timers_; }
  TweenRunner& tweens() { return tweens_; }
  // The gameplay stream; presentation draws go to presentationRandom().
  Random& random() { return random_; }
  Random& presentationRandom() { return presentationRandom_; }
  // Seeds both streams from one seed, as a run starts.
  void SeedRandom(uint64_t seed);

  void AddModule(EngineModule* module);
  void RemoveModule(EngineModule* module);
  // Adds a module the engine owns; owned modules are deleted after the scenes, so that components
  // being destroyed can still reach them.
  EngineModule* AdoptModule(std::unique_ptr<EngineModule> module);
  // First module of type T, or nullptr.
  template <class T>
  T* FindModule() const {
    for (auto* m : modules_)
      if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
  }

  // Runs one frame of the given real duration in the architecture's order.
  void Frame(float realDeltaTime);
  // The modules' draw-only placements, around drawing the world (the render module calls these).
  void BeginWorldDraw();
  void EndWorldDraw();

  void Destroy(Object* object, float delay = 0);
  // Destroys now; used by scene unload and by code that must not wait for the frame's end.
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  // Replaces the active scene; the old one's objects are destroyed at once.
  void SwapActiveScene(std::unique_ptr<Scene> scene);

  size_t updateCount() const { return update_.size(); }

  // The game asks to end (a Quit button); the program's loop ends after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void RunPendingStarts();
  void FlushDestroys();
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* c);

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::unique_ptr<SceneManager> sceneManager_;
  TimeState time_;
  RoutineScheduler routines_;
  TimerScheduler timers_;
  TweenRunner tweens_;
  Random random_;
  Random presentationRandom_{Random::PresentationSeed(1)};
  bool quitRequested_ = false;
  ComponentList update_{0}, late_{1}, fixed_{2}, start_{3};
  std::vector<EngineModule*> modules_;
  std::vector<std::unique_ptr<EngineModule>> ownedModules_;
  struct PendingDestroy {
    std::shared_ptr<detail::Anchor> anchor;
    double due;
  };
  std::vector<std::shared_ptr<detail::Anchor>> destroyQueue_;
  std::vector<PendingDestroy> delayed_;
  Engine* previous_ = nullptr;
};

// Free functions on the current engine.
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
