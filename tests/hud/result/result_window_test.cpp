// The result window over the shipped missions: what each ending shows and pays, the fuel-station
// stop, and where each choice leads.
#include <gtest/gtest.h>

#include <cmath>

#include "ResultFixture.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneTestAccess.h"
#include "data/Items.h"
#include "foundation/Config.h"
#include "engine/physics/Rigidbody2D.h"
#include "hud/HudTestAccess.h"
#include "hud/result/PauseWindowCtrl.h"
#include "hud/result/ResultWindowCtrl.h"
#include "mission/MissionRun.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"

using namespace Quorvel;
using resulttest::StubWindowCtrl;

namespace {

// Checks the result window by playing out an ending and reading back what the player sees and is
// paid. A typical test loads a mission, reports kills, fixes the airplane at a share of the leg
// and calls End, which runs the frames until the window is up. The expected pay is worked out
// afresh from the mission's data, distance coins plus kill coins times the mission number, and
// compared with the store and with the window's own figures. The later tests press the window's
// choices and look at which window or mission follows.
constexpr int kSoldier = static_cast<int>(Data::SceneItemIDs::SOLDIER);
constexpr int kLauncher = static_cast<int>(Data::SceneItemIDs::ROCKET_LAUNCHER_2);

class ResultWindow : public resulttest::WindowsTest {
 protected:
  // The stage and player that PlaceAt and End work on come from here, so this runs first. A failed
  // ASSERT leaves only this method, and the calling test carries on.
  void Load(int mission) {
    sc->LoadMission(mission, false);
    ASSERT_TRUE(sc->stage);
    ASSERT_TRUE(sc->player);
  }
  // Holds the airplane still at `share` of the leg from the stage's reference runway.
  void PlaceAt(float share) {
    auto* rb = sc->player->GetRB();
    rb->set_velocity({0, 0});
    // A Static body is moved by neither gravity nor velocity, so the share still holds after the
    // frames that End runs.
    rb->set_bodyType(engine::RigidbodyType2D::Static);
    const auto& runways = sc->stage->Runways;
    // The leg reaches from this runway to the next in the list, so one must follow it. With a =
    // 100 and b = 500, a share of 0.25 puts the airplane at x = 200; height and depth stay as they
    // were.
    const int r = sc->stage->runwayIndex();
    const float a = runways[r]->transform()->position().x, b = runways[r + 1]->transform()->position().x;
    const engine::Vec3 at = sc->player->transform()->position();
    sc->player->transform()->set_position({a + share * (b - a), at.y, at.z});
  }
  // Ends the mission and waits the two seconds until the result window is up.
  ResultWindowCtrl* End(bool victory) {
    victory ? sc->Victory() : sc->Defeat();
    // At 60 frames a second, 119 frames are 1.98 s and the two added below make 2.02 s, so the
    // opening is pinned between them. The result is null if the window did not open.
    Frames(119);
    EXPECT_FALSE(Open<ResultWindowCtrl>()) << "opened before two seconds";
    Frames(2);
    return Open<ResultWindowCtrl>();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  int Reward(int kind) const { return items->GetSceneItemById(kind)->rewardOnDestroy; }
  int DistanceCoins(int mission, float share) const {
    // A started coin counts as a whole one: with a full reward of 45, half the leg is worth 22.5
    // and pays 23. The mission must list at least one reward, as the first is read unchecked.
    return static_cast<int>(std::ceil(share * 100 * sc->GetMissionConfig(mission)->rewards.front().count / 100));
  }
  std::vector<std::string> Hint(ResultWindowCtrl* w) const {
    // A hidden label yields "(none)" whatever text it still holds, so one comparison covers both
    // visibility and wording.
    return {Shown(engine::Ref<engine::GameObject>(w->HintText->gameObject())) ? w->HintText->text : "(none)"};
  }
};

TEST_F(ResultWindow, VictoryPaysDistanceAndKillsOnceAndListsTheDestroyedEnemies) {
  store->SetData(StoreKeys::WINS, 1);
  Load(2);
  for (int kind : {kSoldier, kLauncher, kSoldier, kSoldier}) sc->OnKilledEnemy(kind);
  PlaceAt(0.5f);
  ResultWindowCtrl* w = End(true);
  ASSERT_TRUE(w);
  const int a = DistanceCoins(2, 1.0f), k = (3 * Reward(kSoldier) + Reward(kLauncher)) * 2;  // a landing pays the whole leg
  ASSERT_GT(k, 0);
  EXPECT_EQ(store->GetCoinCount(), a + k);
  EXPECT_EQ(w->DistanceRewardResourceItem->data.count, a);
  EXPECT_EQ(w->DestroyedRewardResourceItem->data.count, k);

  EXPECT_EQ(w->VictoryOrDefeatText->text, "VICTORY");
  EXPECT_EQ(w->VictoryOrDefeatText->color, w->victoryColor);
  EXPECT_TRUE(Shown(w->Container));
  EXPECT_FALSE(Shown(w->RefuelingContainer));
  for (auto* g : {&w->Star, &w->WingsLeft, &w->WingsRight, &w->NextButton}) EXPECT_TRUE(Shown(*g));
  for (auto* g : {&w->DefeatBG, &w->RetryButton, &w->SkipTutorialButton, &w->YoutubeTutorialPanel})
    EXPECT_FALSE(Shown(*g));
  EXPECT_EQ(Hint(w), std::vector<std::string>{"(none)"});
  EXPECT_FLOAT_EQ(w->DistanceSlider->value(), 0.5f);
  const float d = sc->GetDistanceOfMission(2);
  EXPECT_EQ(w->DistanceText->text, engine::ui::FormatFixed(d * 0.5f / 1000, 1) + " KM");

  // One thumbnail per kind in the order of the first kill, with the count.
  EXPECT_TRUE(Shown(w->DestroyedRewardPanel));
  auto* soldier = dynamic_cast<DestroyedListItemCtrl*>(w->DestroyedDataList->GetItem(kSoldier));
  auto* launcher = dynamic_cast<DestroyedListItemCtrl*>(w->DestroyedDataList->GetItem(kLauncher));
  ASSERT_TRUE(soldier && launcher);
  EXPECT_EQ(soldier->CountText->text, "x3");
  EXPECT_EQ(launcher->CountText->text, "x1");
  ASSERT_TRUE(soldier->ThumbImage->sprite);
  EXPECT_EQ(soldier->ThumbImage->sprite->name, items->GetSceneItemById(kSoldier)->thumb);
  EXPECT_LT(soldier->transform()->GetSiblingIndex(), launcher->transform()->GetSiblingIndex());

  // A kept window closing above it redraws the result: nothing is paid again.
  ui->ShowPauseWindow(-1);
  Open<PauseWindowCtrl>()->Close();
  EXPECT_EQ(store->GetCoinCount(), a + k);
  EXPECT_EQ(w->DestroyedRewardResourceItem->data.count, k);
}

// A crash, kill or quit in the two seconds before the window opens must not keep the win and lose
// its pay: both are stored the moment the mission ends. A kill that lands in between is paid by the
// window, which shows everything this end paid.
TEST_F(ResultWindow, TheEndPaysAndRecordsTheWinAtOnce) {
  store->SetData(StoreKeys::WINS, 1);
  Load(2);
  for (int kind : {kSoldier, kLauncher}) sc->OnKilledEnemy(kind);
  PlaceAt(0.5f);
  sc->Victory();
  const int a = DistanceCoins(2, 1.0f), k = (Reward(kSoldier) + Reward(kLauncher)) * 2;
  EXPECT_EQ(store->GetCoinCount(), a + k);
  EXPECT_EQ(store->GetDataInt(StoreKeys::WINS, 0), 2);

  sc->OnKilledEnemy(kSoldier);  // a bomb still falling
  Frames(121);
  ResultWindowCtrl* w = Open<ResultWindowCtrl>();
  ASSERT_TRUE(w);
  const int late = Reward(kSoldier) * 2;
  EXPECT_EQ(store->GetCoinCount(), a + k + late);
  EXPECT_EQ(w->DistanceRewardResourceItem->data.count, a);
  EXPECT_EQ(w->DestroyedRewardResourceItem->data.count, k + late);
}

// The campaign never records a win past its last mission.
TEST_F(ResultWindow, AWinBeyondTheLastMissionIsNotRecorded) {
  const int last = sc->LastMission();
  ASSERT_GT(last, 1);
  store->SetData(StoreKeys::WINS, last);
  sc->LoadMission(last + 1, false);
  sc->Victory();
  // A win stores its mission's number, so a recorded one would read last + 1 here.
  EXPECT_EQ(store->GetDataInt(StoreKeys::WINS, 0), last);
}

// The video link is a build setting; a build without one hides its button.
struct TutorialLink {
  // Taken before the constructor body overwrites the link, and put back by the destructor even
  // when an ASSERT leaves the test early.
  std::string saved = __Config::ytTutorialLink;
  explicit TutorialLink(const char* link) { __Config::ytTutorialLink = link; }
  ~TutorialLink() { __Config::ytTutorialLink = saved; }
};

TEST_F(ResultWindow, DefeatShowsRetryTheReasonAndTheHintForWhatFailed) {
  const struct {
    int wins;
    bool olderPlane, outOfFuel;
    const char* hint;
    bool video;
    const char* link;
    const char* reason;
  } cases[] = {
      {0, true, false, "Hint: Equip Latest Warplane.", true, "https://skyrend.example/how-to-fly", "Shot down."},
      // A landing or a crash gets the hint that answers it, whatever the airplane.
      {0, true, false, "Hint: Fly higher, clear of the ground.", false, "", "Crashed into a barn."},
      {1, false, false, "Hint: Land slower and brake on the runway.", false, "x", "Overran the runway."},
      {1, true, false, "Hint: Land slower and brake on the runway.", false, "x", "Stopped off the runway."},
      {1, true, true, "Hint: Equip Latest Warplane.", false, "x", "Out of fuel."},
      {1, false, true, "Hint: Upgrade the Fuel.", false, "x", "Out of fuel."},
      {1, false, false, "Hint: Upgrade Armour.", false, "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    TutorialLink link(c.link);
    store->SetData(StoreKeys::WINS, c.wins);
    Load(2);
    sc->OnKilledEnemy(kSoldier);
    sc->player->defeatReason = c.reason;
    sc->player->isHigerPlane = !c.olderPlane;
    sc->player->Fuel->hasFuel = !c.outOfFuel;
    PlaceAt(0.25f);
    const int before = store->GetCoinCount();
    ResultWindowCtrl* w = End(false);
    ASSERT_TRUE(w);
    EXPECT_EQ(store->GetCoinCount() - before, DistanceCoins(2, 0.25f) + Reward(kSoldier) * 2);  // a defeat pays too
    EXPECT_EQ(w->VictoryOrDefeatText->text, "DEFEAT");
    EXPECT_EQ(w->VictoryOrDefeatText->color, w->defeatColor);
    EXPECT_EQ(Hint(w), std::vector<std::string>{c.hint});
    EXPECT_EQ(Shown(w->YoutubeTutorialPanel), c.video);
    EXPECT_EQ(w->DefeatReasonText->gameObject()->activeSelf(), *c.reason != 0);
    if (*c.reason) {
      EXPECT_EQ(w->DefeatReasonText->text, c.reason);
    }
    EXPECT_TRUE(Shown(w->RetryButton));
    EXPECT_TRUE(Shown(w->DefeatBG));
    EXPECT_FALSE(Shown(w->NextButton));
    EXPECT_FALSE(Shown(w->Star));
    EXPECT_FALSE(Shown(w->SkipTutorialButton));
    if (c.video) {
      w->YoutubeTutorialPanel->GetComponent<engine::ui::Button>()->Press();
      EXPECT_EQ(opened, std::vector<std::string>{__Config::ytTutorialLink});
    }
    w->Close();
    sc->UnloadMission();
  }
}

// The latest airplane is measured against the airplanes there are: the last one stays the latest
// through the second campaign's weeks, so its defeats never ask for a later one.
TEST_F(ResultWindow, TheLastAirplaneIsTheLatestInEveryLaterWeek) {
  const struct {
    int airplane, mission;
    bool latest;
  } cases[] = {{88, 2, true}, {88, 4, false}, {139, 22, false}, {140, 22, true}, {140, 28, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.airplane) + " in mission " + std::to_string(c.mission));
    store->selectedAirplane(c.airplane);
    store->SetData(StoreKeys::WINS, c.mission - 1);
    Load(c.mission);
    ASSERT_TRUE(sc->player);
    EXPECT_EQ(sc->player->isHigerPlane, c.latest);
    sc->player->defeatReason.clear();
    ResultWindowCtrl* w = End(false);
    ASSERT_TRUE(w);
    EXPECT_EQ(Hint(w)[0] == "Hint: Equip Latest Warplane.", !c.latest) << Hint(w)[0];
    w->Close();
    sc->UnloadMission();
  }
}

TEST_F(ResultWindow, TutorialDefeatOffersSkipAndTheVideoButNoHintOrUpgrades) {
  TutorialLink link("https://skyrend.example/how-to-fly");
  Stub(ui->UpgradesWindow, "UpgradesWindow");
  StubWindowCtrl* missions = Stub(ui->MissionsWindow, "MissionsWindow");
  Load(-1);
  sc->OnKilledEnemy(kSoldier);
  PlaceAt(0.5f);
  const auto& runways = sc->stage->Runways;
  const int r = sc->stage->runwayIndex();
  const float leg = runways[r + 1]->transform()->position().x - runways[r]->transform()->position().x;
  ResultWindowCtrl* w = End(false);
  ASSERT_TRUE(w);
  // The flight school's own leg, half flown.
  EXPECT_EQ(w->DistanceText->text, engine::ui::FormatFixed(leg * 0.5f / 1000.0f, 1) + " KM");
  EXPECT_NE(w->DistanceText->text, "0.0 KM");
  EXPECT_EQ(store->GetCoinCount(), 0);  // the tutorial pays nothing
  EXPECT_TRUE(Shown(w->SkipTutorialButton));
  EXPECT_TRUE(Shown(w->YoutubeTutorialPanel));
  EXPECT_FALSE(Shown(w->UpgradesButton));
  EXPECT_EQ(Hint(w), std::vector<std::string>{"(none)"});
  w->SkipTutorialButton->GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(sc->stage);
  EXPECT_FALSE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(ui->WindowManager->GetOpenWindow(missions));
}

TEST_F(ResultWindow, FuelStationStopPaysNothingAndTheFlightGoesOnThreeSecondsLater) {
  store->selectedAirplane(135);
  Load(9);
  // The runway after the starting one. Ending there with victory makes a stop instead of a final
  // result, which the assertion below makes sure of.
  const int station = sc->GetMissionConfig(9)->runwayIndex + 1;
  ASSERT_TRUE(sc->stage->IsRunwayFuelStation(station));
  sc->OnKilledEnemy(kSoldier);
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, station);
  ResultWindowCtrl* w = End(true);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shown(w->RefuelingContainer));
  EXPECT_FALSE(Shown(w->Container));
  EXPECT_EQ(Hint(w), std::vector<std::string>{"(none)"});
  EXPECT_EQ(store->GetCoinCount(), 0);
  EXPECT_EQ(store->GetDataInt(StoreKeys::WINS, 0), 0);
  Frames(100);
  // A kept window closing above it redraws it; the continuation keeps its time.
  ui->ShowPauseWindow(-1);
  Open<PauseWindowCtrl>()->Close();
  // With the 100 frames before the pause window this makes 170, or 2.83 s, and the ten below pass
  // the three seconds. Had the redraw restarted the wait, only 80 frames would count by then and
  // the result window would still be up.
  Frames(70);
  EXPECT_FALSE(sc->missionStarted);
  Frames(10);
  EXPECT_FALSE(Open<ResultWindowCtrl>());
  EXPECT_TRUE(sc->missionStarted);
  ASSERT_TRUE(sc->player);
  EXPECT_EQ(sc->player->GetInitialRunwaIndex(), station);
  // The last leg's end pays the kills of both legs.
  sc->OnKilledEnemy(kSoldier);
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, station + 1);
  PlaceAt(1.0f);
  w = End(true);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shown(w->Container));
  // Two soldiers, one from each leg, times mission 9. The kill before the stop was not paid there
  // and is not lost either.
  EXPECT_EQ(store->GetCoinCount(), DistanceCoins(9, 1.0f) + 2 * Reward(kSoldier) * 9);
}

TEST_F(ResultWindow, TheDoubleRewardNeedsAReadyAdvertisementAboveMissionOneAndPaysTheDistanceAgain) {
  const struct {
    int mission;
    bool ready, earned, offered;
  } cases[] = {{1, true, true, false}, {2, false, true, false}, {2, true, false, true}, {2, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mission << c.ready << c.earned);
    ads->loadSucceeds = c.ready;
    for (size_t ad = 0; ad < ads->ads.size(); ++ad)
      if (ads->ads[ad].format == engine::AdFormat::Rewarded) {
        ads->ads[ad].loaded = c.ready;
      }
    Load(c.mission);
    PlaceAt(0.5f);
    const int before = store->GetCoinCount();
    ResultWindowCtrl* w = End(true);
    ASSERT_TRUE(w);
    const int paid = store->GetCoinCount() - before;
    ASSERT_EQ(Shown(w->GetRewardByAdPanel), c.offered);
    if (c.offered) {
      EXPECT_EQ(w->GetRewardByAdResourceItem->data.count, DistanceCoins(c.mission, 1.0f));
      w->GetButton->Press();
      const int ad = ads->Latest(engine::AdFormat::Rewarded);
      ASSERT_GE(ad, 0);
      ads->Close(ad, c.earned);
      Frames(2);
      EXPECT_EQ(Shown(w->GetRewardByAdPanel), !c.earned);
      EXPECT_EQ(store->GetCoinCount() - before, paid + (c.earned ? DistanceCoins(c.mission, 1.0f) : 0));
    }
    w->Close();
    sc->UnloadMission();
  }
}

}  // namespace

namespace {

// Adds winning at the full leg and pressing buttons to the helpers above, for tests of where each
// choice leads.
class ResultChoices : public ResultWindow {
 protected:
  ResultWindowCtrl* Win(int mission) {
    Load(mission);
    PlaceAt(1.0f);
    return End(true);
  }
  static void Press(const engine::Ref<engine::GameObject>& button) {
    // The whole chain of parents must be active, so a button inside a hidden panel fails here
    // instead of being pressed unseen.
    ASSERT_TRUE(button && button->activeInHierarchy());
    button->GetComponent<engine::ui::Button>()->Press();
  }
};

TEST_F(ResultChoices, NextOffersTheDealOnceOnMissionsTwoFiveEightThenLoadsTheNextMission) {
  Stub(ui->DealPopupWindow, "DealPopupWindow");
  Stub(ui->MissionLoadingWindow, "MissionLoadingWindow");
  ui->UpgradesWindow = {};  // so that Next also stands after a week's last mission
  ui->StoryWindow = {};  // missions 1 and 7 would open their story page first (tested with the story window)
  const struct {
    int mission, next;
    bool deal;
  } cases[] = {{5, 6, true}, {6, 7, false}, {-1, 1, false}};
  // The next mission is one higher, 5 to 6 and 6 to 7, except after the tutorial: -1 leads to 1,
  // not to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    ResultWindowCtrl* w = Win(c.mission);
    ASSERT_TRUE(w);
    if (c.deal) {
      // The first press only brings up the deal and keeps the result and its stage; once the deal
      // is closed, the second press moves on.
      Press(w->NextButton);
      EXPECT_TRUE(LastOpened<DealPopupWindowOptions>(ui->DealPopupWindow));
      EXPECT_TRUE(sc->stage);  // still on the result
      ui->WindowManager->GetOpenWindow(ui->DealPopupWindow.get())->Close();
    }
    Press(w->NextButton);
    EXPECT_FALSE(sc->stage);
    EXPECT_FALSE(Open<ResultWindowCtrl>());
    const auto* loading = LastOpened<MissionLoadingWindowOptions>(ui->MissionLoadingWindow);
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->mission, c.next);
    // Left open, it could satisfy the next row's lookup with this row's mission.
    ui->WindowManager->GetOpenWindow(ui->MissionLoadingWindow.get())->Close();
  }
}

TEST_F(ResultChoices, AfterTheEndOfWarTheMapPurchaseUnlessOwnedAndAfterMissionThirtyTheMainMenu) {
  Stub(ui->PurchaseMapWindow, "PurchaseMapWindow");
  Stub(ui->MainMenuWindow, "MainMenuWindow");
  Stub(ui->MissionLoadingWindow, "MissionLoadingWindow");
  Press(Win(21)->NextButton);
  EXPECT_TRUE(ui->WindowManager->GetOpenWindow(ui->PurchaseMapWindow.get()));
  EXPECT_FALSE(ui->WindowManager->GetOpenWindow(ui->MissionLoadingWindow.get()));
  // With the achievement held, the same win skips the purchase and goes straight to mission 22.
  store->SetAchievement(static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD));
  Press(Win(21)->NextButton);
  EXPECT_EQ(LastOpened<MissionLoadingWindowOptions>(ui->MissionLoadingWindow)->mission, 22);
  Press(Win(30)->NextButton);
  // The main menu is kept from the start of the run, so the instance shown is that one, whatever the
  // stub: it is known by its key.
  const auto open = ui->WindowManager->OpenWindows();
  ASSERT_FALSE(open.empty());
  ASSERT_TRUE(open.back()->GetOptions());
  EXPECT_EQ(open.back()->GetOptions()->singleton, "MISSIONS_WINDOW");
}

TEST_F(ResultChoices, WinningAWeeksLastMissionAnnouncesTheNextWeeksAirplaneThroughTheUpgrades) {
  Stub(ui->UpgradesWindow, "UpgradesWindow");
  Stub(ui->UnlockWindow, "UnlockWindow");
  ResultWindowCtrl* w = Win(3);  // the highest won: "wins" becomes 3
  ASSERT_TRUE(w);
  // Mission 4 opens the following week, so its week index names the airplane that winning mission
  // 3 unlocks.
  const int airplane = items->GetDefaultAirplaneFromWeek(sc->GetMissionConfig(4)->weekIndex);
  ASSERT_GT(airplane, 0);
  EXPECT_EQ(ResultWindowCtrlTestAccess::unlockedAirplaneId(*w), airplane);
  // Next gives way while an airplane is waiting, which leaves the upgrades as the way to its
  // announcement.
  EXPECT_FALSE(Shown(w->NextButton));
  Press(w->UpgradesButton);
  EXPECT_FALSE(sc->stage);
  EXPECT_TRUE(ui->WindowManager->GetOpenWindow(ui->UpgradesWindow.get()));
  EXPECT_EQ(LastOpened<UnlockWindowOptions>(ui->UnlockWindow)->itemId, airplane);
  // Won again later, it announces nothing.
  store->SetData(StoreKeys::WINS, 5);
  w = Win(3);
  EXPECT_EQ(ResultWindowCtrlTestAccess::unlockedAirplaneId(*w), -1);
  EXPECT_TRUE(Shown(w->NextButton));
}

TEST_F(ResultChoices, WithoutAnUpgradesWindowNextStandsInAndUpgradesIsHidden) {
  ui->UpgradesWindow = {};
  ResultWindowCtrl* w = Win(3);
  ASSERT_TRUE(w);
  // The unlock is still found, so it is the absent upgrades window alone that brings Next back.
  EXPECT_NE(ResultWindowCtrlTestAccess::unlockedAirplaneId(*w), -1);
  EXPECT_TRUE(Shown(w->NextButton));
  EXPECT_FALSE(Shown(w->UpgradesButton));
}

TEST_F(ResultChoices, RetryStartsTheSameMissionAgain) {
  Load(2);
  PlaceAt(0.3f);
  ResultWindowCtrl* w = End(false);
  ASSERT_TRUE(w);
  // Kept for comparing addresses only; the retry replaces the stage, so this must not be followed
  // afterwards.
  engine::GameObject* lostStage = sc->stage->gameObject();
  Press(w->RetryButton);
  EXPECT_FALSE(Open<ResultWindowCtrl>());
  ASSERT_TRUE(sc->stage);
  EXPECT_NE(sc->stage->gameObject(), lostStage);
  EXPECT_EQ(sc->currentMission, 2);
  EXPECT_TRUE(sc->missionStarted);
}

// The end of a versus match on the shipped arena, won by either seat: the winner and the score
// (the winner's downs first), no coins paid or shown, no retry, next or upgrades, and the main
// menu by its button or by Escape. A campaign end after it shows its distance again.
TEST_F(ResultChoices, AVersusMatchNamesTheWinnerAndTheScorePaysNothingAndLeadsToTheMainMenu) {
  const long long coins = store->GetCoinCount();
  auto StartVersus = [this] {
    SeatPlan plan;
    plan.mode = PlayMode::Versus;
    plan.seats.assign(2, Seat{});
    sc->SetSeatPlan(plan);
    sc->LoadMission(SceneController::kArenaMission, false);
  };
  for (const int winner : {0, 1}) {
    SCOPED_TRACE("seat " + std::to_string(winner + 1) + " wins");
    StartVersus();
    ASSERT_TRUE(sc->versus());
    const int loser = 1 - winner;
    sc->slotAirplanes[static_cast<size_t>(winner)]->Kill();  // one down the other way
    Frames(60 * 3 + 10);
    for (int down = 0; down < sc->versus()->downsToWin(); ++down) {
      sc->slotAirplanes[static_cast<size_t>(loser)]->Kill();
      Frames(60 * 3 + 10);
    }
    ResultWindowCtrl* w = Open<ResultWindowCtrl>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->VictoryOrDefeatText->text, "PLAYER " + std::to_string(winner + 1) + " WINS");
    ASSERT_TRUE(w->ScoreText);
    EXPECT_TRUE(w->ScoreText->gameObject()->activeSelf());
    EXPECT_EQ(w->ScoreText->text, "5 - 1");
    EXPECT_EQ(store->GetCoinCount(), coins);
    EXPECT_EQ(w->paidDistanceReward() + w->paidKillReward(), 0);
    EXPECT_TRUE(w->GetOptions()->enabledComponents.empty()) << "no coin panel";
    EXPECT_TRUE(Shown(w->MainMenuButton));
    for (auto* g : {&w->NextButton, &w->RetryButton, &w->UpgradesButton, &w->SkipTutorialButton, &w->DistancePanel,
                    &w->DestroyedRewardPanel, &w->GetRewardByAdPanel, &w->DefeatBG})
      EXPECT_FALSE(Shown(*g));
    EXPECT_FALSE(w->HintText->gameObject()->activeSelf());
    if (winner == 0) Press(w->MainMenuButton);
    else w->OnClickBackButton();  // Escape and pad B
    EXPECT_FALSE(Open<ResultWindowCtrl>());
    EXPECT_FALSE(sc->stage) << "the match is over";
    const auto open = ui->WindowManager->OpenWindows();
    ASSERT_FALSE(open.empty());
    ASSERT_TRUE(open.back()->GetOptions());
    EXPECT_EQ(open.back()->GetOptions()->singleton, "MISSIONS_WINDOW") << "the main menu's key";
  }
  {
    SCOPED_TRACE("a level score at the time limit");
    StartVersus();
    ASSERT_TRUE(sc->versus());
    Frames(static_cast<int>(sc->versus()->timeLimit() * 60) + 60 * 3);
    ResultWindowCtrl* w = Open<ResultWindowCtrl>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(sc->versus()->draw());
    EXPECT_EQ(w->VictoryOrDefeatText->text, "DRAW");
    EXPECT_EQ(w->ScoreText->text, "0 - 0");
    EXPECT_TRUE(Shown(w->MainMenuButton));
    Press(w->MainMenuButton);
  }
  sc->SetSeatPlan(SeatPlan{});
  ResultWindowCtrl* w = Win(2);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shown(w->DistancePanel));
  EXPECT_FALSE(Shown(w->MainMenuButton));
  EXPECT_FALSE(w->ScoreText->gameObject()->activeSelf());
  EXPECT_FALSE(w->GetOptions()->enabledComponents.empty());
}

}  // namespace

namespace {

// `skyrend --mission 9` with the interface present: the window pays and continues, the run reports.
TEST_F(ResultWindow, TheHeadlessRunLeavesPayingAndTheRefuelStopToTheWindow) {
  store->selectedAirplane(135);
  MissionRun run(9, true);
  for (int i = 0; i < 60 * 60 * 5 && !run.finished(); ++i) {
    Frames(1);
    run.Tick(SceneController::instance.get());
  }
  ASSERT_TRUE(run.finished());
  EXPECT_EQ(run.error(), "");
  EXPECT_TRUE(run.result().victory);
  EXPECT_EQ(run.result().refuels, 1);
  ResultWindowCtrl* w = Open<ResultWindowCtrl>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->paidDistanceReward() + w->paidKillReward(), run.result().coins);
  EXPECT_EQ(store->GetCoinCount(), run.result().coins);
  EXPECT_GT(run.result().coins, 0);
}

}  // namespace
