// Looks draw from their own random stream: a mission flown with extra cosmetic draws (a text effect
// typing all the way, more particle-like noise every frame) keeps every state checksum of the same
// mission flown without them. The same extra draws taken from the gameplay stream do change the
// battle, which shows the checksums would see a leak.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/StateChecksum.h"
#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderModule.h"
#include "engine/serial/Assets.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/LocalStore.h"
#include "mission/MissionRun.h"
#include "mission/SceneController.h"
#include "ui/TextEffects.h"

namespace Quorvel {
void RegisterGameLayers();
}

namespace {

enum class Extra { None, Cosmetic, Gameplay };

// Draws a few values every frame from one stream, as an effect that scatters more would.
struct ExtraDraws : engine::Component {
  bool gameplay = false;
  void Update() override {
    engine::Random& r = gameplay ? engine::Random::Global() : engine::Random::Presentation();
    for (int i = 0; i < 3; ++i) r.NextU32();
  }
};

struct Flight {
  std::vector<uint64_t> checksums;  // one per whole second of game time
  bool finished = false;
  std::string result, error;
};

// Mission 13 (a week-five battle, fire both ways) flown to its end by the test pilot on the shipped
// main scene at 1/60 s frames, seed 1.
Flight Fly(Extra extra) {
  Flight f;
  auto sink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const std::string root = engine::Assets::Root();
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  Quorvel::RegisterGameLayers();
  // The catalogue and the store outlive the engine, as in the program.
  engine::MemoryKeyValueStore kv;
  std::unique_ptr<Quorvel::Items> items;
  std::unique_ptr<Quorvel::LocalStore> store;
  {
    engine::Engine engine;
    engine.SeedRandom(1);
    engine::InputModule input;
    engine::RenderModule render(engine::CreateHeadlessBackend());
    render.listsWithoutPicture = false;  // as in `skyrend --headless`
    engine.AddModule(&input);
    engine.AddModule(&render);
    items = std::make_unique<Quorvel::Items>();
    store = std::make_unique<Quorvel::LocalStore>(kv);
    if (!items->LoadConfigsNow()) f.error = "the configuration did not load";
    if (f.error.empty()) engine.sceneManager().LoadScene("MainScene", f.error);
    if (f.error.empty()) {
      if (extra != Extra::None) {
        engine::GameObject* fx = engine::GameObject::Create("ExtraDraws");
        fx->AddComponent<ExtraDraws>()->gameplay = extra == Extra::Gameplay;
        if (extra == Extra::Cosmetic) {
          auto* writer = fx->AddComponent<Quorvel::TextWriterCtrl>();
          writer->Text = fx->AddComponent<engine::ui::Text>();
          writer->AddWriter(std::string(4000, 'x'));
        }
      }
      Quorvel::MissionRun run(13, true);
      int second = 0;
      for (int i = 0; i < 60 * 300 && !run.finished(); ++i) {
        engine.Frame(1.0f / 60.0f);
        run.Tick(Quorvel::SceneController::instance.get());
        if (std::floor(engine::Time::time()) > second) {
          second = static_cast<int>(std::floor(engine::Time::time()));
          f.checksums.push_back(app::GameStateChecksum());
        }
      }
      f.finished = run.finished();
      f.result = Quorvel::MissionRun::ResultLine(run.result());
      if (!run.error().empty()) f.error = run.error();
    }
    engine.RemoveModule(&render);
    engine.RemoveModule(&input);
  }
  store.reset();
  items.reset();
  engine::Assets::ClearCache();
  engine::Assets::SetRoot(root);
  engine::Log::SetSink(std::move(sink));
  return f;
}

}  // namespace

TEST(RandomStreams, CosmeticDrawsLeaveTheBattleAsItWas) {
  const Flight plain = Fly(Extra::None);
  ASSERT_EQ(plain.error, "");
  ASSERT_TRUE(plain.finished);
  ASSERT_GT(plain.checksums.size(), 20u);
  const Flight cosmetic = Fly(Extra::Cosmetic);
  ASSERT_EQ(cosmetic.error, "");
  EXPECT_EQ(cosmetic.checksums, plain.checksums);
  EXPECT_EQ(cosmetic.result, plain.result);
  const Flight leaking = Fly(Extra::Gameplay);
  ASSERT_EQ(leaking.error, "");
  EXPECT_NE(leaking.checksums, plain.checksums) << "the checksums do not see gameplay draws";
}
