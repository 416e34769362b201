// Missions flown by the test pilot at 1/60 s frames: how many game seconds one wall second simulates
// and what one frame in flight costs (every component and the physics), headless as in
// `skyrend --headless`; and what a whole frame costs with its drawing, the world's and the
// interface's lists built and drawn offscreen as a window draws them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/time/Time.h"
#include "foundation/LocalStore.h"
#include "mission/MissionRun.h"
#include "mission/SceneController.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped main scene with the catalogue and an empty store, mission 1 under way; input and the
// headless renderer take part in each frame as in `skyrend --headless`.
struct MissionWorld {
  engine::Log::Sink previousSink;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputModule> input;
  std::unique_ptr<engine::RenderModule> render;
  engine::MemoryKeyValueStore kv;
  std::unique_ptr<Quorvel::Items> items;
  std::unique_ptr<Quorvel::LocalStore> store;
  std::unique_ptr<Quorvel::MissionRun> run;
  // Empty after a successful start. When it is set, run may still be null, so callers test it
  // before they call Step.
  std::string error;

  explicit MissionWorld(int mission = 1, bool drawn = false) {
    static bool registered = [] {
      engine::RegisterEngineComponents();
      Quorvel::RegisterGameComponents();
      return true;
    }();
    (void)registered;
    previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    engine = std::make_unique<engine::Engine>();
    engine->random().Seed(1);
    input = std::make_unique<engine::InputModule>();
    if (drawn) {
      render = std::make_unique<engine::RenderModule>(engine::CreateOffscreenBackend(error));
      if (!error.empty()) return;
    } else {
      render = std::make_unique<engine::RenderModule>(engine::CreateHeadlessBackend());
      render->listsWithoutPicture = false;  // as in `skyrend --headless`
    }
    engine->AddModule(input.get());
    engine->AddModule(render.get());
    items = std::make_unique<Quorvel::Items>();
    store = std::make_unique<Quorvel::LocalStore>(kv);
    if (!items->LoadConfigsNow()) error = "the configuration did not load";
    else if (!engine->sceneManager().LoadScene("MainScene", error)) return;
    if (!error.empty()) return;
    run = std::make_unique<Quorvel::MissionRun>(mission, true);
    Step();
    if (!run->error().empty()) error = run->error();
  }
  ~MissionWorld() {
    run.reset();
    engine->RemoveModule(render.get());
    engine->RemoveModule(input.get());
    engine.reset();
    render.reset();
    input.reset();
    store.reset();
    items.reset();
    engine::Assets::ClearCache();
    engine::Log::SetSink(std::move(previousSink));
  }
  void Step() {
    engine->Frame(kFrame);
    run->Tick(Quorvel::SceneController::instance.get());
  }
};

void mission1_autopilot_realtime_ratio(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MissionWorld world;
    if (!world.error.empty()) {
      state.SkipWithError(world.error.c_str());
      return;
    }
    state.ResumeTiming();
    const double start = engine::Time::time();
    const auto t0 = std::chrono::steady_clock::now();
    // The limit is 36,000 frames, ten minutes at 60 frames a second, so a pilot that never
    // finishes can't hang the benchmark.
    for (int i = 0; i < 60 * 60 * 10 && !world.run->finished(); ++i) world.Step();
    const auto t1 = std::chrono::steady_clock::now();
    // A defeat or a run cut off by the limit gives no figure, since it would measure a different
    // flight.
    if (!world.run->result().victory) {
      state.SkipWithError("mission 1 did not end in victory");
      return;
    }
    gameSeconds += engine::Time::time() - start;
    // These clock readings enclose only the stepping loop, so the ratio leaves out building and
    // destroying the world.
    wallSeconds += std::chrono::duration<double>(t1 - t0).count();
  }
  // Totals are divided, not single ratios averaged: 120 game seconds in 2 wall seconds gives 60.
  state.counters["mission1_autopilot_realtime_ratio"] = gameSeconds / wallSeconds;
}
BENCHMARK(mission1_autopilot_realtime_ratio)->Unit(benchmark::kMillisecond)->Iterations(3);

// Up and away, then the measured frames, in flight between the runways; false when the world did
// not load or the mission ended while it was measured.
bool MeasureInFlight(benchmark::State& state, MissionWorld& world) {
  if (!world.error.empty()) {
    state.SkipWithError(world.error.c_str());
    return false;
  }
  for (int i = 0; i < 60 * 15; ++i) world.Step();
  for (auto _ : state) world.Step();
  if (!world.run->finished()) return true;
  state.SkipWithError("the mission ended while it was measured");
  return false;
}

void mission_frame_us(benchmark::State& state) {
  MissionWorld world;
  MeasureInFlight(state, world);
}
BENCHMARK(mission_frame_us)->Unit(benchmark::kMicrosecond)->Iterations(900);

// A late mission's frame in flight, drawn: everything mission_frame_us counts, and the draw lists
// built and drawn into the offscreen 1920 x 1080 picture (the world into its own picture, laid over
// it, the interface over that).
void mission_frame_drawn_us(benchmark::State& state) {
  MissionWorld world(30, true);
  if (!MeasureInFlight(state, world)) return;
  state.counters["world_commands"] = static_cast<double>(world.render->worldList().size());
  state.counters["screen_commands"] = static_cast<double>(world.render->screenList().size());
}
BENCHMARK(mission_frame_drawn_us)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
