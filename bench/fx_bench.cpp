/*
 * Times batches of 1,000 effect requests and reports how many heap allocations a batch makes. The
 * replaced global operator new feeds one counter, which the benchmark reads before and after each
 * batch. Pools are described before the first frame and warmed by an unmeasured round, so start-up
 * growth stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "foundation/FXController.h"
#include "foundation/ObjectPooler.h"

namespace Quorvel {
void RegisterGameComponents();
}

// Counts heap allocations so that the figure shows whether handing out effects allocates.
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
  // Relaxed order is enough, as the count guards no other data.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete have to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {
// 1,000 effect requests from full pools (the shipped effect prefabs and pool sizes).
void fx_spawn_us(benchmark::State& state) {
  RegisterEngineComponents();
  Quorvel::RegisterGameComponents();
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  Engine engine;
  const char* tags[] = {"FXBulletHit", "FXExplosion1", "FXExplosion2", "FXExplosion3", "FXSmokeFire"};
  auto* pooler = GameObject::Create("Pooler")->AddComponent<Quorvel::ObjectPooler>();
  for (auto* tag : tags) {
    std::string err;
    GameObject* tmpl = Assets::LoadPrefab(std::string("prefabs/fx/") + tag + ".json", err);
    if (!tmpl) {
      state.SkipWithError(err.c_str());
      return;
    }
    pooler->pools.push_back({tag, Ref<GameObject>(tmpl), 16});
  }
  auto* fx = GameObject::Create("FX")->AddComponent<Quorvel::FXController>();
  engine.Frame(1.0f / 60);
  // One round first, so that every list has grown to its working size.
  for (int i = 0; i < 1000; ++i) fx->Play(tags[i % 5], {float(i), 0, 0});
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    // Each tag is asked for 200 times with no frame in between, far more than the 16 given for its
    // pool.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(fx->Play(tags[i % 5], {float(i), 0, 0}));
    allocations += g_allocations.load() - before;
  }
  // An average per batch: 20 allocations over 10 iterations would show as 2.
  state.counters["fx_spawn_allocations_per_1000"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(fx_spawn_us)->Unit(benchmark::kMicrosecond);
}  // namespace
