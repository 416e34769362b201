// Prefabs and scenes: the object tree, its placement, names, layers, children, prefab instances,
// and a component with a field of each kind (numbers, flags, texts, vectors, colours, enums, lists,
// references by path). The first byte picks a prefab or a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSceneInput.h"
#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Registry.h"

namespace {
enum class Mode { OFF = 0, ON = 3 };
constexpr std::pair<std::string_view, Mode> kModes[] = {{"OFF", Mode::OFF}, {"ON", Mode::ON}};
std::span<const std::pair<std::string_view, Mode>> EnumEntries(Mode) { return kModes; }

struct Probe : engine::Component {
  float speed = 1;
  int count = 0;
  bool armed = false;
  std::string label;
  engine::Vec2 offset;
  engine::Vec3 position;
  engine::Color tint;
  Mode mode = Mode::OFF;
  std::vector<int> list;
  std::vector<std::string> names;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> other;
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("speed", &Probe::speed).Add("count", &Probe::count).Add("armed", &Probe::armed).Add("label", &Probe::label)
        .Add("offset", &Probe::offset).Add("position", &Probe::position).Add("tint", &Probe::tint)
        .Add("mode", &Probe::mode).Add("list", &Probe::list).Add("names", &Probe::names)
        .Add("target", &Probe::target).Add("other", &Probe::other);
  }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterComponent<Probe>("Probe");
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::ReadSceneOrPrefab(data, size);
  return 0;
}
