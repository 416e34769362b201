// Reading and populating the shipped configuration document and every upgrade table.

#include <benchmark/benchmark.h>

#include "data/Items.h"
#include "engine/core/Log.h"
#include "engine/serial/Assets.h"

namespace {

void config_load_us(benchmark::State& state) {
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  // Keep the "Items loaded" line out of the figures.
  auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  for (auto _ : state) {
    Quorvel::Items items;
    if (!items.LoadConfigsNow()) state.SkipWithError("the shipped configuration did not load");
    benchmark::DoNotOptimize(items.GetAllUpgradableItems().data());
  }
  engine::Log::SetSink(std::move(previous));
}
BENCHMARK(config_load_us)->Unit(benchmark::kMicrosecond);

}  // namespace

