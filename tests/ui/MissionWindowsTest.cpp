// The mission runtime opening and closing the interface's windows on the shipped main scene.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneTestAccess.h"
#include "engine/core/SceneManager.h"
#include "mission/SceneController.h"
#include "progression/ProgressionFixture.h"

using namespace Quorvel;
using uitest::TestWindowCtrl;

namespace {

// Swaps the interface's window templates for blank ones, so that a test can tell which windows the
// mission code opened, and with which options, without building their real content.
class MissionWindows : public missiontest::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    engine::RegisterComponent<TestWindowCtrl>("TestWindowCtrl");
    std::string err;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
    sc = SceneController::instance.get();
    ui = UIController::instance.get();
    ASSERT_TRUE(sc && ui && ui->WindowManager);
    // The fields can be replaced only after the scene is loaded, since the controller that holds
    // them comes with it.
    for (auto* field : {&ui->GameOverlayWindow, &ui->ResultWindow, &ui->MissionLoadingWindow, &ui->ShopWindow,
                        &ui->PauseWindow, &ui->TutorialsWindow}) {
      auto t = engine::GameObject::CreateTemplate("Window");
      *field = t->AddComponent<TestWindowCtrl>();
      // The vector owns the templates while the controller's fields merely refer to them, so they
      // have to stay here for as long as windows may be opened from them.
      templates.push_back(std::move(t));
    }
    Frames(1);
  }
  void TearDown() override {
    // The environment is global. It was saved when the fixture was constructed, before a test
    // could change it.
    __Config::env = savedEnv;
    ShippedContentTest::TearDown();
  }
  // Counts the open windows made from one template; the comparison adds 1 for a match and 0
  // otherwise.
  int OpenFrom(const engine::Ref<ClosableWindowCtrl>& tmpl) const {
    int n = 0;
    for (auto* w : ui->WindowManager->OpenWindows()) n += w->sourceTemplate() == tmpl;
    return n;
  }
  SceneController* sc = nullptr;
  UIController* ui = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
  Data::ENVIRONMENT savedEnv = __Config::env;
};

TEST_F(MissionWindows, LoadOpensOneOverlayAndUnloadClosesTheMissionWindows) {
  sc->LoadMission(2, false);
  // Loading again without unloading first must not leave a second overlay behind.
  sc->LoadMission(2, false);
  EXPECT_EQ(OpenFrom(ui->GameOverlayWindow), 1);
  ui->ShowMissionLoadingWindow(2);
  sc->UnloadMission();
  EXPECT_EQ(OpenFrom(ui->GameOverlayWindow), 0);
  EXPECT_EQ(OpenFrom(ui->MissionLoadingWindow), 0);
}

TEST_F(MissionWindows, ResultWindowShowsTheCoinPanelExceptAfterAFuelStationLanding) {
  store->selectedAirplane(135);
  sc->LoadMission(9, false);  // fuel station on runway 3
  ASSERT_TRUE(sc->player);
  // The runway index is set directly, so the victory counts as a landing at the fuel station
  // without flying there.
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, 3);
  sc->Victory();
  Frames(125);
  ASSERT_EQ(OpenFrom(ui->ResultWindow), 1);
  auto* result = ui->WindowManager->OpenWindows().back();
  EXPECT_TRUE(dynamic_cast<ResultWindowOptions&>(*result->GetOptions()).victory);
  EXPECT_TRUE(result->GetOptions()->enabledComponents.empty());
  // The pointer stays in use after the close because the window is kept and opened again, so the
  // later checks read the new options through it.
  result->Close();
  sc->LoadMissionAfterRefuel();
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, 4);
  sc->Victory();
  Frames(125);
  EXPECT_EQ(result->GetOptions()->enabledComponents, (std::vector<std::string>{"CoinResourcePanel"}));
  EXPECT_TRUE(result->IsActive());  // the kept instance again
  // A defeat shows the coins too.
  sc->LoadMission(3, false);
  sc->Defeat();
  Frames(125);
  EXPECT_FALSE(dynamic_cast<ResultWindowOptions&>(*result->GetOptions()).victory);
  EXPECT_EQ(result->GetOptions()->enabledComponents, (std::vector<std::string>{"CoinResourcePanel"}));
}

TEST_F(MissionWindows, RestartGoesThroughTheLoadingWindowAndAnUnpaidCostOpensTheShop) {
  __Config::env = Data::ENVIRONMENT::DEVELOPMENT;  // no story page before mission 4
  sc->LoadMission(4, false);
  sc->RestartMission();
  EXPECT_FALSE(sc->stage);  // the loading window loads it
  ASSERT_EQ(OpenFrom(ui->MissionLoadingWindow), 1);
  // The mission number travels in the window's options, which is how the loading window learns
  // what to load.
  EXPECT_EQ(dynamic_cast<MissionLoadingWindowOptions&>(*ui->WindowManager->OpenWindows().back()->GetOptions()).mission, 4);
  __Config::env = Data::ENVIRONMENT::PRODUCTION;
  EXPECT_FALSE(sc->UseCost(static_cast<int>(Data::ResourceItemIDs::COIN), 10));
  EXPECT_EQ(OpenFrom(ui->ShopWindow), 1);
}

TEST_F(MissionWindows, ReviveOpensThePauseCountdownWithTheThrottleDownHint) {
  sc->LoadMission(3, false);
  sc->Revive();
  Frames(15);  // past 0.2 s
  ASSERT_EQ(OpenFrom(ui->PauseWindow), 1);
  ASSERT_EQ(OpenFrom(ui->TutorialsWindow), 1);
  auto open = ui->WindowManager->OpenWindows();
  // The list is in opening order, so the countdown is next to last and the hint is last. The two
  // assertions above guarantee that both entries exist.
  EXPECT_EQ(dynamic_cast<PauseWindowOptions&>(*open[open.size() - 2]->GetOptions()).seconds, 3);
  auto* hint = open.back();
  EXPECT_EQ(dynamic_cast<TutorialsWindowOptions&>(*hint->GetOptions()).tutorialID, TutorialID::ThrottleDown);
  Frames(120);  // the hint again at 2 s: the first one is replaced
  EXPECT_EQ(OpenFrom(ui->TutorialsWindow), 1);
  // The old hint is compared by address only, since it has been replaced and must not be read. At
  // 60 frames a second, 15 and 120 frames make 2.25 s, just past the second hint.
  EXPECT_NE(ui->WindowManager->OpenWindows().back(), hint);
}

}  // namespace
