#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "foundation/Main.h"

using namespace engine;
using namespace Quorvel;

namespace {
// Boots with the shipped assets and an in-memory store.
class BootTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(SKYREND_ASSETS_DIR);
    InstallProcessStore(std::make_unique<MemoryKeyValueStore>());
  }
  void TearDown() override {
    Time::set_timeScale(1);
    EngineTest::TearDown();
    Main::ReleaseProcessObjects();  // the store they hold is this test's
  }
  Main* BootObject() {
    auto* m = GameObject::Create("Main")->AddComponent<Main>();
    return m;
  }
  bool Logged(const std::string& line) const { return std::find(infos.begin(), infos.end(), line) != infos.end(); }
};
}  // namespace

TEST_F(BootTest, BootSceneLoadsConfigurationThenMainSceneThroughTheProgressBands) {
  std::string err;
  ASSERT_TRUE(E().sceneManager().LoadScene("Boot", err)) << err;
  Main* main = Main::instance.get();
  ASSERT_TRUE(main);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  std::vector<float> shown;
  double readyAt = -1;
  for (int i = 0; i < 400 && readyAt < 0; ++i) {
    Frames(1);
    if (shown.empty() || shown.back() != main->splashProgress) shown.push_back(main->splashProgress);
    if (Logged("main scene ready")) readyAt = Time::time();
  }
  ASSERT_GE(readyAt, 1.9);
  EXPECT_TRUE(Logged("Items loaded"));
  EXPECT_EQ(E().activeScene().name(), "MainScene");
  EXPECT_EQ(Main::instance.get(), main);  // it survived the scene change
  // Sampled once a frame: 0, then 0.2 is replaced within its frame by the first band.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FLOAT_EQ(shown[0], 0.0f);
  EXPECT_GE(shown[1], 0.4f);
  EXPECT_LE(shown[1], 0.6f);
  EXPECT_GE(shown[2], 0.6f);
  EXPECT_LE(shown[2], 0.7f);
  EXPECT_GE(shown[3], 0.7f);
  EXPECT_LT(shown[3], 1.0f);
  // A second boot object destroys itself; the first stays in charge.
  Ref<GameObject> second(GameObject::Create("Main2"));
  second->AddComponent<Main>();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Main::instance.get(), main);
}

TEST_F(BootTest, StartedInMainSceneSkipsTheLoader) {
  std::string err;
  ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
  BootObject();
  int frames = 0;
  while (!Logged("main scene ready") && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 20);  // the configuration steps, no 1.9 s of waits
  EXPECT_EQ(E().activeScene().name(), "MainScene");
}

TEST_F(BootTest, CallRunsOnGameTimeAndNeverSynchronously) {
  Main* main = BootObject();
  int calls = 0;
  main->Call([&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  main->Call({}, 0);  // empty: waits, then nothing
  Frames(2);
  main->Pause(true);
  EXPECT_TRUE(main->isPaused);
  EXPECT_EQ(Time::timeScale(), 0);
  main->Call([&] { ++calls; }, 1);
  Frames(120);
  EXPECT_EQ(calls, 1);
  main->Pause(false);
  Frames(59);
  EXPECT_EQ(calls, 1);
  Frames(2);
  EXPECT_EQ(calls, 2);
}
