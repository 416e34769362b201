#pragma once
// The component types by name, for looking them up; registering one (engine/serial/Registry.h)
// is where the field codecs, and with them the whole JSON library, come in.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/serial/Field.h"

namespace engine {

class Component;

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Json&, Component&, ReadContext&)> read;  // every key but "type"/"enabled"
  std::function<void(const Component&, Component&, const CopyMap&)> copy;
  std::function<void(const Component&, Json&)> write;
};

// Component classes by name, for the scene and prefab reader and for Instantiate.
class ComponentRegistry {
 public:
  static ComponentRegistry& Get();
  // RegisterComponent<T> builds the type; registering a name twice is harmless.
  void Add(ComponentType t);
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// Registers the engine's own component types (idempotent); every engine module adds its own here.
void RegisterEngineComponents();

}  // namespace engine
