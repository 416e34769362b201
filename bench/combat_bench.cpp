/*
 * Measures the cost of one 1/60 s engine frame in a crowded fight, once without a renderer and
 * once with offscreen drawing. Both registered benchmarks run the same function, so the gap
 * between their figures is what the render module adds. The scene is built in order: components
 * and asset root, engine, optional renderer, catalogue, effect pools, airplane, enemies, ground. A
 * warm-up then brings the fight to a steady state, and the projectile count is topped up before
 * each frame, outside the timing. A failed load skips the benchmark with its error.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "mission/BulletBaseCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/Registry.h"
#include "engine/time/Random.h"
#include "foundation/FXController.h"
#include "foundation/ObjectPooler.h"
#include "mission/EnemyBaseCtrl.h"
#include "support/FakeMission.h"

namespace Quorvel {
void RegisterGameComponents();
}

using namespace engine;

namespace {

// Returns null with the reason in error when the prefab does not load. A null parent puts the
// object at the root. The position is set before SetActive, so activation finds the object already
// in place.
GameObject* Spawn(const std::string& path, Vec3 at, std::string& error, GameObject* parent) {
  GameObject* t = Assets::LoadPrefab(path, error);
  if (!t) return nullptr;
  GameObject* g = Instantiate(*t, parent ? parent->transform() : nullptr, false);
  g->transform()->set_position(at);
  g->SetActive(true);
  return g;
}

// One frame of a dense fight: 60 enemies of every kind, all watching and firing at an airplane that
// hangs above them, effects on their pools, and 200 projectiles kept in flight. Drawn: the whole
// fight in view of a camera, drawn offscreen into the 1920 x 1080 picture each frame.
void CombatFrame(benchmark::State& state, bool drawn) {
  // Google Benchmark may call this function several times while it settles the iteration count, so
  // the whole setup and the warm-up are repeated on each call.
  RegisterEngineComponents();
  Quorvel::RegisterGameComponents();
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  Engine engine;
  std::unique_ptr<RenderModule> render;
  // Locals are destroyed in reverse order: this guard first, then render, then engine. Holding
  // render by reference lets it see the module created further down; undrawn, the pointer stays
  // null and nothing is removed.
  struct Detach {  // before the module goes, on every way out
    Engine& engine;
    std::unique_ptr<RenderModule>& render;
    ~Detach() {
      if (render) engine.RemoveModule(render.get());
    }
  } detach{engine, render};
  if (drawn) {
    std::string error;
    auto backend = CreateOffscreenBackend(error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    render = std::make_unique<RenderModule>(std::move(backend));
    engine.AddModule(render.get());
    auto* cam = GameObject::Create("Camera")->AddComponent<OrthographicCamera>();
    // A half-height of 20 around y 15 shows y from -5 to 35 and, at 16:9, x to about 35.5 on both
    // sides, so the enemy row from -34 to 34 fits.
    cam->size = 20;
    cam->transform()->set_position({0, 15, -10});
  }
  Quorvel::Items items;
  if (!items.LoadConfigsNow()) {
    state.SkipWithError("catalogue did not load");
    return;
  }
  Physics2D::set_gravity({0, -9.81f});
  std::string err;
  auto* pooler = GameObject::Create("Pooler")->AddComponent<Quorvel::ObjectPooler>();
  for (const char* tag : {"FXBulletHit", "FXExplosion1", "FXExplosion2", "FXExplosion3", "FXSmokeFire"}) {
    GameObject* tmpl = Assets::LoadPrefab(std::string("prefabs/fx/") + tag + ".json", err);
    if (!tmpl) {
      state.SkipWithError(err.c_str());
      return;
    }
    pooler->pools.push_back({tag, Ref<GameObject>(tmpl), 32});
  }
  GameObject::Create("FX")->AddComponent<Quorvel::FXController>();

  GameObject* player = GameObject::Create("Airplane");
  player->transform()->set_position({0, 45, 0});
  fakemission::FakeMission mission;
  mission.Install(player);
  mission.context.mission = 12;

  const char* kinds[] = {"soldier", "machine_gun_guy", "soldier", "stand_gun_1", "stand_gun_2", "rocket_launcher_1",
                         "rocket_launcher_2", "rocket_launcher_4", "rocket_launcher_9", "chain_shoot_vehicle_1",
                         "chain_shoot_vehicle_2", "soldier"};
  for (int i = 0; i < 60; ++i) {
    // Spaced evenly by 68 / 59, about 1.15 units: i = 0 gives -34 and i = 59 gives 34. The twelve
    // kinds repeat five times, which makes 15 of the 60 soldiers.
    float x = -34 + 68.0f * i / 59;
    GameObject* g = Spawn(std::string("prefabs/enemies/") + kinds[i % 12] + ".json", {x, 0, 0}, err, mission.root);
    if (!g) {
      state.SkipWithError(err.c_str());
      return;
    }
    g->GetComponent<Quorvel::EnemyBaseCtrl>()->Init();
  }
  GameObject* ground = GameObject::Create("Ground");
  ground->set_layer(9);
  ground->AddComponent<BoxCollider2D>()->set_size({400, 1});
  // The box is 1 high, so a centre at -0.5 puts its top at y 0, where the enemies stand.
  ground->transform()->set_position({0, -0.5f, 0});

  // A launcher that tops the air up to 200 projectiles, shot upward and sideways over the fight.
  GameObject* tmpl = Assets::LoadPrefab("prefabs/projectiles/soldier_bullet.json", err);
  if (!tmpl) {
    state.SkipWithError(err.c_str());
    return;
  }
  std::vector<Ref<Quorvel::BulletBaseCtrl>> flying;
  Random rnd(7);
  auto topUp = [&] {
    // Empty and exploded entries go first, so that the loop below replaces exactly what was lost.
    std::erase_if(flying, [](const Ref<Quorvel::BulletBaseCtrl>& b) { return !b || b->exploded(); });
    while (flying.size() < 200) {
      GameObject* b = Instantiate(*tmpl, nullptr, false);
      b->transform()->set_position({rnd.Range(-30.0f, 30.0f), rnd.Range(2.0f, 30.0f), 0});
      b->SetActive(true);
      auto* c = b->GetComponent<Quorvel::BulletBaseCtrl>();
      // Radians, roughly 17 to 160 degrees: the sine stays positive, so each shot starts upward.
      float a = rnd.Range(0.3f, 2.8f);
      c->SetMissionContext(&mission.context);
      c->Fire({std::cos(a), std::sin(a)}, true);
      flying.emplace_back(c);
    }
  };
  // Five seconds first, so that every gun has fired a few times and the wrecks of the first shots
  // have been removed: the air holds what a long fight holds.
  for (int i = 0; i < 300; ++i) {
    topUp();
    engine.Frame(1.0f / 60);
  }
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Refilling is kept out of the figure; the timed part is the engine frame alone.
    topUp();
    state.ResumeTiming();
    engine.Frame(1.0f / 60);
    ++frames;
  }
  state.counters["projectiles"] = static_cast<double>(flying.size());
  state.counters["roots"] = static_cast<double>(engine.activeScene().roots().size());
  state.counters["pairs"] = static_cast<double>(Physics2D::Get().touchingPairs());
  // Undrawn, render is null; testing drawn first keeps the call below from reaching it.
  if (const char* shot = drawn ? std::getenv("SKYREND_BENCH_SHOT") : nullptr) {
    std::string error;
    render->SaveScreenshot(shot, error);
  }
}

void combat_frame_us(benchmark::State& state) { CombatFrame(state, false); }
BENCHMARK(combat_frame_us)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void combat_frame_drawn_us(benchmark::State& state) { CombatFrame(state, true); }
BENCHMARK(combat_frame_drawn_us)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
