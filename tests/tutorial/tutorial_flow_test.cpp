// The tutorial flow on the shipped main scene: the fresh start in mission -1, finishing and
// skipping, the instruction tutorials of mission 1 at their thresholds, and the landing panel after
// a revive.
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "airplane/AirplaneTestAccess.h"
#include "hud/result/ResultWindowCtrl.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MissionLoadingWindowCtrl.h"
#include "menus/MissionsWindowCtrl.h"
#include "menus/story/StoryWindowCtrl.h"

using namespace Quorvel;

namespace {

class TutorialFlow : public tutorialtest::TutorialTest {
 protected:
  int Stored(std::string_view key) const { return store->GetDataInt(key, -1); }
  // The panel on show and whether it is a full one (false: an instruction pointer).
  bool ShowsFull(TutorialID id) const {
    const TutorialsWindowOptions* o = Options();
    return o && Window()->currentTutorialId() == id && o->pauseNeeded;
  }
  bool ShowsInstruction(TutorialID id) const {
    const TutorialsWindowOptions* o = Options();
    return o && Window()->currentTutorialId() == id && !o->pauseNeeded;
  }
  // The options of the open tutorials window, nullptr without one.
  const TutorialsWindowOptions* Options() const {
    auto* w = Window();
    return w ? TutorialsWindowCtrlTestAccess::tutorialOptions(*w) : nullptr;
  }
};

TEST_F(TutorialFlow, AFreshStartFliesTheTutorialAndTheGreatLandingLeadsToMissionOneForGood) {
  // The start (the fixture's boot) opened the loading window of the tutorial's first part.
  ASSERT_TRUE(Open<MissionLoadingWindowCtrl>());
  EXPECT_EQ(sc->currentMission, -1);
  EXPECT_FALSE(Open<MainMenuWindowCtrl>());
  Frames(200);  // 3 s of game time after the set-up: the intro panel, and the game stands still
  EXPECT_TRUE(ShowsFull(TutorialID::Intro));
  EXPECT_TRUE(Paused());
  Window()->Close();

  // Landing in mission -1 asks for the great-landing panel instead of a victory.
  AirplaneCtrlTestAccess::InitiateLanding(*sc->player, 1);
  Frames(130);
  EXPECT_TRUE(ShowsFull(TutorialID::GreatLanding));
  EXPECT_FALSE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(sc->missionStarted);
  ASSERT_TRUE(Shown(Button("NextButton")));
  Tap(Button("NextButton"));
  EXPECT_EQ(Stored(StoreKeys::TUTORIAL_FINISHED), 1);
  EXPECT_TRUE(Tracked("TUTORIAL_FINISH"));
  EXPECT_FALSE(Window());
  EXPECT_FALSE(Paused());
  // Mission 1 comes with its story page first.
  EXPECT_TRUE(Open<StoryWindowCtrl>() || Open<MissionLoadingWindowCtrl>());

  // A later start opens the main menu.
  sc->UnloadMission();
  for (auto* w : ui->WindowManager->OpenWindows()) w->Close();
  ui->Init();
  EXPECT_TRUE(Open<MainMenuWindowCtrl>());
  EXPECT_FALSE(sc->missionStarted);
}

TEST_F(TutorialFlow, SkippingFromTheIntroStoresTheTutorialAsFinishedAndOpensTheCampaignMap) {
  Frames(200);
  ASSERT_TRUE(ShowsFull(TutorialID::Intro));
  EXPECT_FALSE(Shown(Button("SkipButton")));  // half a second of real time first
  Frames(31);
  ASSERT_TRUE(Shown(Button("SkipButton")));
  Tap(Button("SkipButton"));
  EXPECT_EQ(Stored(StoreKeys::TUTORIAL_FINISHED), 1);
  EXPECT_TRUE(Tracked("TUTORIAL_SKIP"));
  EXPECT_FALSE(sc->missionStarted);
  EXPECT_TRUE(Open<MissionsWindowCtrl>());
  EXPECT_FALSE(Paused());
}

TEST_F(TutorialFlow, TheResultWindowsSkipButtonSkipsTheTutorial) {
  Frames(200);
  Window()->Close();
  sc->Defeat();
  Frames(130);
  auto* result = Open<ResultWindowCtrl>();
  ASSERT_TRUE(result);
  ASSERT_TRUE(Shown(result->SkipTutorialButton.get()));
  Tap(result->SkipTutorialButton.get());
  EXPECT_EQ(Stored(StoreKeys::TUTORIAL_FINISHED), 1);
  EXPECT_TRUE(Tracked("TUTORIAL_SKIP"));
  EXPECT_TRUE(Open<MissionsWindowCtrl>());
}

TEST_F(TutorialFlow, TheStoryPagesSkipButtonSkipsTheTutorial) {
  ui->ShowStoryWindow(1);
  Frames(2);
  auto* story = Open<StoryWindowCtrl>();
  ASSERT_TRUE(story);
  engine::Transform* skip = story->transform()->Find("SkipButton");
  ASSERT_TRUE(skip);
  Tap(skip->gameObject());
  EXPECT_EQ(Stored(StoreKeys::TUTORIAL_FINISHED), 1);
  EXPECT_TRUE(Tracked("TUTORIAL_SKIP"));
  EXPECT_TRUE(Open<MissionsWindowCtrl>());
}

TEST_F(TutorialFlow, ADefeatClosesTheTutorialWindowAndResumesTheGame) {
  Frames(200);
  ASSERT_TRUE(ShowsFull(TutorialID::Intro));
  sc->Defeat();
  EXPECT_FALSE(Window());
  EXPECT_FALSE(Paused());
}

TEST_F(TutorialFlow, MissionOneReleasingTheBrakeAndThrottleEarlyShowsNeitherPointer) {
  Load(1);
  auto* overlay = Overlay();
  ASSERT_TRUE(overlay);
  Key(engine::Key::B);  // brakes off
  overlay->ThrottleSlider->set_value(0.6f);
  SecondsSinceStart(5.5f);
  Frames(2);
  EXPECT_FALSE(Window());
  EXPECT_TRUE(TutorialControllerTestAccess::instructionTutorialReleaseBrakeFinished(*tc));
  EXPECT_TRUE(TutorialControllerTestAccess::instructionTutorialThrottleFinished(*tc));

  // Left on, the brake gets its pointer at 5 s; released, the throttle's follows.
  Load(1);
  SecondsSinceStart(5.5f);
  Frames(1);
  EXPECT_TRUE(ShowsInstruction(TutorialID::Intro));
  EXPECT_FALSE(Paused());
  Tap(Overlay()->BrakeButton->gameObject());
  Frames(1);
  EXPECT_TRUE(ShowsInstruction(TutorialID::Throttle));
}

TEST_F(TutorialFlow, MissionOneIntroducesTheBoosterAtTenPercentOnceEver) {
  Load(1);
  SecondsSinceStart(9);
  Frames(2);
  EXPECT_FALSE(ShowsFull(TutorialID::Burner));  // at the runway still
  MoveAlongTheLeg(0.12f);
  Frames(1);
  ASSERT_TRUE(ShowsFull(TutorialID::Burner));
  EXPECT_TRUE(Shown(Overlay()->BoosterButton.get()));
  EXPECT_EQ(Stored(StoreKeys::BOOSTER_BUTTON_INTRODUCED), 1);
  Window()->Close();

  Load(1);
  EXPECT_TRUE(Shown(Overlay()->BoosterButton.get()));  // the overlay shows what was introduced
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.12f);
  Frames(2);
  EXPECT_FALSE(ShowsFull(TutorialID::Burner));
}

TEST_F(TutorialFlow, MissionOneShowsTheBrakePointerOnlyAfterTheThrottleDownOne) {
  Load(1);
  // The pointers and panels of the earlier rows are out of the way.
  using Access = TutorialControllerTestAccess;
  for (bool* done :
       {&Access::instructionTutorialReleaseBrakeFinished(*tc), &Access::instructionTutorialThrottleFinished(*tc),
        &Access::instructionTutorialJoystickFinished(*tc), &Access::instructionTutorialBoosterFinished(*tc),
        &Access::instructionTutorialLaunchMissileFinished(*tc)})
    *done = true;
  Key(engine::Key::B);  // brakes off, and the airplane stands on the ground
  SecondsSinceStart(20);
  Frames(5);
  EXPECT_FALSE(Window());
  // Down on the next runway, as high above it as on the first: the throttle-down pointer, then the brake's.
  const auto& runways = sc->stage->Runways;
  const int r = sc->stage->runwayIndex();
  const engine::Vec3 at = sc->player->transform()->position();
  const engine::Vec3 next = runways[r + 1]->transform()->position();
  sc->player->transform()->set_position({next.x, next.y + at.y - runways[r]->transform()->position().y, at.z});
  Frames(1);
  EXPECT_TRUE(ShowsInstruction(TutorialID::ThrottleDown));
  Frames(5);
  EXPECT_TRUE(sc->player->IsGrounded());
  EXPECT_TRUE(ShowsInstruction(TutorialID::ApplyBrake));
}

// The refuel lesson says a fuel station is ahead: week 1 has none (mission 3 flies on without it); the
// first leg that ends at one (mission 9's) shows it half way, once for good.
TEST_F(TutorialFlow, MissionTwoIntroducesTheShootButtonAndTheFirstFuelStationLegTheRefuel) {
  Load(2);
  EXPECT_FALSE(Shown(Overlay()->ShootButton.get()));
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.11f);
  Frames(1);
  ASSERT_TRUE(ShowsFull(TutorialID::AnotherGroup));
  EXPECT_TRUE(Shown(Overlay()->ShootButton.get()));
  EXPECT_EQ(Stored(StoreKeys::SHOOT_BUTTON_INTRODUCED), 1);
  Window()->Close();
  Load(3);
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.55f);
  Frames(1);
  EXPECT_FALSE(Window()) << "mission 3's leg has no fuel station";
  Load(9);
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.4f);
  Frames(1);
  EXPECT_FALSE(Window());
  MoveAlongTheLeg(0.55f);
  Frames(1);
  EXPECT_TRUE(ShowsFull(TutorialID::CanYouSee));
  EXPECT_EQ(Stored(StoreKeys::REFUEL_INTRODUCED), 1);
  Window()->Close();
  Load(9);
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.55f);
  Frames(1);
  EXPECT_FALSE(Window()) << "shown once for good";
}

TEST_F(TutorialFlow, ARevivedTutorialShowsTheLandingPanelAgainAtSeventyPercent) {
  Frames(200);
  Window()->Close();
  TutorialControllerTestAccess::joystickTutorialFinished(*tc) = true;
  MoveAlongTheLeg(0.72f);
  Frames(1);
  ASSERT_TRUE(ShowsFull(TutorialID::Landing));
  Window()->Close();
  MoveAlongTheLeg(0.8f);
  Frames(2);
  EXPECT_FALSE(Window());  // once per attempt
  sc->Revive();
  for (auto* w : ui->WindowManager->OpenWindows())
    if (w != Overlay()) w->Close();
  TutorialControllerTestAccess::joystickTutorialFinished(*tc) = true;
  MoveAlongTheLeg(0.75f);
  Frames(1);
  EXPECT_TRUE(ShowsFull(TutorialID::Landing));
}

TEST_F(TutorialFlow, TheTestPilotIsShownNoPanels) {
  Load(1);
  const engine::ComponentType* pilot = engine::ComponentRegistry::Get().Find("AutopilotCtrl");
  ASSERT_TRUE(pilot);
  sc->player->gameObject()->AttachComponent(pilot->create());
  Frames(1);
  SecondsSinceStart(9);
  MoveAlongTheLeg(0.3f);
  Frames(2);
  EXPECT_FALSE(Window());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Stored(StoreKeys::BOOSTER_BUTTON_INTRODUCED), -1);

  // Its landing in the flight school is a victory, which finishes the school.
  Load(-1);
  sc->player->gameObject()->AttachComponent(pilot->create());
  Frames(1);
  AirplaneCtrlTestAccess::InitiateLanding(*sc->player, 1);
  EXPECT_FALSE(Window());
  EXPECT_FALSE(sc->missionStarted);
  EXPECT_EQ(Stored(StoreKeys::TUTORIAL_FINISHED), 1);
}

}  // namespace
