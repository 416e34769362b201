#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "mission/MissionRun.h"

namespace Quorvel {
void RegisterGameComponents();
}

namespace {
// A headless mission that has not ended after 20 minutes of game time is stuck.
constexpr long kMissionFrameLimit = 60L * 60 * 20;
}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "skyrend: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("skyrend %s\n", SKYREND_VERSION);
    return 0;
  }
  engine::RegisterEngineComponents();
  Quorvel::RegisterGameComponents();
  engine::Assets::SetRoot(options.assetsDir);
  if (!options.dataDir.empty()) engine::SetDataFolder(options.dataDir);

  engine::Engine engine;
  engine.random().Seed(options.seed);
  std::string sceneError;
  if (engine::Assets::Exists("scenes/Boot.json") && !engine.sceneManager().LoadScene("Boot", sceneError)) {
    engine::Log::Error(sceneError);
    return 1;
  }
  const float frameTime = 1.0f / 60.0f;
  if (options.missionSet) {
    // Straight into the mission; headless, the program ends with it.
    Quorvel::MissionRun run(options.mission, options.autopilot);
    const long limit = options.frames > 0 ? options.frames : (options.headless ? kMissionFrameLimit : -1);
    bool reported = false;
    for (long i = 0; limit < 0 || i < limit; ++i) {
      engine.Frame(frameTime);
      run.Tick();
      if (run.finished() && !reported) {
        reported = true;
        if (!run.error().empty()) {
          engine::Log::Error(run.error());
          return 1;
        }
        std::printf("%s\n", Quorvel::MissionRun::ResultLine(run.result()).c_str());
        std::fflush(stdout);
        if (options.headless) return 0;
      }
    }
    if (!reported) {
      engine::Log::Error("mission " + std::to_string(options.mission) + " did not end within " +
                         std::to_string(limit) + " frames");
      return 1;
    }
    return 0;
  }
  long frames = options.frames > 0 ? options.frames : (options.headless ? 600 : -1);
  for (long i = 0; frames < 0 || i < frames; ++i) engine.Frame(frameTime);
  return 0;
}
