#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/time/Random.h"

using namespace engine;

namespace {
// 2,000 sprites of the game's own sheets spread over a 1920 x 1080 picture at the game's zoom (camera
// size 10), drawn offscreen by SDL's software renderer; one in seven is turned. The figure is frames
// per second of whole engine frames.
void render_2000_sprites_fps(benchmark::State& state) {
  RegisterEngineComponents();
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  std::string error;
  auto backend = CreateOffscreenBackend(error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  RenderModule render(std::move(backend));
  engine.AddModule(&render);
  auto* cam = GameObject::Create("Camera")->AddComponent<OrthographicCamera>();
  cam->size = 10;
  std::vector<std::shared_ptr<const Sprite>> sprites;
  // A battlefield's mix: soldiers, smoke, debris, bullets, cover, vehicles, an airplane.
  for (const char* path :
       {"sprites/soldier.json#0", "sprites/effects.json#smoke_puff_3", "sprites/effects.json#debris_1",
        "sprites/projectiles.json#soldier_bullet", "sprites/stage.json#sandbags", "sprites/stage.json#bunker",
        "sprites/enemies.json#fuel_barrels", "sprites/effects.json#rocket_flame_0", "sprites/projectiles.json#missile_2",
        "sprites/airplane_1.json#airplane_1"}) {
    if (auto s = Assets::Load<Sprite>(path, error)) sprites.push_back(s);
  }
  if (sprites.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  Random rnd(3);
  for (int i = 0; i < 2000; ++i) {
    auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    r->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
    r->sortingOrder = rnd.Range(0, 10);
    r->transform()->set_position({rnd.Range(-17.0f, 17.0f), rnd.Range(-9.5f, 9.5f), 0});
    if (i % 7 == 0) r->transform()->set_rotation(rnd.Range(0.0f, 360.0f));  // a few turn, like airplanes
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.counters["render_2000_sprites_fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                                  benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("SKYREND_BENCH_SHOT")) render.SaveScreenshot(shot, error);
  engine.RemoveModule(&render);
  Assets::ClearCache();
}
BENCHMARK(render_2000_sprites_fps)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
