#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/serial/FieldCodec.h"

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
  template <class T>
  void Register(const std::string& name) {
    ComponentType t{name, typeid(T), [] { return std::make_unique<T>(); }, {}, {}, {}};
    if constexpr (HasFields<T>::value) {
      t.read = [](const Json& j, Component& c, ReadContext& ctx) {
        return FieldsOf<T>().ReadObject(j, static_cast<T&>(c), ctx, {"type", "enabled"});
      };
      t.copy = [](const Component& s, Component& d, const CopyMap& m) {
        FieldsOf<T>().CopyObject(static_cast<const T&>(s), static_cast<T&>(d), m);
      };
      t.write = [](const Component& c, Json& j) { FieldsOf<T>().WriteObject(static_cast<const T&>(c), j); };
    } else {
      t.read = [](const Json& j, Component&, ReadContext& ctx) {
        for (auto it = j.begin(); it != j.end(); ++it)
          if (it.key() != "type" && it.key() != "enabled") {
            ctx.fieldPath = it.key();
            return ctx.Fail("unknown field");
          }
        return true;
      };
      t.copy = [](const Component&, Component&, const CopyMap&) {};
      t.write = [](const Component&, Json& j) { j = Json::object(); };
    }
    Add(std::move(t));
  }
  const ComponentType* Find(const std::string& name) const;
  const ComponentType* Find(std::type_index type) const;

 private:
  void Add(ComponentType t);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
void RegisterComponent(const std::string& name) {
  ComponentRegistry::Get().Register<T>(name);
}

// Registers the engine's own component types (idempotent); every engine module adds its own here.
void RegisterEngineComponents();

}  // namespace engine
