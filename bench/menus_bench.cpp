// Reopening the campaign map in the shipped main scene: the kept window shown again, its 39
// mission markers redrawn from "wins", the next mission chosen and its rewards rebuilt, then
// closed; one frame between openings so that the old reward icons go as they would.

#include <benchmark/benchmark.h>

#include <memory>

#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "foundation/LocalStore.h"
#include "menus/MissionsWindowCtrl.h"
#include "ui/UIController.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace {

void missions_window_reopen_us(benchmark::State& state) {
  static bool registered = [] {
    engine::RegisterEngineComponents();
    Quorvel::RegisterGameComponents();
    return true;
  }();
  (void)registered;
  auto previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  {
    engine::Engine engine;
    engine::MemoryKeyValueStore kv;
    Quorvel::Items items;
    Quorvel::LocalStore store(kv);
    std::string error;
    if (!items.LoadConfigsNow() || !engine.sceneManager().LoadScene("MainScene", error) ||
        !Quorvel::UIController::instance) {
      state.SkipWithError("the main scene did not load");
    } else {
      store.SetData(Quorvel::StoreKeys::WINS, 12);
      Quorvel::UIController* ui = Quorvel::UIController::instance.get();
      ui->ShowMissionsWindow();
      for (auto _ : state) {
        Quorvel::MissionsWindowCtrl::instance->Close();
        ui->ShowMissionsWindow();
        state.PauseTiming();
        engine.Frame(1.0f / 60.0f);
        state.ResumeTiming();
      }
    }
  }
  engine::Assets::ClearCache();
  engine::Log::SetSink(std::move(previousSink));
}
BENCHMARK(missions_window_reopen_us)->Unit(benchmark::kMicrosecond);

}  // namespace
