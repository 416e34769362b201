/*
 * Maintains the scene tree and decides which objects are awake. Parents own their children through
 * unique_ptr; AddChild and DetachChild change only ownership, links and scene, and callers that
 * need the active state updated follow with RefreshActive. That compares the wanted state with
 * activeInHierarchy_ and calls Activate or Deactivate, which run the component hooks and then
 * refresh the children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform_.gameObject_ = this; }

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  if (parent) {
    parent->gameObject()->AddChild(std::move(owned));
  } else {
    Engine::Get().activeScene().AddRoot(std::move(owned));
  }
  // AddChild wakes nothing by itself. Under an inactive or template parent the new object stays
  // asleep.
  if (parent) go->RefreshActive();
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  Engine& e = Engine::Get();
  // A match in the active scene wins over one in the persistent scene.
  if (GameObject* g = e.activeScene().Find(name)) return g;
  return e.persistentScene().Find(name);
}

namespace {
void CollectTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out) {
  // Nothing below an inactive object can be active, so the whole branch is skipped.
  if (!g->activeInHierarchy()) return;
  if (g->CompareTag(tag)) out.push_back(g);
  for (auto& c : g->children()) CollectTagged(c.get(), tag, out);
}
}  // namespace

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine& e = Engine::Get();
  for (Scene* s : {&e.activeScene(), &e.persistentScene()})
    for (auto& r : s->roots()) CollectTagged(r.get(), tag, out);
  return out;
}

std::string GameObject::path() const {
  std::string p = name_;
  // Walks upwards and prepends: "Gun" under "Ship" gives "Ship/Gun".
  for (GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  MarkHierarchyChanged();
  // On an inactive object Awake waits until Activate.
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    // Everything is tested again because Awake may have deactivated the object, disabled the
    // component, requested its destruction, or toggled enabled_ so that OnEnable already ran.
    if (activeInHierarchy_ && c->enabled_ && !c->onEnableCalled_ && !c->destroyRequested()) {
      c->onEnableCalled_ = true;
      Engine::Get().Register(c);
      c->OnEnable();
    }
  }
  return c;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  MarkHierarchyChanged();
  RefreshActive();
}

void GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->transform_.MarkChanged();
  MarkHierarchyChanged();
  GameObject* raw = child.get();
  // With three children, index 1 inserts before the second, while -1 or 3 appends.
  if (index < 0 || index >= static_cast<int>(children_.size())) {
    children_.push_back(std::move(child));
  } else {
    children_.insert(children_.begin() + index, std::move(child));
  }
  raw->SetSceneRecursive(scene_);
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  GameObject* raw = child.get();
  AddChild(std::move(child), index);
  raw->RefreshActive();
  return raw;
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
  auto owned = DetachChild(child);
  if (owned) {
    // Without a scene RefreshActive finds that the object should be inactive, so a live subtree
    // gets its OnDisable calls. awoken_ stays set: adopting it again repeats OnEnable but not
    // Awake.
    owned->SetSceneRecursive(nullptr);
    owned->RefreshActive();
  }
  return owned;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  // Ownership moves out first, since erasing the entry would otherwise delete the child.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  MarkHierarchyChanged();
  owned->transform_.MarkChanged();  // while it is still a child, so that this parent sees it leave
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::RefreshActive() {
  // An object with activeSelf_ true under an inactive parent is still inactive. A pending destroy
  // also keeps it from waking again.
  bool should = scene_ && activeSelf_ && !destroyRequested() && (!parent_ || parent_->activeInHierarchy_);
  if (should && !activeInHierarchy_) Activate();
  else if (!should && activeInHierarchy_) Deactivate();
}

void GameObject::Activate() {
  // Set before the hooks, so that a SetActive(false) made inside one reaches Deactivate and ends
  // both loops below.
  activeInHierarchy_ = true;
  MarkHierarchyChanged();
  Engine& e = Engine::Get();
  // Indexed, because Awake may add components. AttachComponent wakes those at once, and the flags
  // make this loop pass over them.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (activeInHierarchy_ && c->enabled_ && !c->onEnableCalled_) {
      c->onEnableCalled_ = true;
      e.Register(c);
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) children_[i]->RefreshActive();
}

void GameObject::Deactivate() {
  // Cleared first, so that StartRoutine refuses new routines from OnDisable and the children see
  // an inactive parent.
  activeInHierarchy_ = false;
  MarkHierarchyChanged();
  Engine& e = Engine::Get();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      e.Unregister(c);
      c->OnDisable();
    }
    // Runs for disabled components too, since disabling one does not stop its routines.
    e.routines().StopOwnedBy(c);
  }
  e.routines().StopOwnedBy(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

}  // namespace engine
