#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, layer, active flag, a Transform and components.
// A GameObject outside any scene is a template: it is never updated and its components never wake.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // A detached template object (not in a scene).
  static std::unique_ptr<GameObject> CreateTemplate(std::string name);
  // A live object in the active scene, under parent when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // First active object with this name in the loaded scenes.
  static GameObject* Find(std::string_view name);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) {
    if (l == layer_) return;
    layer_ = l;
    ++sLayerChanges_;
  }
  // Counts layer changes of all objects, so that physics looks for them only after one happened.
  static uint64_t layerChanges() { return sLayerChanges_; }
  // Counts changes of the shape of the tree below this object, itself included: children added,
  // removed or reordered, objects shown or hidden, components added, removed, enabled or disabled.
  // Lists kept over a tree (the UI's drawables and pointer targets) are made again only after one,
  // so bullets coming and going in the world leave the interface's lists alone.
  uint64_t hierarchyChanges() const { return hierarchyChanges_; }
  void MarkHierarchyChanged() {
    for (GameObject* o = this; o; o = o->parent_) ++o->hierarchyChanges_;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return scene_ == nullptr; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Takes ownership of a detached object as a child (at index, or last).
  GameObject* AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
  // Gives up a child; it leaves the scene (and deactivates) if it was live.
  std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
  // Path of names from the root, joined with '/'.
  std::string path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Components of type T on this object and below it, depth first. Without includeInactive only
  // objects active in the hierarchy are searched (templates count as active for this query).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsSearchable()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class Transform;
  friend class Component;
  friend class Engine;
  friend class Scene;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsSearchable()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  bool IsSearchable() const { return scene_ ? activeInHierarchy_ : activeSelf_; }

  void AddChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void SetSceneRecursive(Scene* scene);
  // Active-state propagation, called when activeInHierarchy may have changed.
  void RefreshActive();
  void Activate();
  void Deactivate();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  uint64_t hierarchyChanges_ = 0;
  Scene* scene_ = nullptr;
  inline static uint64_t sLayerChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
