#pragma once
// Registering component types: what the registration units include. It brings the field codecs,
// which turn each registered type's field table into its reader, copier and writer.
#include <memory>
#include <string>

#include "engine/serial/ComponentTypes.h"
#include "engine/serial/FieldCodec.h"

namespace engine {

template <class T>
void RegisterComponent(const std::string& name) {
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
  ComponentRegistry::Get().Add(std::move(t));
}

}  // namespace engine
