/*
 * Measures two basic engine costs: a frame over many objects with one small update each, and the
 * copying of a template tree. Spinner supplies the update work, while Still only carries a value
 * to be copied. Both describe their data through Fields and are registered by name before the
 * copying benchmark builds its template.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/Registry.h"

using namespace engine;

namespace {
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 1.0f; }
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("angle", &Spinner::angle);
  }
};
struct Still : Component {
  float value = 0;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("value", &Still::value);
  }
};

// One frame of 10,000 objects with a trivial update each.
void frame_10k_objects_us(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  // The first frame is left out of the figure, along with any work done only once for new objects.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(frame_10k_objects_us)->Unit(benchmark::kMicrosecond);

// Copying a 200-object template tree (a stage-sized piece) into the scene.
void instantiate_200_objects_us(benchmark::State& state) {
  RegisterComponent<Spinner>("BenchSpinner");
  RegisterComponent<Still>("BenchStill");
  Engine engine;
  auto tmpl = GameObject::CreateTemplate("root");
  GameObject* row = nullptr;
  for (int i = 0; i < 199; ++i) {
    // True at i = 0, so row is set before its first use. A new row starts every ten items, and the
    // twentieth gets nine.
    if (i % 10 == 0) row = tmpl->AdoptChild(GameObject::CreateTemplate("row"));
    GameObject* g = row->AdoptChild(GameObject::CreateTemplate("item"));
    g->AddComponent<Still>();
    if (i % 4 == 0) g->AddComponent<Spinner>();
  }
  for (auto _ : state) {
    GameObject* copy = Instantiate(*tmpl, nullptr, true);
    state.PauseTiming();
    // Removed at once and off the clock, so the scene doesn't grow from one iteration to the next.
    engine.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(instantiate_200_objects_us)->Unit(benchmark::kMicrosecond);
}  // namespace


