/*
 * Keeps the one table of component types, found by name or by C++ type. Add hands ownership to
 * types_ and leaves raw pointers in two maps, while Get also gives Component the function that
 * names a component's type.
 */
#include "engine/serial/Registry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const std::string& TypeNameOf(const Component& component) {
  // The result is a reference, so an unregistered type needs an empty string that outlives the
  // call.
  static const std::string empty;
  const ComponentType* t = ComponentRegistry::Get().Find(typeid(component));
  return t ? t->name : empty;
}
}  // namespace

ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  // Components name their type through the registry, which the core cannot include.
  static const bool named = (Component::SetTypeNames(&TypeNameOf), true);
  (void)named;
  return registry;
}

void ComponentRegistry::Add(ComponentType t) {
  if (byName_.count(t.name)) return;  // registering twice is harmless
  auto owned = std::make_unique<ComponentType>(std::move(t));
  byName_[owned->name] = owned.get();
  // emplace keeps an existing entry: a C++ type registered under a second name is still found here
  // as the first.
  byType_.emplace(owned->type, owned.get());
  types_.push_back(std::move(owned));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
