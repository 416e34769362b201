/*
 * Copies a tree of game objects in two passes. The first builds the objects and newly created
 * components and notes each original with its copy; the second copies the fields, when the map is
 * complete, so a reference to an object later in the tree can be remapped too. The public
 * functions differ in who owns the result: the caller, a parent or the active scene.
 */
#include "engine/serial/Instantiate.h"

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/serial/ComponentTypes.h"

namespace engine {

namespace {
using Pairs = std::vector<std::pair<const Component*, Component*>>;

std::unique_ptr<GameObject> CopyStructure(const GameObject& src, CopyMap& map, Pairs& pairs) {
  auto dst = std::make_unique<GameObject>(src.name());
  dst->set_tag(src.tag());
  dst->set_layer(src.layer());
  dst->SetActive(src.activeSelf());  // detached: only the flag changes
  const Transform* st = src.transform();
  Transform* dt = dst->transform();
  dt->set_localPosition(st->localPosition());
  dt->set_localRotation(st->localRotation());
  dt->set_localScale(st->localScale());
  map.map[&src] = dst.get();
  map.map[st] = dt;
  auto& registry = ComponentRegistry::Get();
  for (auto& c : src.components()) {
    const Component& held = *c;
    const ComponentType* type = registry.Find(typeid(held));
    // An unregistered type is logged once per type name and left out of both map and pairs.
    if (!type) {
      static std::set<std::string> warned;
      std::string n = typeid(held).name();
      if (warned.insert(n).second) Log::Error("Instantiate: component type " + n + " is not registered; not copied");
      continue;
    }
    std::unique_ptr<Component> nc = type->create();
    nc->set_enabled(c->enabled());
    Component* raw = dst->AttachComponent(std::move(nc));
    map.map[c.get()] = raw;
    pairs.push_back({c.get(), raw});
  }
  for (auto& child : src.children()) dst->AdoptChild(CopyStructure(*child, map, pairs));
  return dst;
}

std::unique_ptr<GameObject> CopyTree(const GameObject& src) {
  CopyMap map;
  Pairs pairs;
  auto root = CopyStructure(src, map, pairs);
  auto& registry = ComponentRegistry::Get();
  // Find cannot fail here, since pairs holds only components whose type was found in the first
  // pass.
  for (auto& [s, d] : pairs) registry.Find(typeid(*s))->copy(*s, *d, map);
  return root;
}
}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) { return CopyTree(original); }

GameObject* Instantiate(const GameObject& original, Transform* parent, bool active) {
  auto copy = CopyTree(original);
  copy->SetActive(active);
  // Taken before the move below empties copy; from then on the parent or the scene owns the
  // object.
  GameObject* raw = copy.get();
  if (parent) {
    parent->gameObject()->AdoptChild(std::move(copy));
  } else {
    Engine::Get().activeScene().AddRoot(std::move(copy));
  }
  return raw;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Instantiate(original, parent, original.activeSelf());
}

}  // namespace engine
