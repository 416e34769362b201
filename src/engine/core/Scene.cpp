/*
 * Holds the root objects of a scene and searches, adds, detaches and destroys them. The scene owns
 * each root through roots_, and ownership moves in with AddRoot and out with DetachRoot. Find
 * walks whole trees but only through active objects, while FindRoot compares root names alone,
 * active or not.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

namespace {
GameObject* FindActive(GameObject* g, std::string_view name) {
  // An inactive object ends the search of its whole branch, so its children are not visited.
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name() == name) return g;
  for (auto& c : g->children())
    if (GameObject* f = FindActive(c.get(), name)) return f;
  return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const {
  for (auto& r : roots_)
    if (GameObject* f = FindActive(r.get(), name)) return f;
  return nullptr;
}

// A negative index, or one at or past the end, appends. The object is in the list before its scene
// and active state are refreshed, so code run by those calls finds it among the roots.
GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
  GameObject* raw = object.get();
  raw->parent_ = nullptr;
  raw->transform()->MarkChanged();
  if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
  else roots_.insert(roots_.begin() + index, std::move(object));
  raw->SetSceneRecursive(this);
  raw->RefreshActive();
  return raw;
}

// The caller takes ownership; the result is null when the object is not a root of this scene.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::DestroyAll() {
  Engine* e = Engine::TryGet();
  // Goes from the last root to the first and reads the list afresh each time. With an engine, the
  // loop ends only because DestroyImmediate removes the root from roots_.
  while (!roots_.empty()) {
    GameObject* r = roots_.back().get();
    if (e) e->DestroyImmediate(r);
    else roots_.pop_back();
  }
}

}  // namespace engine
