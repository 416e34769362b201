#pragma once
// Field tables: each component (or plain struct) class lists its fields once; that one table reads
// them from JSON, copies them when a template is instantiated (remapping references into the copy)
// and writes them for debug dumps.
//
// This header needs no more of the JSON library than its forward declarations, so that component
// headers stay light. How each field type is read and written (the codecs) is in
// engine/serial/FieldCodec.h, which only the units that build a table need: those that register
// components (through engine/serial/Registry.h) or define a Fields template out of line.
//
//   struct Gun : engine::Component {
//     float rate = 1; engine::Ref<engine::Transform> GunPoint;
//     template <class T> static void Fields(engine::FieldTable<T>& f) {
//       f.Add("rate", &Gun::rate).Add("GunPoint", &Gun::GunPoint);
//     }
//   };
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Curve.h"

namespace engine {

using Json = nlohmann::ordered_json;
class GameObject;
class Component;
class Transform;

// Where a read is happening, for error lines: "file: object path: field 'x': message".
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string fieldPath;
  std::string error;
  // References by path are resolved after the whole tree is built.
  struct Fixup {
    std::string path;
    std::string component;  // optional component type name
    std::string objectPath, fieldPath;  // for the error line
    std::function<bool(GameObject*, std::string&)> assign;
  };
  std::vector<Fixup> fixups;
  bool Fail(const std::string& message) {
    if (error.empty()) {
      error = file + ": " + (objectPath.empty() ? "<root>" : objectPath);
      if (!fieldPath.empty()) error += ": field '" + fieldPath + "'";
      error += ": " + message;
    }
    return false;
  }
};

// Template object or component -> its copy, for remapping references when instantiating.
struct CopyMap {
  std::unordered_map<const Object*, Object*> map;
  Object* Lookup(const Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  }
};

// Enumerations read by name or by value: give the enum a free function found by lookup,
//   std::span<const std::pair<std::string_view, MyEnum>> EnumEntries(MyEnum);
template <class E, class = void>
struct HasEnumEntries : std::false_type {};
template <class E>
struct HasEnumEntries<E, std::void_t<decltype(EnumEntries(E{}))>> : std::true_type {};

template <class T, class = void>
struct HasFields : std::false_type {};

template <class T>
struct FieldTable;

// How a field type is read, copied and written; the codecs are in engine/serial/FieldCodec.h.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// The JSON side of FieldTable's object reads and writes, in Field.cpp.
// Reads every key of object j but those in skip, with ctx.fieldPath on the key being read.
bool ReadObjectKeys(const Json& j, ReadContext& ctx, std::initializer_list<std::string_view> skip,
                    const std::function<bool(const std::string& key, const Json& value)>& readKey);
void MakeEmptyObject(Json& j);
Json& ObjectMember(Json& j, const std::string& key);
}  // namespace detail

template <class T>
struct FieldTable {
  struct Entry {
    std::string name;
    std::function<bool(const Json&, T&, ReadContext&)> read;
    std::function<void(const T&, T&, const CopyMap&)> copy;
    std::function<void(const T&, Json&)> write;
  };
  template <class M, class C>
  FieldTable& Add(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    M T::*m = member;
    entries.push_back(Entry{
        name,
        [m](const Json& j, T& obj, ReadContext& ctx) { return FieldCodec<M>::Read(j, obj.*m, ctx); },
        [m](const T& src, T& dst, const CopyMap& map) { FieldCodec<M>::Copy(src.*m, dst.*m, map); },
        [m](const T& obj, Json& j) { FieldCodec<M>::Write(obj.*m, j); }});
    return *this;
  }
  const Entry* Find(std::string_view name) const {
    for (auto& e : entries)
      if (e.name == name) return &e;
    return nullptr;
  }
  std::vector<Entry> entries;

  // Reads every key of an object; unknown keys are an error so that a typo does not go unseen.
  bool ReadObject(const Json& j, T& obj, ReadContext& ctx, std::initializer_list<std::string_view> skip = {}) const {
    return detail::ReadObjectKeys(j, ctx, skip, [&](const std::string& key, const Json& value) {
      const Entry* e = Find(key);
      if (!e) return ctx.Fail("unknown field");
      return e->read(value, obj, ctx);
    });
  }
  void CopyObject(const T& src, T& dst, const CopyMap& map) const {
    for (auto& e : entries) e.copy(src, dst, map);
  }
  void WriteObject(const T& obj, Json& j) const {
    detail::MakeEmptyObject(j);
    for (auto& e : entries) e.write(obj, detail::ObjectMember(j, e.name));
  }
};

template <class T>
struct HasFields<T, std::void_t<decltype(T::template Fields<T>(std::declval<FieldTable<T>&>()))>> : std::true_type {};

template <class T>
const FieldTable<T>& FieldsOf() {
  static const FieldTable<T> table = [] {
    FieldTable<T> t;
    T::template Fields<T>(t);
    return t;
  }();
  return table;
}

}  // namespace engine
