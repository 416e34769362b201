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

namespace Quorvel {
void RegisterGameComponents();
}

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
  long frames = options.frames > 0 ? options.frames : (options.headless ? 600 : -1);
  for (long i = 0; frames < 0 || i < frames; ++i) engine.Frame(frameTime);
  return 0;
}
