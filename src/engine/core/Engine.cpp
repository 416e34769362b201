/*
 * Drives one game's frames and carries out the destruction of its objects. Enabled components sit
 * in lists for start, fixed, update and late callbacks, and Frame walks these in a fixed order
 * between the module hooks, timers and routines. Destroy only queues an object; FlushDestroys
 * deletes it after the late and end-of-frame work, before rendering. The lists hold raw pointers,
 * so a component must be unregistered before it is freed. Hooks reach the engine through
 * g_current, which Frame and the destructor therefore set first.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clocks.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// The current engine, and its clocks for time's free functions.
void SetCurrent(Engine* e) {
  g_current = e;
  Clocks::Current() = e ? Clocks{&e->time(), &e->timers(), &e->random(), &e->presentationRandom()} : Clocks{};
}
}  // namespace

void ComponentList::Add(Component* c) {
  // listSlot_ is the component's index in this list, or -1 when it is absent, so a second Add does
  // nothing and Remove needs no search.
  if (c->listSlot_[slot_] >= 0) return;
  c->listSlot_[slot_] = static_cast<int>(items_.size());
  items_.push_back(c);
}

void ComponentList::Remove(Component* c) {
  int i = c->listSlot_[slot_];
  if (i < 0) return;
  // Nulled instead of erased, so that the indices of a running ForEach and the slots of the other
  // components stay valid.
  items_[static_cast<size_t>(i)] = nullptr;
  c->listSlot_[slot_] = -1;
  ++holes_;
  Compact();
}

void ComponentList::Compact() {
  // Entries must not shift during a walk; the outermost ForEach compacts when it ends.
  if (walking_ > 0 || holes_ == 0) return;
  // Amortised: compact when a quarter of the list is holes, or when it is small.
  if (holes_ * 4 < items_.size() && items_.size() > 64) return;
  // With 100 entries, 24 holes are left alone (96 < 100) and the 25th triggers this pass.
  // Survivors slide down in order, and each one's slot must follow its new index.
  size_t w = 0;
  for (size_t r = 0; r < items_.size(); ++r) {
    if (Component* c = items_[r]) {
      c->listSlot_[slot_] = static_cast<int>(w);
      items_[w++] = c;
    }
  }
  items_.resize(w);
  holes_ = 0;
}

Engine::Engine()
    : activeScene_(std::make_unique<Scene>("Untitled")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      sceneManager_(std::make_unique<SceneManager>(*this)),
      previous_(g_current) {
  // previous_ has already taken the old g_current in the initialiser list; the destructor puts it
  // back.
  SetCurrent(this);
}

Engine::~Engine() {
  // OnDestroy hooks that call Engine::Get during teardown must reach this engine, even if another
  // was made current since.
  SetCurrent(this);
  sceneManager_.reset();
  activeScene_->DestroyAll();
  persistentScene_->DestroyAll();
  routines_.Clear();
  timers_.CancelAll();
  // The raw pointers go before the owned modules they may point to.
  modules_.clear();
  while (!ownedModules_.empty()) ownedModules_.pop_back();  // newest first
  SetCurrent(previous_);
}

Engine& Engine::Get() {
  // Code that may run with no engine current uses TryGet instead.
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::TryGet() { return g_current; }

void Engine::SeedRandom(uint64_t seed) {
  // Two separate generators fed from one seed: draws for presentation do not advance the gameplay
  // sequence.
  random_.Seed(seed);
  presentationRandom_.Seed(Random::PresentationSeed(seed));
}

void Engine::AddModule(EngineModule* module) {
  // A module added twice is still called once per phase; the calls follow the order of adding.
  if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::RemoveModule(EngineModule* module) { std::erase(modules_, module); }

EngineModule* Engine::AdoptModule(std::unique_ptr<EngineModule> module) {
  EngineModule* raw = module.get();
  ownedModules_.push_back(std::move(module));
  AddModule(raw);
  return raw;
}

void Engine::Register(Component* c) {
  // A component enabled again after its Start is not queued for another one. Likewise a
  // callbackMask_ bit, set when a base callback ran, keeps it off that list for good.
  if (!c->started_) start_.Add(c);
  if (!(c->callbackMask_ & Component::kNoUpdate)) update_.Add(c);
  if (!(c->callbackMask_ & Component::kNoLateUpdate)) late_.Add(c);
  if (!(c->callbackMask_ & Component::kNoFixedUpdate)) fixed_.Add(c);
}

void Engine::Unregister(Component* c) {
  start_.Remove(c);
  update_.Remove(c);
  late_.Remove(c);
  fixed_.Remove(c);
}

void Engine::RunPendingStarts() {
  // A Start may enable further components, which ForEach does not visit because it fixes its
  // length on entry, so each round picks up the ones added by the last. After 16 rounds the rest
  // wait for the next call, which stops an endless chain from hanging the frame.
  for (int round = 0; round < 16 && start_.size() > 0; ++round) {
    start_.ForEach([&](Component* c) {
      start_.Remove(c);
      if (!c->started_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        c->Start();
      }
    });
  }
}

void Engine::Frame(float realDeltaTime) {
  Engine* saved = g_current;
  SetCurrent(this);
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = realDeltaTime;
  t.unscaledTime += realDeltaTime;
  // The clamp comes before the scale: with a maximum of 0.1 and a timeScale of 2, a real delta of
  // 0.5 gives 0.2. Unscaled time still advances by the full 0.5.
  float gameDelta = std::min(realDeltaTime, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = gameDelta;
  t.time += gameDelta;

  // Indexed rather than iterated, since a hook that adds a module may reallocate the vector.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->BeginFrame();

  // Covers components enabled during an earlier fixed step of this frame: their Start runs right
  // before their first callback. Their entry in start_ is dropped later without a second call.
  auto startIfNeeded = [](Component* c) {
    if (!c->started_) {
      c->started_ = true;
      c->Start();
    }
  };

  // 2. Fixed steps.
  RunPendingStarts();
  t.accumulator += gameDelta;
  // With steps of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 over. The small
  // tolerance keeps rounding from delaying a step that is due, and testing timeScale on each pass
  // lets a pause made inside a step stop the remaining ones.
  while (t.timeScale > 0 && t.accumulator + 1e-5f >= t.fixedDeltaTime) {
    t.accumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    fixed_.ForEach([&](Component* c) {
      startIfNeeded(c);
      // Start may just have disabled the component.
      if (!c->onEnableCalled_) return;
      c->FixedUpdate();
      if (c->callbackMask_ & Component::kNoFixedUpdate) fixed_.Remove(c);
    });
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->PhysicsStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (t.accumulator < 0) t.accumulator = 0;

  // 3. Start, then Update.
  RunPendingStarts();
  update_.ForEach([&](Component* c) {
    startIfNeeded(c);
    if (!c->onEnableCalled_) return;
    c->Update();
    if (c->callbackMask_ & Component::kNoUpdate) update_.Remove(c);
  });

  // 4. Timers, tweens, routines and scene loads whose waits are over.
  timers_.Tick(t.time, t.unscaledTime);
  tweens_.Tick(gameDelta);
  routines_.ResumeFrame(t.time, t.unscaledTime);
  sceneManager_->Tick();

  // 5. LateUpdate.
  late_.ForEach([&](Component* c) {
    // A component enabled during this frame's Update is already listed here but has not started;
    // its LateUpdate waits until Start has run.
    if (!c->onEnableCalled_ || !c->started_) return;
    c->LateUpdate();
    if (c->callbackMask_ & Component::kNoLateUpdate) late_.Remove(c);
  });

  // 6. End of frame.
  routines_.ResumeEndOfFrame();

  // 7. Deferred destroys.
  FlushDestroys();

  // 8. Render.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->Render();
  // A nested Frame hands back to the engine that was current; with none before, this one stays
  // current.
  SetCurrent(saved ? saved : this);
}

void Engine::BeginWorldDraw() {
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->BeginWorldDraw();
}

void Engine::EndWorldDraw() {
  // In reverse, so that placements stacked by several modules are undone last to first.
  for (size_t mi = modules_.size(); mi-- > 0;) modules_[mi]->EndWorldDraw();
}

void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // The delay runs on game time: at timeScale 0.5, a delay of 2 lasts about 4 real seconds.
    // destroyRequested_ stays unset, so an immediate Destroy can still overtake it.
    delayed_.push_back({object->anchor(), time_.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  // The queue keeps the anchor and not the object, so an object deleted before the flush shows up
  // as a null target and is skipped.
  destroyQueue_.push_back(object->anchor());
}

void Engine::FlushDestroys() {
  for (size_t i = 0; i < delayed_.size();) {
    if (!delayed_[i].anchor->target) {
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
    } else if (delayed_[i].due <= time_.time) {
      Object* o = delayed_[i].anchor->target;
      delayed_.erase(delayed_.begin() + static_cast<long>(i));
      // Due objects join destroyQueue_ before it is walked, so they go in this same flush.
      Destroy(o, 0);
    } else {
      ++i;
    }
  }
  // OnDestroy may ask for more destroys; they happen in this same flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    // Copied, because a destroy requested inside the call may grow the queue and move its storage.
    auto anchor = destroyQueue_[i];
    if (Object* o = anchor->target) {
      DestroyImmediate(o);
    }
  }
  destroyQueue_.clear();
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("a Transform cannot be destroyed; destroy its GameObject");
      return;
    }
    DestroyComponentNow(c);
  }
}

void Engine::DestroyObjectNow(GameObject* go) {
  if (go->activeInHierarchy_) {
    go->activeSelf_ = false;  // so that nothing below wakes up again while it goes
    go->Deactivate();
  }
  // OnDestroy for everything that woke, parents before children.
  std::vector<GameObject*> stack{go};
  std::vector<GameObject*> order;
  // Children are pushed in reverse so that they pop in order: A with children B and C gives A, B,
  // everything under B, then C.
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (GameObject* g : order) {
    for (auto& c : g->components_) {
      Unregister(c.get());
      if (c->awoken_) {
        // Cleared before the hook, so that OnDestroy is not called twice for one Awake.
        c->awoken_ = false;
        c->OnDestroy();
      }
      routines_.StopOwnedBy(c.get());
    }
    routines_.StopOwnedBy(g);
  }
  // Takes the tree out of its parent or scene and frees it at the end of this function, after the
  // hooks have run.
  std::unique_ptr<GameObject> owned;
  if (GameObject* p = go->parent_) owned = p->DetachChild(go);
  else if (go->scene_) owned = go->scene_->DetachRoot(go);
  // A template root (no owner) is freed by whoever holds it.
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  Unregister(c);
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  routines_.StopOwnedBy(c);
  if (go) {
    // This frees the component, so c must not be used afterwards; the hooks above ran while it was
    // still attached.
    std::erase_if(go->components_, [&](auto& p) { return p.get() == c; });
    go->MarkHierarchyChanged();
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // only roots can survive; take the whole tree
  // Templates belong to no scene and are left alone.
  if (object->scene_ == persistentScene_.get() || !object->scene_) return;
  auto owned = object->scene_->DetachRoot(object);
  persistentScene_->AddRoot(std::move(owned));
}

void Engine::SwapActiveScene(std::unique_ptr<Scene> scene) {
  std::unique_ptr<Scene> old = std::move(activeScene_);
  // The new scene is in place before the old one is torn down, so objects created by OnDestroy
  // hooks land in the new scene.
  activeScene_ = std::move(scene);
  old->DestroyAll();
}

void Destroy(Object* object, float delay) { Engine::Get().Destroy(object, delay); }
void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }

}  // namespace engine
