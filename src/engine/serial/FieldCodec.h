/*
 * Specialises FieldCodec by value type. Read reports a bad value through ctx.Fail and returns
 * false, and a list hands each element to that element's own codec, extending ctx.fieldPath as it
 * goes. A reference by path cannot be bound while its target may still be unread, so its Read
 * leaves a fixup in the context, to be run once the whole tree exists and while the field is still
 * at the same address. Copy passes the CopyMap down to references, which use it to point at copied
 * objects.
 */
#pragma once
// How each field type is read from JSON, copied and written: what a FieldTable's entries call.
// Only units that build a table include this (Registry.h does, for the registration units, and so
// do units that define a Fields template or a codec out of line); component headers include
// engine/serial/Field.h alone.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/Field.h"

namespace engine {

namespace Assets {
template <class T>
std::shared_ptr<const T> Load(const std::string& path, std::string& error);
}  // namespace Assets

// Takes integers as well as true and false: 0 is false, 1 is true. 1.0 is refused, since
// is_number_integer looks at how the number is stored, not at its value.
template <>
struct FieldCodec<bool> {
  static bool Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int>() != 0;
    else return ctx.Fail("expected true or false");
    return true;
  }
  static void Copy(const bool& s, bool& d, const CopyMap&) { d = s; }
  static void Write(const bool& v, Json& j) { j = v; }
};

// The JSON library stores a number as floating, unsigned or signed, so an integer field checks
// each form separately against its range before the cast.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& v, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number");
    // A number the field cannot hold is an error, not a value wrapped around or undefined.
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) {
        const double d = j.get<double>();
        // The upper bound is strict against max + 1 because the maximum of a 64-bit type rounds up
        // as a double: 2^63 itself must be refused for an int64. For an int8, 128.0 stops here,
        // while 127.5 passes and fails the whole-number test below. The negated form makes NaN
        // fail too.
        if (!(d >= static_cast<double>(Limits::lowest()) && d < static_cast<double>(Limits::max()) + 1.0))
          return ctx.Fail("number out of range");
        if (d != std::trunc(d)) return ctx.Fail("expected a whole number");
        v = static_cast<T>(d);
      } else if (j.is_number_unsigned()) {
        // Parsed text stores whole numbers without a minus sign this way. 300 for a uint8 is
        // refused instead of becoming 44.
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(Limits::max())) return ctx.Fail("number out of range");
        v = static_cast<T>(u);
      } else {
        const auto i = j.get<std::int64_t>();
        // The sign is tested first, since -1 cast to uint64 becomes the largest uint64 and, for a
        // field of that type, would pass the comparison.
        if constexpr (std::is_unsigned_v<T>) {
          if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max()))
            return ctx.Fail("number out of range");
        } else {
          if (i < static_cast<std::int64_t>(Limits::lowest()) || i > static_cast<std::int64_t>(Limits::max()))
            return ctx.Fail("number out of range");
        }
        v = static_cast<T>(i);
      }
    } else {
      const double d = j.get<double>();
      // Compared as a double before narrowing: 1e39 is above the largest float, about 3.4e38, and
      // is refused.
      if (!(d >= -static_cast<double>(Limits::max()) && d <= static_cast<double>(Limits::max())))
        return ctx.Fail("number out of range");
      v = static_cast<T>(d);
    }
    return true;
  }
  static void Copy(const T& s, T& d, const CopyMap&) { d = s; }
  static void Write(const T& v, Json& j) { j = v; }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a text");
    v = j.get<std::string>();
    return true;
  }
  static void Copy(const std::string& s, std::string& d, const CopyMap&) { d = s; }
  static void Write(const std::string& v, Json& j) { j = v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
      v = static_cast<E>(j.get<long long>());
      return true;
    }
    if constexpr (HasEnumEntries<E>::value) {
      if (j.is_string()) {
        auto name = j.get<std::string>();
        for (auto& [n, e] : EnumEntries(E{}))
          if (n == name) {
            v = e;
            return true;
          }
        return ctx.Fail("unknown name '" + name + "'");
      }
    }
    return ctx.Fail("expected an enumeration name or number");
  }
  static void Copy(const E& s, E& d, const CopyMap&) { d = s; }
  static void Write(const E& v, Json& j) {
    if constexpr (HasEnumEntries<E>::value) {
      // When two names share a value, the earlier entry is written. A value with no entry is
      // written as a number, which Read accepts.
      for (auto& [n, e] : EnumEntries(E{}))
        if (e == v) {
          j = std::string(n);
          return;
        }
    }
    j = static_cast<long long>(v);
  }
};

// Needs room for maxCount numbers in out. Callers preset the array, so slots that a shorter list
// does not fill have a defined value.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx);

template <>
struct FieldCodec<Vec2> {
  static bool Read(const Json& j, Vec2& v, ReadContext& ctx) {
    float f[2]{};
    if (!ReadFloats(j, f, 2, 2, ctx)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static void Copy(const Vec2& s, Vec2& d, const CopyMap&) { d = s; }
  static void Write(const Vec2& v, Json& j) { j = Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static bool Read(const Json& j, Vec3& v, ReadContext& ctx) {
    // Two numbers are enough: [4, 5] becomes (4, 5, 0), with z from the zeroed array.
    float f[3]{};
    if (!ReadFloats(j, f, 2, 3, ctx)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static void Copy(const Vec3& s, Vec3& d, const CopyMap&) { d = s; }
  static void Write(const Vec3& v, Json& j) { j = Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Rect> {
  static bool Read(const Json& j, Rect& v, ReadContext& ctx) {
    float f[4]{};
    if (!ReadFloats(j, f, 4, 4, ctx)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void Copy(const Rect& s, Rect& d, const CopyMap&) { d = s; }
  static void Write(const Rect& v, Json& j) { j = Json::array({v.x, v.y, v.width, v.height}); }
};

template <>
struct FieldCodec<Color> {
  // [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  static bool Read(const Json& j, Color& v, ReadContext& ctx);
  static void Copy(const Color& s, Color& d, const CopyMap&) { d = s; }
  static void Write(const Color& v, Json& j) { j = Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<Curve> {
  // [[time, value], ...] (straight lines between keys), {"keys": [[t, v, inTangent, outTangent], ...]},
  // or {"preset": "linear"|"easeInOut", "from": [t, v], "to": [t, v]}.
  static bool Read(const Json& j, Curve& v, ReadContext& ctx);
  static void Copy(const Curve& s, Curve& d, const CopyMap&) { d = s; }
  static void Write(const Curve& v, Json& j);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Sized first so that references recorded for later resolution stay valid.
    v.clear();
    v.resize(j.size());
    // Keeps the list's own path, so that element 2 of "points" is reported as "points[2]". On
    // failure the path is left at the element that failed.
    std::string base = ctx.fieldPath;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.fieldPath = base + "[" + std::to_string(i) + "]";
      if (!FieldCodec<T>::Read(j[i], v[i], ctx)) return false;
    }
    ctx.fieldPath = base;
    return true;
  }
  // s and d must be different lists, since d is emptied before s is read. Elements go through
  // their own codec so that references inside them are remapped by map.
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const CopyMap& map) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], map);
  }
  static void Write(const std::vector<T>& v, Json& j) {
    // Set before the loop so that an empty list is written as [] and not as null, which Read
    // refuses.
    j = Json::array();
    for (auto& e : v) {
      Json x;
      FieldCodec<T>::Write(e, x);
      j.push_back(std::move(x));
    }
  }
};

// Plain structs with their own field table.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T>::value && !std::is_base_of_v<Object, T>>> {
  static bool Read(const Json& j, T& v, ReadContext& ctx) { return FieldsOf<T>().ReadObject(j, v, ctx); }
  static void Copy(const T& s, T& d, const CopyMap& map) { FieldsOf<T>().CopyObject(s, d, map); }
  static void Write(const T& v, Json& j) { FieldsOf<T>().WriteObject(v, j); }
};

namespace detail {
// What a Ref at an object may point to: the object, its transform and its components (only those of
// the named type when one is given); the field takes the first that has its type.
std::vector<Object*> RefCandidates(GameObject* object, const std::string& component, std::string& error);
GameObject* LoadPrefabTemplate(const std::string& path, std::string& error);
Json DescribeObject(const Object* object);
Json AssetPathOf(const void* asset);
}  // namespace detail

// {"ref": "Child/Path"} (optionally with "component": "TypeName"), {"asset": "prefabs/x.json"}
// for a template, or null.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object()) return ctx.Fail("expected {\"ref\": path} or {\"asset\": path}");
    // Throws when "component" is present but not a string; ReadPrefab and
    // SceneObjectsBuilder::Step catch that and turn it into an error line.
    std::string component = j.value("component", std::string());
    if (j.contains("asset")) {
      std::string err;
      // A template is bound at once, unlike a path. When "asset" is not a string, err stays empty,
      // which selects the general message below.
      GameObject* tmpl = j["asset"].is_string() ? detail::LoadPrefabTemplate(j["asset"].get<std::string>(), err) : nullptr;
      if (!tmpl) return ctx.Fail(err.empty() ? "expected {\"asset\": path}" : err);
      if (!Assign(tmpl, component, v, err)) return ctx.Fail(err);
      return true;
    }
    if (!j.contains("ref") || !j["ref"].is_string()) return ctx.Fail("expected {\"ref\": path}");
    // The fixup holds a raw pointer to the field, which must not move or be destroyed before
    // ResolveFixups runs; v keeps its old value until then. The object and field paths are saved
    // with it so that a late failure can still name this field.
    Ref<T>* slot = &v;
    ctx.fixups.push_back({j["ref"].get<std::string>(), component, ctx.objectPath, ctx.fieldPath,
                          [slot, component](GameObject* g, std::string& err) { return Assign(g, component, *slot, err); }});
    return true;
  }
  static bool Assign(GameObject* g, const std::string& component, Ref<T>& v, std::string& err) {
    auto candidates = detail::RefCandidates(g, component, err);
    // Order decides: with two candidates of type T the earlier one is taken. A reason already set
    // by RefCandidates is kept over the general one.
    for (Object* o : candidates)
      if (T* typed = dynamic_cast<T*>(o)) {
        v = Ref<T>(typed);
        return true;
      }
    if (err.empty()) err = "the object there has nothing of the field's type";
    return false;
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const CopyMap& map) {
    T* src = s.get();
    if (!src) {
      d.reset();
      return;
    }
    // A target inside the copied tree is found in map and swapped for its copy; one outside stays
    // as it is. This needs a complete map, so CopyTree copies fields only after the whole
    // structure.
    if (Object* mapped = map.Lookup(src)) d = Ref<T>(dynamic_cast<T*>(mapped));
    else d = s;
  }
  static void Write(const Ref<T>& v, Json& j) { j = detail::DescribeObject(v.get()); }
};

// Asset references: {"asset": "sprites/ui.json#coin"}.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
  static bool Read(const Json& j, std::shared_ptr<const T>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    std::string path;
    if (j.is_string()) path = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) path = j["asset"].get<std::string>();
    else return ctx.Fail("expected {\"asset\": path}");
    std::string err;
    // v is overwritten before the test, so a failed load leaves the field null, not at its former
    // asset.
    v = Assets::Load<T>(path, err);
    if (!v) return ctx.Fail(err);
    return true;
  }
  static void Copy(const std::shared_ptr<const T>& s, std::shared_ptr<const T>& d, const CopyMap&) { d = s; }
  static void Write(const std::shared_ptr<const T>& v, Json& j) { j = detail::AssetPathOf(v.get()); }
};

}  // namespace engine
