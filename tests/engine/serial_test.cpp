/*
 * Runs JSON documents through the engine's serializer and checks the object trees, error texts and
 * frame counts that come out. Test components describe their members in field tables; the fixture
 * registers them by name, and the loader then finds them by the "type" in a document. Most tests
 * write a document as an asset, load it as an inactive template, and look at that template, its
 * JSON dump or a copy made from it. The last two load whole scenes over several frames and step
 * them with Frames.
 */
#include <gtest/gtest.h>

#include <span>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Registry.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// ON is 3 while its place in the name table is 1, so a reader that stored the position instead of
// the value would fail the check on mode.
enum class Mode { OFF = 0, ON = 3 };
constexpr std::pair<std::string_view, Mode> kModes[] = {{"OFF", Mode::OFF}, {"ON", Mode::ON}};
// The argument only picks the overload for the enum type; its value is ignored. The span points
// into a constexpr array of static lifetime, so it stays valid after the return.
std::span<const std::pair<std::string_view, Mode>> EnumEntries(Mode) { return kModes; }

struct Wheel {
  std::string label;
  Ref<Transform> anchor;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("label", &Wheel::label).Add("anchor", &Wheel::anchor);
  }
};

// Holds one member for each kind of field under test. The defaults differ from the values in
// kPlane (speed 1 against 2.5, mode OFF against ON), so a field that was skipped in reading shows
// up.
struct Probe : Component {
  float speed = 1;
  int count = 0;
  bool armed = false;
  std::string label;
  Vec2 offset;
  Color tint;
  Curve power;
  Mode mode = Mode::OFF;
  std::vector<int> levels;
  std::vector<Wheel> wheels;
  Ref<GameObject> target;
  Ref<Probe> other;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    // The order of these calls is the order of keys in the dump. A field added or moved here
    // changes the key list and the text expected by WritesEveryFieldKindInTableOrder.
    f.Add("speed", &Probe::speed).Add("count", &Probe::count).Add("armed", &Probe::armed);
    f.Add("label", &Probe::label).Add("offset", &Probe::offset).Add("tint", &Probe::tint);
    f.Add("power", &Probe::power).Add("mode", &Probe::mode).Add("levels", &Probe::levels);
    f.Add("wheels", &Probe::wheels).Add("target", &Probe::target).Add("other", &Probe::other);
  }
};

struct Derived : Probe {
  float extra = 0;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    // Puts the base fields into the same table ahead of "extra". Front in kPlane sets "speed" on a
    // Derived and relies on this; a name absent from the table is an error.
    Probe::Fields(f);
    f.Add("extra", &Derived::extra);
  }
};

// Reference paths start below the root, so it is "Gear/Front" and not "Plane/Gear/Front". The
// root's Probe refers to objects that appear further down, so its references cannot be resolved
// until the children exist. Front is inactive and holds a Derived, which "other" must accept as a
// Probe.
const char* kPlane = R"({
  "name": "Plane", "tag": "Player", "layer": 3,
  "transform": {"position": [1, 2], "rotation": 15, "scale": [2, 2]},
  "components": [{"type": "Probe", "speed": 2.5, "count": 4, "armed": true, "label": "hi",
                  "offset": [1, -1], "tint": "#FF000080", "power": [[0, 0], [1, 10]], "mode": "ON",
                  "levels": [1, 2, 3], "wheels": [{"label": "front", "anchor": {"ref": "Gear/Front"}}],
                  "target": {"ref": "Gear"}, "other": {"ref": "Gear/Front"}}],
  "children": [{"name": "Gear", "children": [{"name": "Front", "active": false,
                 "components": [{"type": "Derived", "extra": 7, "speed": 3}]}]}]
})";
}  // namespace

class Serial : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before a load: a component type that is not registered makes the whole load fail.
    RegisterComponent<Probe>("Probe");
    RegisterComponent<Derived>("Derived");
  }
};

TEST_F(Serial, ReadsEveryFieldKind) {
  WriteAsset("prefabs/plane.json", kPlane);
  std::string err;
  GameObject* t = Assets::LoadPrefab("prefabs/plane.json", err);
  ASSERT_TRUE(t) << err;
  EXPECT_TRUE(t->isTemplate());
  EXPECT_EQ(t->tag(), "Player");
  EXPECT_EQ(t->layer(), 3);
  EXPECT_FLOAT_EQ(t->transform()->localRotation(), 15);
  auto* p = t->GetComponent<Probe>();
  ASSERT_TRUE(p);
  // The template's objects are active by their own flag, yet their components stay asleep; only
  // copies awake.
  EXPECT_FALSE(p->awoken());
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 4);
  EXPECT_TRUE(p->armed);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, (Vec2{1, -1}));
  // The last byte of the tint is hex 80, which is 128 / 255 = 0.502, hence the tolerance.
  EXPECT_NEAR(p->tint.a, 0.5f, 0.01f);
  // Halfway between the keys (0, 0) and (1, 10).
  EXPECT_FLOAT_EQ(p->power.Evaluate(0.5f), 5.0f);
  EXPECT_EQ(p->mode, Mode::ON);
  EXPECT_EQ(p->levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->wheels.size(), 1u);
  GameObject* front = t->transform()->Find("Gear/Front")->gameObject();
  EXPECT_EQ(p->wheels[0].anchor.get(), front->transform());
  EXPECT_EQ(p->target.get(), t->transform()->Find("Gear")->gameObject());
  auto* d = front->GetComponent<Derived>();
  EXPECT_EQ(p->other.get(), d);  // a base-typed reference takes a derived component
  EXPECT_FLOAT_EQ(d->extra, 7);
  EXPECT_FLOAT_EQ(d->speed, 3);
}

// The debug dump writes what was read, in the order of the field table.
TEST_F(Serial, WritesEveryFieldKindInTableOrder) {
  WriteAsset("prefabs/plane.json", kPlane);
  std::string err;
  GameObject* t = Assets::LoadPrefab("prefabs/plane.json", err);
  ASSERT_TRUE(t) << err;
  // Starts with a leftover key to show that write replaces the content: had it been kept, "stale"
  // would head the list of keys below.
  Json j = {{"stale", 1}};
  ComponentRegistry::Get().Find("Probe")->write(*t->GetComponent<Probe>(), j);
  ASSERT_TRUE(j.is_object());
  std::vector<std::string> keys;
  // This relies on Json keeping insertion order; a sorted map would give "armed" first.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"speed", "count", "armed", "label", "offset", "tint", "power", "mode",
                                            "levels", "wheels", "target", "other"}));
  // Both are written in another form than they were read: the colour from a hex string to four
  // items, the curve from a list of pairs to an object with "keys". They are then erased so that
  // the rest can be compared as exact text.
  EXPECT_EQ(j["tint"].size(), 4u);
  EXPECT_EQ(j["power"]["keys"].size(), 2u);
  j.erase("tint");
  j.erase("power");
  // Written paths include the root's name, unlike the ones in kPlane. The reference to a Probe
  // also names the actual component type, Derived, while the Transform reference has the path
  // alone.
  EXPECT_EQ(j.dump(), R"({"speed":2.5,"count":4,"armed":true,"label":"hi","offset":[1.0,-1.0],"mode":"ON",)"
                      R"("levels":[1,2,3],"wheels":[{"label":"front","anchor":{"ref":"Plane/Gear/Front"}}],)"
                      R"("target":{"ref":"Plane/Gear"},"other":{"ref":"Plane/Gear/Front","component":"Derived"}})");
}

TEST_F(Serial, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
  WriteAsset("prefabs/plane.json", kPlane);
  std::string err;
  GameObject* t = Assets::LoadPrefab("prefabs/plane.json", err);
  ASSERT_TRUE(t) << err;
  GameObject* outside = GameObject::Create("Runway");
  // Points the template's target out of its own tree. The copy must keep this one as it is, while
  // anchor and other move to the copy's own Front.
  t->GetComponent<Probe>()->target = Ref<GameObject>(outside);
  GameObject* parent = GameObject::Create("Stage");
  parent->transform()->set_localPosition({100, 0, 0});
  GameObject* copy = Instantiate(*t, parent->transform(), true);
  ASSERT_TRUE(copy->activeInHierarchy());
  auto* p = copy->GetComponent<Probe>();
  EXPECT_TRUE(p->awoken());
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 1);  // local placement kept
  // The parent stands at x = 100 and the copy keeps its local 1, so the world position is 101.
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 101);
  GameObject* copyFront = copy->transform()->Find("Gear/Front")->gameObject();
  EXPECT_EQ(p->wheels[0].anchor.get(), copyFront->transform());
  EXPECT_EQ(p->other.get(), copyFront->GetComponent<Derived>());
  EXPECT_EQ(p->target.get(), outside);
  EXPECT_FALSE(copyFront->activeSelf());
  // The copy as a whole is active, but Front is switched off in the document, so its component has
  // not awoken.
  EXPECT_FALSE(copyFront->GetComponent<Derived>()->awoken());
  GameObject* hidden = Instantiate(*t, nullptr, false);
  EXPECT_FALSE(hidden->activeInHierarchy());
  EXPECT_FALSE(hidden->GetComponent<Probe>()->awoken());
}

TEST_F(Serial, NestedPrefabInstanceWithOverrides) {
  WriteAsset("prefabs/plane.json", kPlane);
  WriteAsset("prefabs/squad.json", R"({"name": "Squad", "children": [
      {"prefab": "prefabs/plane.json", "name": "Lead", "transform": {"position": [5, 0]},
       "components": [{"type": "Probe", "speed": 9}]}]})");
  std::string err;
  GameObject* t = Assets::LoadPrefab("prefabs/squad.json", err);
  ASSERT_TRUE(t) << err;
  GameObject* lead = t->transform()->Find("Lead")->gameObject();
  auto* p = lead->GetComponent<Probe>();
  // An override entry whose type the prefab already has changes that component and does not add a
  // second.
  EXPECT_EQ(lead->GetComponents<Probe>().size(), 1u);
  EXPECT_FLOAT_EQ(p->speed, 9);
  EXPECT_EQ(p->count, 4);  // the rest comes from the prefab
  // The path inside the nested prefab is resolved from Lead, the root of that instance, not from
  // Squad.
  EXPECT_EQ(p->wheels[0].anchor.get(), lead->transform()->Find("Gear/Front"));
}

struct BadCase {
  const char* name;
  const char* doc;
  const char* expected;  // part of the error line
};

TEST_F(Serial, ReaderErrorsNameFileObjectAndField) {
  const BadCase cases[] = {
      {"wrong type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "speed": "fast"}]}]})",
       "prefabs/bad.json: A/B (Probe): field 'speed': expected a number"},
      {"unknown field", R"({"name": "A", "components": [{"type": "Probe", "sped": 1}]})",
       "prefabs/bad.json: A (Probe): field 'sped': unknown field"},
      {"unknown type", R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {"dangling ref", R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "Ghost"}}]})",
       "A (Probe): field 'target': reference 'Ghost': no object at that path"},
      {"bad enum", R"({"name": "A", "components": [{"type": "Probe", "mode": "MAYBE"}]})", "unknown name 'MAYBE'"},
      {"nested list", R"({"name": "A", "components": [{"type": "Probe", "wheels": [{"label": 3}]}]})",
       "field 'wheels[0].label': expected a text"},
      {"syntax", "{\"name\": \"A\",\n  \"active\": tru }", "prefabs/bad.json:2:"},
      {"self", R"({"name": "A", "children": [{"prefab": "prefabs/bad.json"}]})", "contains itself"},
  };
  for (auto& c : cases) {
    // The cases all write to one path, so nothing cached from an earlier one may answer the load.
    Assets::ClearCache();
    WriteAsset("prefabs/bad.json", c.doc);
    std::string err;
    EXPECT_EQ(Assets::LoadPrefab("prefabs/bad.json", err), nullptr) << c.name;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << ": " << err;
  }
  std::string err;
  EXPECT_EQ(Assets::LoadPrefab("../outside.json", err), nullptr);
  EXPECT_NE(err.find("not a plain path"), std::string::npos);
}

// A chain of prefabs, each naming the next, stops at a bound on its depth with an error that
// names the chain: neither the stack nor the templates (each holds a copy of the rest) grow with
// its length. Loaded from the far end first, the cached templates still count their depth.
TEST_F(Serial, PrefabChainsStopAtABoundOnTheirDepth) {
  constexpr int kLength = 2000;
  auto name = [](int i) { return "prefabs/chain/" + std::to_string(i) + ".json"; };
  for (int i = 0; i < kLength; ++i) {
    std::string next = i + 1 < kLength ? R"(, "children": [{"prefab": ")" + name(i + 1) + R"("}])" : "";
    WriteAsset(name(i), R"({"name": "L)" + std::to_string(i) + "\"" + next + "}");
  }
  std::string err;
  EXPECT_EQ(Assets::LoadPrefab(name(0), err), nullptr);
  // rfind with position 0 tests for a prefix: the message must begin with the outermost file, its
  // object and the field that names the next prefab.
  EXPECT_EQ(err.rfind(name(0) + ": L0: field 'prefab': " + name(1), 0), 0u) << err.substr(0, 300);
  EXPECT_NE(err.find("prefabs include one another more than 16 deep"), std::string::npos) << err.substr(0, 300);

  Assets::ClearCache();
  // File i heads a chain of 2000 - i files. This loads 1999 down to 1984, the last being exactly
  // 16 deep; 1983 would be 17 and must fail although 1984 is already cached.
  for (int i = kLength - 1; i >= kLength - 16; --i) ASSERT_TRUE(Assets::LoadPrefab(name(i), err)) << i << ": " << err;
  err.clear();
  EXPECT_EQ(Assets::LoadPrefab(name(kLength - 17), err), nullptr);
  EXPECT_NE(err.find("more than 16 deep"), std::string::npos) << err;
  // The failure leaves the shorter chains usable.
  EXPECT_EQ(Assets::LoadPrefab(name(kLength - 15), err)->transform()->childCount(), 1);
}

TEST_F(Serial, AsyncSceneLoadHoldsActivationBack) {
  WriteAsset("prefabs/plane.json", kPlane);
  WriteAsset("scenes/Main.json", R"({"objects": [
      {"name": "Runway"},
      {"prefab": "prefabs/plane.json", "components": [{"type": "Probe", "target": {"ref": "Runway"}}]}]})");
  GameObject* old = GameObject::Create("Old");
  // Old is watched through a Ref, which turns false once the object is destroyed; the raw pointer
  // would dangle.
  Ref<GameObject> oldRef(old);
  GameObject* keep = GameObject::Create("Keep");
  DontDestroyOnLoad(keep);
  auto op = E().sceneManager().LoadSceneAsync("Main");
  // Has to be set before the first frame runs, or the scene could activate as soon as it is ready.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.Add([&] { completed = true; });
  // By the count in the next test this load takes 1 + 1 + 2 = 4 frames, so the fifth shows
  // progress waiting at 0.9.
  Frames(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(oldRef);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  Frames(1);
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
  GameObject* plane = GameObject::Find("Plane");
  ASSERT_TRUE(plane);
  // The scene's override replaces the prefab's own target, Gear, and its path is resolved among
  // the roots of the scene.
  EXPECT_EQ(plane->GetComponent<Probe>()->target.get(), GameObject::Find("Runway"));
  EXPECT_EQ(E().activeScene().name(), "Main");

  auto bad = E().sceneManager().LoadSceneAsync("Missing");
  Frames(2);
  EXPECT_TRUE(bad->failed());
  EXPECT_FALSE(errors.empty());
  // A load that fails leaves the current scene in place.
  EXPECT_EQ(E().activeScene().name(), "Main");
}

// A scene is loaded over several frames: its assets (and what its prefabs name) a share a frame,
// then a root a frame, so that no frame of a loading screen holds the whole load. The count of
// frames follows from the content alone.
TEST_F(Serial, AsyncSceneLoadSpreadsItsWorkOverFrames) {
  WriteAsset("prefabs/plane.json", kPlane);
  // The scene names only the hangar; the plane is reached through it and still counts as an asset
  // of its own.
  WriteAsset("prefabs/hangar.json", R"({"name": "Hangar", "children": [{"prefab": "prefabs/plane.json"}]})");
  WriteAsset("scenes/Main.json", R"({"objects": [
      {"name": "Runway"}, {"prefab": "prefabs/hangar.json"}, {"name": "Tower"}]})");
  auto op = E().sceneManager().LoadSceneAsync("Main");
  op->allowSceneActivation = false;
  float last = -1;
  int frames = 0;
  // With activation held back, progress stops at 0.9, which ends the loop. The cap of 20 keeps a
  // stuck load from hanging the test.
  while (op->progress < 0.9f && frames < 20) {
    Frames(1);
    ++frames;
    EXPECT_GT(op->progress, last);  // moves every frame
    last = op->progress;
  }
  // Read and parse, two assets in two of the five shares, three roots.
  EXPECT_EQ(frames, 1 + 2 + 3);
  op->allowSceneActivation = true;
  Frames(1);
  ASSERT_TRUE(op->isDone);
  EXPECT_TRUE(GameObject::Find("Tower"));
  EXPECT_TRUE(GameObject::Find("Hangar"));

  // A fault in a later root stops the load with the file, the object and the field named.
  WriteAsset("scenes/Bad.json", R"({"objects": [{"name": "Fine"}, {"name": "Broken", "components": [{"type": "NoSuchType"}]}]})");
  auto bad = E().sceneManager().LoadSceneAsync("Bad");
  // More than the three frames needed to parse and build two roots, the second of which fails.
  Frames(6);
  EXPECT_TRUE(bad->failed());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("scenes/Bad.json: Broken"), std::string::npos) << errors.back();
  EXPECT_EQ(E().activeScene().name(), "Main");
}
