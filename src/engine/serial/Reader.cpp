/*
 * Builds trees of game objects from parsed prefab and scene documents. ReadEntry makes one object,
 * from scratch or as a copy of a prefab, and calls itself for the children. References wait in the
 * context as fixups until the whole tree stands, and ResolveFixups then assigns them. Prefabs are
 * read in one go; scenes go through SceneObjectsBuilder, a root at a time, and ReadSceneObjects
 * simply runs its steps in a loop. The first error ends the read and drops what was built.
 */
#include "engine/serial/Reader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Layers.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/Registry.h"

namespace engine {

namespace {

// Keys that are absent leave the transform as it is, so a prefab instance keeps the placement of
// its template for them.
bool ReadTransform(const Json& j, Transform& t, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("'transform' must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.fieldPath = "transform." + it.key();
    if (it.key() == "position") {
      Vec3 p;
      if (!FieldCodec<Vec3>::Read(it.value(), p, ctx)) return false;
      t.set_localPosition(p);
    } else if (it.key() == "rotation") {
      float r = 0;
      if (!FieldCodec<float>::Read(it.value(), r, ctx)) return false;
      t.set_localRotation(r);
    } else if (it.key() == "scale") {
      Vec3 s{1, 1, 1};
      // A single number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1). A list of two,
      // such as [2, 3], gives (2, 3, 1).
      if (it.value().is_number()) {
        float k = it.value().get<float>();
        s = {k, k, 1};
      } else {
        float f[3] = {1, 1, 1};
        if (!ReadFloats(it.value(), f, 2, 3, ctx)) return false;
        s = {f[0], f[1], f[2]};
      }
      t.set_localScale(s);
    } else {
      return ctx.Fail("unknown field");
    }
  }
  ctx.fieldPath.clear();
  return true;
}

bool ReadComponents(const Json& list, GameObject& go, bool fromPrefab, ReadContext& ctx) {
  if (!list.is_array()) return ctx.Fail("'components' must be a list");
  auto& registry = ComponentRegistry::Get();
  // Components already claimed by an entry of this list, so that several entries of one type reach
  // different components. If the prefab has two of a type and the list names it three times, the
  // first two entries override those in order and the third attaches a new one.
  std::vector<Component*> overridden;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    ctx.fieldPath = "components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return ctx.Fail("a component needs a \"type\"");
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = registry.Find(typeName);
    if (!type) return ctx.Fail("unknown component type '" + typeName + "'");
    Component* target = nullptr;
    if (fromPrefab) {  // an entry on a prefab instance overrides the first such component not yet overridden
      for (auto& c : go.components())
        if (const Component& held = *c; std::type_index(typeid(held)) == type->type &&
            std::find(overridden.begin(), overridden.end(), c.get()) == overridden.end()) {
          target = c.get();
          break;
        }
    }
    if (!target) target = go.AttachComponent(type->create());
    overridden.push_back(target);
    if (entry.contains("enabled")) {
      bool en = true;
      ctx.fieldPath = typeName + ".enabled";
      if (!FieldCodec<bool>::Read(entry["enabled"], en, ctx)) return false;
      target->set_enabled(en);
    }
    // The component's reader extends fieldPath, so it must start empty; otherwise a field "rate"
    // would be reported as "components[0].rate". The component is named in objectPath instead, for
    // the time of the read.
    ctx.fieldPath = "";
    std::string saved = ctx.objectPath;
    ctx.objectPath = saved + " (" + typeName + ")";
    bool ok = type->read(entry, *target, ctx);
    ctx.objectPath = saved;
    if (!ok) return false;
  }
  ctx.fieldPath.clear();
  return true;
}

// Returns nullptr after recording the error in ctx. The caller then owns the finished, still
// detached object.
std::unique_ptr<GameObject> ReadEntry(const Json& j, const std::string& parentPath, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.objectPath = parentPath;
    ctx.Fail("an object entry must be a JSON object");
    return nullptr;
  }
  std::unique_ptr<GameObject> go;
  bool fromPrefab = false;
  if (j.contains("prefab")) {
    ctx.objectPath = parentPath;
    ctx.fieldPath = "prefab";
    if (!j["prefab"].is_string()) {
      ctx.Fail("expected a prefab path");
      return nullptr;
    }
    std::string err;
    GameObject* tmpl = Assets::LoadPrefab(j["prefab"].get<std::string>(), err);
    if (!tmpl) {
      ctx.Fail(err);
      return nullptr;
    }
    // Works on a copy, so the overrides below do not change the loaded template that other
    // instances are made from.
    go = CloneDetached(*tmpl);
    fromPrefab = true;
  } else {
    go = GameObject::CreateTemplate("GameObject");
  }
  // The name is read ahead of the loop because the paths in error lines need it, wherever the key
  // stands in the entry.
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      ctx.objectPath = parentPath;
      ctx.fieldPath = "name";
      ctx.Fail("expected a text");
      return nullptr;
    }
    go->set_name(j["name"].get<std::string>());
  }
  ctx.objectPath = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
  // Reading components and children changes ctx.objectPath, so the loop sets it again from this
  // copy for each key.
  std::string myPath = ctx.objectPath;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    ctx.fieldPath = key;
    ctx.objectPath = myPath;
    if (key == "name" || key == "prefab") continue;
    if (key == "active") {
      bool a = true;
      if (!FieldCodec<bool>::Read(it.value(), a, ctx)) return nullptr;
      go->SetActive(a);
    } else if (key == "tag") {
      // Fail returns a bool, so the comma expression records the error and then yields the nullptr
      // this function has to return.
      if (!it.value().is_string()) return ctx.Fail("expected a text"), nullptr;
      go->set_tag(it.value().get<std::string>());
    } else if (key == "layer") {
      if (it.value().is_string()) {
        int l = Layers::FromName(it.value().get<std::string>());
        if (l < 0) return ctx.Fail("unknown layer '" + it.value().get<std::string>() + "'"), nullptr;
        go->set_layer(l);
      } else {
        int l = 0;
        if (!FieldCodec<int>::Read(it.value(), l, ctx)) return nullptr;
        // Numbers run from 0 to kCount - 1.
        if (l < 0 || l >= Layers::kCount) return ctx.Fail("layer out of range"), nullptr;
        go->set_layer(l);
      }
    } else if (key == "transform") {
      if (!ReadTransform(it.value(), *go->transform(), ctx)) return nullptr;
    } else if (key == "components") {
      if (!ReadComponents(it.value(), *go, fromPrefab, ctx)) return nullptr;
    } else if (key == "children") {
      if (!it.value().is_array()) return ctx.Fail("'children' must be a list"), nullptr;
      // On a prefab instance these children are added to the ones the template brought; they do
      // not override them.
      for (auto& c : it.value()) {
        auto child = ReadEntry(c, myPath, ctx);
        if (!child) return nullptr;
        go->AdoptChild(std::move(child));
      }
    } else {
      return ctx.Fail("unknown key"), nullptr;
    }
  }
  return go;
}

// Paths are looked up from base: the root itself for a prefab, the holder above all roots for a
// scene.
bool ResolveFixups(GameObject& base, ReadContext& ctx) {
  for (auto& f : ctx.fixups) {
    Transform* t = base.transform()->Find(f.path);
    std::string err;
    bool ok = t && f.assign(t->gameObject(), err);
    if (!ok) {
      // By now the context names the last entry read, so the place saved with the reference is put
      // back for the error line.
      ctx.objectPath = f.objectPath;
      ctx.fieldPath = f.fieldPath;
      return ctx.Fail("reference '" + f.path + "': " + (t ? err : "no object at that path"));
    }
  }
  ctx.fixups.clear();
  return true;
}

}  // namespace


std::unique_ptr<GameObject> ReadPrefab(const Json& doc, const std::string& file, std::string& error) {
  ReadContext ctx;
  ctx.file = file;
  std::unique_ptr<GameObject> root;
  try {
    root = ReadEntry(doc, "", ctx);
    // A tree with an unresolved reference is dropped as a whole.
    if (root && !ResolveFixups(*root, ctx)) root.reset();
  } catch (const Json::exception& e) {
    // A value of a kind the field's reader did not expect; the context holds the place.
    root.reset();
    ctx.Fail(JsonReason(e));
  }
  if (!root) error = ctx.error;
  return root;
}

// roots is replaced only when the whole scene succeeds; after an error it is untouched.
bool ReadSceneObjects(const Json& doc, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                      std::string& error) {
  SceneObjectsBuilder builder;
  if (!builder.Begin(doc, file, error)) return false;
  // An empty list still takes one Step, because Begin leaves the build not done.
  while (!builder.done())
    if (!builder.Step(error)) return false;
  roots = builder.TakeRoots();
  return true;
}

struct SceneObjectsBuilder::State {
  // A copy, so the caller's document need not outlive Begin.
  Json doc;
  ReadContext ctx;
  // Built under a holder so that reference paths start with a root's name.
  std::unique_ptr<GameObject> holder;
  // Index of the entry the next Step reads.
  size_t next = 0;
  bool done = false;
};

// Defined here, where State is complete, since the unique_ptr must be able to delete it.
SceneObjectsBuilder::SceneObjectsBuilder() = default;
SceneObjectsBuilder::~SceneObjectsBuilder() = default;

bool SceneObjectsBuilder::Begin(const Json& doc, const std::string& file, std::string& error) {
  // Drops an earlier build first, so a failed Begin leaves no state behind.
  s_.reset();
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error = file + ": a scene needs an \"objects\" list";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") {
      error = file + ": unknown key '" + it.key() + "'";
      return false;
    }
  s_ = std::make_unique<State>();
  s_->doc = doc;
  s_->ctx.file = file;
  s_->holder = GameObject::CreateTemplate("");
  return true;
}

// Also true before Begin, after a failure and after TakeRoots, so success has to be judged by what
// Begin and Step return.
bool SceneObjectsBuilder::done() const { return !s_ || s_->done; }

size_t SceneObjectsBuilder::rootCount() const { return s_ ? s_->doc["objects"].size() : 0; }

// The call that adopts the last root also resolves the references: three entries take three calls.
// Once done, further calls do nothing and return true.
bool SceneObjectsBuilder::Step(std::string& error) {
  if (!s_ || s_->done) return true;
  State& s = *s_;
  try {
    const Json& entries = s.doc["objects"];
    if (s.next < entries.size()) {
      auto go = ReadEntry(entries[s.next++], "", s.ctx);
      if (!go) {
        // The error is copied out before the reset, which destroys the state that s refers to.
        error = s.ctx.error;
        s_.reset();
        return false;
      }
      s.holder->AdoptChild(std::move(go));
    }
    if (s.next < entries.size()) return true;
    if (!ResolveFixups(*s.holder, s.ctx)) {
      error = s.ctx.error;
      s_.reset();
      return false;
    }
  } catch (const Json::exception& e) {
    s.ctx.Fail(JsonReason(e));
    error = s.ctx.error;
    s_.reset();
    return false;
  }
  s.done = true;
  return true;
}

std::vector<std::unique_ptr<GameObject>> SceneObjectsBuilder::TakeRoots() {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!s_ || !s_->done) return roots;
  GameObject& holder = *s_->holder;
  // ReleaseChild takes the object out of the list being read, so the loop asks for the front again
  // each time; this keeps the document's order.
  while (!holder.children().empty()) {
    GameObject* first = holder.children().front().get();
    roots.push_back(holder.ReleaseChild(first));
  }
  s_.reset();
  return roots;
}

// Gives the scene manager two ways to read a scene: build parses the text and makes all roots in
// one call, begin starts a build in steps. In build, a parse error skips the reading and is passed
// on as it is.
void InstallSceneReader() {
  SceneReader reader;
  reader.readText = [](const std::string& file, std::string& text, std::string& error) {
    return Assets::ReadText(file, text, error);
  };
  reader.build = [](const std::string& text, const std::string& file, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::string& error) {
    Json doc;
    return ParseJson(text, file, doc, error) && ReadSceneObjects(doc, file, roots, error);
  };
  reader.begin = &BeginSceneBuild;
  SceneManager::SetSceneReader(reader);
}

}  // namespace engine
