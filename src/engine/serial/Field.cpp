/*
 * Reads numbers, colours and curves from JSON, walks objects key by key for the field tables, and
 * finds the objects a reference may mean or describes them as JSON. The readers fail by returning
 * false through ReadContext::Fail, which keeps the first message, so callers pass the false on
 * without adding text. The colour and curve codecs rest on ReadFloats.
 */
#include "engine/serial/FieldCodec.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"

namespace engine {

// Values from minCount on may be absent and then keep what out already held, so callers fill in
// defaults first. A failure can leave out partly written.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, ReadContext& ctx) {
  if (j.is_object()) {  // {"x":.., "y":.., "z":..}
    static const char* keys[] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < maxCount && i < 4; ++i) {
      if (!j.contains(keys[i])) {
        if (i < minCount) return ctx.Fail(std::string("missing '") + keys[i] + "'");
        continue;
      }
      if (!j[keys[i]].is_number()) return ctx.Fail(std::string("'") + keys[i] + "' is not a number");
      out[i] = j[keys[i]].get<float>();
    }
    return true;
  }
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    return ctx.Fail("expected a list of " + std::to_string(minCount) +
                    (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected numbers");
    out[i] = j[i].get<float>();
  }
  return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    // strtol stops at the first character it cannot use, so a pair like "1G" leaves end short of
    // buf + 2. ok is never set back to true, so one bad pair spoils the colour. "#FF8000" gives
    // 255, 128, 0 and an alpha of 255.
    auto byte = [&](size_t at, bool& ok) {
      char buf[3] = {s[at], s[at + 1], 0};
      char* end = nullptr;
      long b = std::strtol(buf, &end, 16);
      ok = ok && end == buf + 2;
      return static_cast<uint8_t>(b);
    };
    bool ok = true;
    uint8_t r = byte(1, ok), g = byte(3, ok), b = byte(5, ok), a = s.size() == 9 ? byte(7, ok) : 255;
    if (!ok) return ctx.Fail("bad hexadecimal colour");
    v = Color::FromBytes(r, g, b, a);
    return true;
  }
  // Three numbers leave alpha at 1.
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, f, 3, 4, ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool FieldCodec<Curve>::Read(const Json& j, Curve& v, ReadContext& ctx) {
  auto pair = [&](const Json& p, float& t, float& val) {
    float f[2]{};
    if (!ReadFloats(p, f, 2, 2, ctx)) return false;
    t = f[0];
    val = f[1];
    return true;
  };
  if (j.is_array()) {  // straight segments
    std::vector<Keyframe> keys;
    for (auto& p : j) {
      Keyframe k;
      if (!pair(p, k.time, k.value)) return false;
      keys.push_back(k);
    }
    // A segment's slope leaves one key and enters the next: (0,0), (2,1), (3,1) give 0.5 and 0, so
    // the middle key gets 0.5 in and 0 out. Two keys at the same time get 0 instead of a division
    // by zero.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      float dt = keys[i + 1].time - keys[i].time;
      float slope = dt != 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
    }
    v = Curve(std::move(keys));
    return true;
  }
  if (!j.is_object()) return ctx.Fail("expected a curve");
  if (j.contains("preset")) {
    std::string preset = j["preset"].is_string() ? j["preset"].get<std::string>() : "";
    float t0 = 0, v0 = 0, t1 = 1, v1 = 1;
    if (j.contains("from") && !pair(j["from"], t0, v0)) return false;
    if (j.contains("to") && !pair(j["to"], t1, v1)) return false;
    if (preset == "linear") v = Curve::Linear(t0, v0, t1, v1);
    else if (preset == "easeInOut") v = Curve::EaseInOut(t0, v0, t1, v1);
    else return ctx.Fail("unknown curve preset '" + preset + "'");
    return true;
  }
  if (!j.contains("keys") || !j["keys"].is_array()) return ctx.Fail("expected \"keys\"");
  std::vector<Keyframe> keys;
  for (auto& k : j["keys"]) {
    // Tangents left out are 0: [1, 5] is read as 1, 5, 0, 0.
    float f[4]{};
    if (!ReadFloats(k, f, 2, 4, ctx)) return false;
    keys.push_back({f[0], f[1], f[2], f[3]});
  }
  v = Curve(std::move(keys));
  return true;
}

// Whichever form a curve was read from, it is written as its keys with both tangents.
void FieldCodec<Curve>::Write(const Curve& v, Json& j) {
  j = Json::object();
  j["keys"] = Json::array();
  for (auto& k : v.keys()) j["keys"].push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

namespace detail {

bool ReadObjectKeys(const Json& j, ReadContext& ctx, std::initializer_list<std::string_view> skip,
                    const std::function<bool(const std::string& key, const Json& value)>& readKey) {
  if (!j.is_object()) return ctx.Fail("expected an object");
  // Nested objects extend the path they were entered with: base "a" and key "b" give "a.b". It is
  // put back on success only; after a failure it stays on the failing key.
  std::string base = ctx.fieldPath;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool skipped = false;
    for (auto s : skip) skipped |= (it.key() == s);
    if (skipped) continue;
    ctx.fieldPath = base.empty() ? it.key() : base + "." + it.key();
    if (!readKey(it.key(), it.value())) return false;
  }
  ctx.fieldPath = base;
  return true;
}

void MakeEmptyObject(Json& j) { j = Json::object(); }

Json& ObjectMember(Json& j, const std::string& key) { return j[key]; }

// The pointers returned own nothing. An empty result comes with a reason in error.
std::vector<Object*> RefCandidates(GameObject* object, const std::string& component, std::string& error) {
  std::vector<Object*> out;
  if (!object) {
    error = "no object at that path";
    return out;
  }
  if (component.empty()) {
    out.push_back(object);
    out.push_back(object->transform());
    for (auto& c : object->components()) out.push_back(c.get());
    return out;
  }
  if (component == "Transform") {
    out.push_back(object->transform());
    return out;
  }
  const ComponentType* wanted = ComponentRegistry::Get().Find(component);
  if (!wanted) {
    error = "unknown component type '" + component + "'";
    return out;
  }
  for (auto& c : object->components()) {
    const Component& held = *c;
    // Compares exact dynamic types, so a component of a derived class does not match its base's
    // name.
    if (std::type_index(typeid(held)) == wanted->type) out.push_back(c.get());
  }
  if (out.empty()) error = "'" + object->name() + "' has no " + component;
  return out;
}

// Null, or an object of neither kind, becomes JSON null; a component without a game object gets an
// empty path.
Json DescribeObject(const Object* object) {
  if (!object) return nullptr;
  if (auto* g = dynamic_cast<const GameObject*>(object)) return Json{{"ref", g->path()}};
  if (auto* c = dynamic_cast<const Component*>(object)) {
    Json j{{"ref", c->gameObject() ? c->gameObject()->path() : std::string()}};
    if (!c->typeName().empty()) j["component"] = c->typeName();
    return j;
  }
  return nullptr;
}

Json AssetPathOf(const void* asset) {
  if (!asset) return nullptr;
  return Json{{"asset", Assets::PathOf(asset)}};
}

GameObject* LoadPrefabTemplate(const std::string& path, std::string& error) { return Assets::LoadPrefab(path, error); }

}  // namespace detail
}  // namespace engine
