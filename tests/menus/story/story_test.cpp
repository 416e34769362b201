// The story pages before campaign missions, the splash progress, and the overlay message, opened
// from their shipped prefabs through the interface controller.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/serial/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/Main.h"
#include "foundation/Config.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/MenusFixture.h"
#include "menus/story/OverlayMessageWindowCtrl.h"
#include "menus/story/SplashScreenWindowCtrl.h"
#include "menus/story/StoryWindowCtrl.h"
#include "ui/UITestAccess.h"

using namespace Quorvel;

namespace {

// Runs the story page, the overlay message and the splash in simulated frames, sixty to a second,
// and checks what is open after a given number of them. A story window stands between the request
// for a mission and its loading window: it holds for eight seconds of game time and then lets the
// mission load, unless the player skips it. An overlay message closes after its own time, if it
// was given one. The boot tests load whole scenes and need their key-value store installed first.
// Static and process-wide state is restored or released on teardown.
class StoryTest : public menustest::MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    savedEnv = __Config::env;
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
    ui->StoryWindow = Template("StoryWindow");
    ui->OverlayMessageWindow = Template("OverlayMessageWindow");
  }
  void TearDown() override {
    __Config::env = savedEnv;
    // TearDown also runs after a failed assertion, which could otherwise leave the time scale at 0
    // for the next test.
    engine::Time::set_timeScale(1);
    MenusTest::TearDown();
  }
  StoryWindowCtrl* Story() { return dynamic_cast<StoryWindowCtrl*>(Opened(ui->StoryWindow)); }
  // The index of the one page shown, -1 for none, -2 when more than one shows.
  static int ShownPage(StoryWindowCtrl* w) {
    // Once -2 is reached it stays: with pages 1, 3 and 5 active the value goes 1, -2, -2.
    int shown = -1;
    for (size_t i = 0; i < w->stories.size(); ++i)
      if (w->stories[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
  Data::ENVIRONMENT savedEnv{};
};

TEST_F(StoryTest, EachPageBelongsToItsWeeksMissions) {
  ASSERT_TRUE(ui->StoryWindow);
  struct Case {
    // Three missions share a page, as in (mission - 1) / 3: 3 gives 0, 4 gives 1, 21 gives 6.
    // Integer division would also give 0 for missions 0 and -1, so those rows check that the range
    // is respected apart from the division.
    int mission, page;
  } cases[] = {{1, 0}, {3, 0}, {4, 1}, {19, 6}, {21, 6}, {22, -1}, {0, -1}, {-1, -1}};
  for (const Case& c : cases) {
    ui->ShowStoryWindow(c.mission);
    Frames(1);
    StoryWindowCtrl* w = Story();
    ASSERT_TRUE(w) << c.mission;
    ASSERT_EQ(w->stories.size(), 7u);
    EXPECT_EQ(ShownPage(w), c.page) << "mission " << c.mission;
    EXPECT_EQ(StoryWindowCtrl::instance.get(), w);
    // Closed before the next row, so each mission is shown in a newly opened window.
    w->Close();
    Frames(1);
  }
  // The missions between pages go straight to loading.
  ui->ShowMissionLoadingWindow(5);
  Frames(1);
  EXPECT_FALSE(Story());
  EXPECT_TRUE(Opened(ui->MissionLoadingWindow));
}

TEST_F(StoryTest, BattleOnMissionFourReadsThePageThenLoadsTheMission) {
  ui->ShowMissionLoadingWindow(4);
  Frames(1);
  StoryWindowCtrl* w = Story();
  ASSERT_TRUE(w);
  EXPECT_EQ(ShownPage(w), 1);
  EXPECT_FALSE(Opened(ui->MissionLoadingWindow));
  EXPECT_FALSE(sc->missionStarted);

  // Game time: a pause holds the page.
  Frames(60 * 4);
  // These 600 frames would outlast the eight seconds if the page counted frames or real time.
  engine::Time::set_timeScale(0);
  Frames(60 * 10);
  EXPECT_TRUE(Story());
  engine::Time::set_timeScale(1);
  // Only unpaused frames count: 1 + 240 + 230 makes 471, just short of the 480 in eight seconds.
  // The 20 after that make 491, so the page must have closed.
  Frames(60 * 4 - 10);
  EXPECT_TRUE(Story()) << "closed before eight seconds";
  Frames(20);
  EXPECT_FALSE(Story());
  EXPECT_FALSE(StoryWindowCtrl::instance);
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  EXPECT_EQ(MissionLoadingWindowCtrl::instance->mission(), 4);
  EXPECT_EQ(sc->currentMission, 4);
  EXPECT_TRUE(sc->missionStarted);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryTest, SkipReturnsToTheMapAndNoMissionLoads) {
  ui->ShowMissionLoadingWindow(1);
  Frames(1);
  StoryWindowCtrl* w = Story();
  ASSERT_TRUE(w);
  engine::Transform* skip = w->transform()->Find("SkipButton");
  ASSERT_TRUE(skip);
  // Runs the button's own command, so the prefab's wiring is tested along with the window.
  ASSERT_TRUE(skip->gameObject()->GetComponent<MenuButtonCtrl>()->Run());
  Frames(1);
  EXPECT_FALSE(Story());
  EXPECT_TRUE(MissionsWindowCtrl::instance && MissionsWindowCtrl::instance->IsActive());
  // Ten seconds are longer than the page's eight, so a timer left running after the skip would
  // have loaded the mission by now.
  Frames(60 * 10);
  EXPECT_FALSE(Opened(ui->MissionLoadingWindow));
  EXPECT_FALSE(sc->missionStarted);
}

TEST_F(StoryTest, WithoutPagesTheMissionStillFollows) {
  auto t = engine::GameObject::CreateTemplate("EmptyStory");
  t->AddComponent<engine::ui::RectTransform>();
  // The component is added in code, so its list of pages stays empty. Mission 7 would otherwise
  // have a page of its own.
  ui->StoryWindow = engine::Ref<ClosableWindowCtrl>(t->AddComponent<StoryWindowCtrl>());
  ui->ShowMissionLoadingWindow(7);
  Frames(1);
  ASSERT_TRUE(Story());
  // With the frame above this makes 486, past the 480 of the eight seconds: the window keeps its
  // time even with nothing to show.
  Frames(60 * 8 + 5);
  EXPECT_FALSE(Story());
  EXPECT_EQ(sc->currentMission, 7);
}

TEST_F(StoryTest, OverlayMessageClosesOnItsOwnTimeAndANewMessageRestartsIt) {
  // Looks the window up afresh on each call, so the result is null once it has closed.
  auto open = [&] { return dynamic_cast<OverlayMessageWindowCtrl*>(Opened(ui->OverlayMessageWindow)); };
  ui->ShowOverlayMessageWindow("NO FUEL STATION AHEAD", -1);
  Frames(1);
  OverlayMessageWindowCtrl* w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->MessageText->text, "NO FUEL STATION AHEAD");
  Frames(60 * 20);
  EXPECT_TRUE(open()) << "a message without a time stays";

  ui->ShowOverlayMessageWindow("FIRST", 3);
  Frames(60 * 2);
  ui->ShowOverlayMessageWindow("SECOND", 3);
  Frames(1);
  ASSERT_EQ(open(), w) << "the kept window shows the second message";
  EXPECT_EQ(w->MessageText->text, "SECOND");
  // Now 241 frames have passed since FIRST but 121 since SECOND. Three seconds are 180, so a timer
  // still running from the first message would have closed the window.
  Frames(60 * 2);
  EXPECT_TRUE(open()) << "the second message restarted the three seconds";
  // 191 frames since SECOND, past its 180.
  Frames(60 + 10);
  EXPECT_FALSE(open());
  // The window object is kept after closing, so the earlier pointer can still be asked.
  EXPECT_FALSE(w->closePending());

  // Closed by other means, a pending close does not outlive it.
  ui->ShowOverlayMessageWindow("THIRD", 3);
  Frames(1);
  open()->Close();
  EXPECT_FALSE(w->closePending());
}

TEST_F(StoryTest, SplashShowsProgressAndToleratesMissingParts) {
  std::string error;
  engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/SplashScreenWindow.json", error);
  ASSERT_TRUE(t) << error;
  auto* root = engine::GameObject::Create("Splash");
  root->AddComponent<engine::ui::Canvas>();
  // The copy is placed under a canvas, as an interface window would be, and the loaded prefab
  // itself stays unchanged.
  engine::GameObject* copy = engine::Instantiate(*t, root->transform());
  auto* splash = copy->GetComponent<SplashScreenWindowCtrl>();
  ASSERT_TRUE(splash && splash->ProgressPanel && splash->ProgressSlider);
  EXPECT_EQ(splash->ProgressPanel->PercentageText->text, "0%");
  splash->SetProgress(0.5f);
  EXPECT_EQ(splash->ProgressPanel->PercentageText->text, "50%");
  const float fullWidth = ProgressPanelCtrlTestAccess::fullWidth(*splash->ProgressPanel);
  EXPECT_FLOAT_EQ(splash->ProgressPanel->ProgressFiller->rect().width, fullWidth / 2);
  // Without this a full width of 0 would pass the comparison above, as half of it is 0 too.
  EXPECT_GT(fullWidth, 0);
  EXPECT_FLOAT_EQ(splash->ProgressSlider->value(), 0.5f);

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<SplashScreenWindowCtrl>();
  bare->SetProgress(0.7f);  // nothing to show, nothing to fail
}

class SplashBoot : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    // A player who has been through the flight school: the start opens the main menu.
    auto kv = std::make_unique<engine::MemoryKeyValueStore>();
    // Set before any scene loads, because the start reads it to choose between the flight school
    // and the main menu.
    kv->SetInt("tutorial_finished", 1);
    engine::InstallProcessStore(std::move(kv));
  }
  void TearDown() override {
    EngineTest::TearDown();
    Main::ReleaseProcessObjects();
  }
};

TEST_F(SplashBoot, TheBootSceneDrivesTheSplashUntilTheMenuOpens) {
  std::string err;
  ASSERT_TRUE(E().sceneManager().LoadScene("Boot", err)) << err;
  Frames(1);
  ASSERT_TRUE(Main::instance);
  SplashScreenWindowCtrl* splash = Main::instance->SplashScreenWindow.get();
  ASSERT_TRUE(splash) << "the boot scene's splash is not wired to the boot object";
  // Waits for the progress and not for a fixed frame; the limit of 400 turns a boot that hangs
  // into a failed assertion.
  for (int i = 0; i < 400 && Main::instance->splashProgress < 0.6f; ++i) Frames(1);
  ASSERT_GE(Main::instance->splashProgress, 0.6f);
  // Confirms that the splash still exists before the plain pointer taken earlier is used again.
  ASSERT_TRUE(Main::instance->SplashScreenWindow);
  // The cast cuts off the fraction, so a progress of 0.666 must read 66%, not 67%.
  EXPECT_EQ(splash->ProgressPanel->PercentageText->text,
            std::to_string(static_cast<int>(Main::instance->splashProgress * 100)) + "%");
  EXPECT_FLOAT_EQ(splash->ProgressSlider->value(), Main::instance->splashProgress);
  for (int i = 0; i < 400 && !MainMenuWindowCtrl::instance; ++i) Frames(1);
  ASSERT_TRUE(MainMenuWindowCtrl::instance);
  // The reference has emptied by now, so the plain splash pointer must not be used from here on.
  EXPECT_FALSE(Main::instance->SplashScreenWindow) << "the splash left with the boot scene";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(StoryPrefabs, MatchTheirGenerator) {
  // Runs the generator in its check mode. Only its standard output is discarded, so error messages
  // still reach the test log.
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_story.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_story.py";
}

}  // namespace

namespace {
// A store that cannot save tells the player once, over whatever is open, when the interface is up.
TEST_F(SplashBoot, AStoreThatCannotSaveTellsThePlayerOnce) {
  using SaveState = engine::KeyValueStore::SaveState;
  const std::pair<SaveState, const char*> cases[] = {
      {SaveState::ReadOnly, "The save folder is read-only: progress will not be saved."},
      {SaveState::Unsaved, "Progress cannot be saved right now. The game keeps trying."},
  };
  for (const auto& [state, message] : cases) {
    SCOPED_TRACE(message);
    // Clears what SetUp or the previous round left behind, so that this round's store is the one
    // in use when Main starts.
    Main::ReleaseProcessObjects();
    engine::InstallProcessStore(std::make_unique<engine::MemoryKeyValueStore>(state));
    std::string err;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
    // The main scene is loaded without the boot scene, so the test adds Main itself.
    engine::GameObject::Create("Main")->AddComponent<Main>();
    for (int i = 0; i < 100 && !OverlayMessageWindowCtrl::instance; ++i) Frames(1);
    ASSERT_TRUE(OverlayMessageWindowCtrl::instance);
    EXPECT_EQ(OverlayMessageWindowCtrl::instance->MessageText->text, message);
    EXPECT_TRUE(OverlayMessageWindowCtrl::instance->IsActive());
    // In front of every window, also of one opened after it (the flight school's panel).
    const auto canvases = engine::ui::Canvas::FrontToBack();
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(canvases.front()->gameObject(), OverlayMessageWindowCtrl::instance->gameObject());
    OverlayMessageWindowCtrl::instance->Close();
    // Half a second in which a repeated warning would have the chance to open again.
    Frames(30);
    EXPECT_FALSE(OverlayMessageWindowCtrl::instance->IsActive());  // once
    // Removed before the next round creates its own Main.
    if (Main::instance) E().DestroyImmediate(Main::instance->gameObject());
  }
}
}  // namespace
