// The campaign map and the way from it into a mission: which missions are open, won or shut for a
// stored "wins", the page shown, the details of the chosen mission, the battle button's gates and
// the loading window that starts the mission.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Config.h"
#include "menus/CampaignItemCtrl.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/MenusFixture.h"

using namespace Quorvel;

namespace {

class Campaign : public menustest::MenusTest {
 protected:
  void TearDown() override {
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
    MenusTest::TearDown();
  }
  CampaignItemCtrl* Item(MissionsWindowCtrl* w, int mission) { return w->campaignItems[mission - 1].get(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
  int Selected(MissionsWindowCtrl* w) { return w->selectedItem ? w->selectedItem->GetMission() : 0; }
};

TEST_F(Campaign, PageSelectionAndMoreLevelsFollowTheStoredWins) {
  struct Case {
    int wins, page, selected;
    bool moreLevels;
  };
  for (Case c : {Case{0, 1, 1, false}, Case{-3, 1, 1, false}, Case{20, 1, 21, false}, Case{21, 2, 22, false},
                 Case{30, 2, 31, true}, Case{39, 2, 0, true}}) {
    SetWins(c.wins);
    MissionsWindowCtrl* w = OpenMissions();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->campaignItems.size(), 39u);
    EXPECT_EQ(w->page(), c.page) << "wins " << c.wins;
    EXPECT_EQ(w->CampaignItemsPage1->activeSelf(), c.page == 1) << "wins " << c.wins;
    EXPECT_EQ(w->CampaignItemsPage2->activeSelf(), c.page == 2) << "wins " << c.wins;
    EXPECT_EQ(w->Map->transform()->localScale().x, c.page == 1 ? 1.0f : -1.0f) << "wins " << c.wins;
    if (c.selected) {
      EXPECT_EQ(Selected(w), c.selected) << "wins " << c.wins;
    }
    EXPECT_EQ(w->MoreLevelsPanel->activeSelf(), c.moreLevels) << "wins " << c.wins;
    w->Close();
    Frames(1);
  }
}

TEST_F(Campaign, MarkersShowWonOpenAndShutMissionsAndOnlyReachableOnesAreChosen) {
  SetWins(5);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  // Won: flag and green path; the next one: the pin; later ones: circle and lock.
  CampaignItemCtrl* won = Item(w, 3);
  EXPECT_TRUE(Shown(won->FinishedFlag));
  EXPECT_FALSE(Shown(won->Circle));
  EXPECT_FALSE(Shown(won->Lock));
  EXPECT_EQ(won->Path->color, won->FinishedColor);
  CampaignItemCtrl* next = Item(w, 6);
  EXPECT_TRUE(Shown(next->IndicatorPin));
  EXPECT_FALSE(Shown(next->Circle));
  EXPECT_FALSE(Shown(next->FinishedFlag));
  EXPECT_EQ(next->MissionText->text, "6");
  CampaignItemCtrl* shut = Item(w, 7);
  EXPECT_TRUE(Shown(shut->Circle));
  EXPECT_TRUE(Shown(shut->Lock));
  EXPECT_EQ(shut->Path->color, shut->NormalColor);
  EXPECT_NE(shut->NormalColor, shut->FinishedColor);
  // The last mission has no path onward.
  EXPECT_FALSE(Item(w, 39)->Path && Item(w, 39)->Path->gameObject()->activeSelf());

  // A shut mission ignores the click, through its button as a player would press it.
  auto* shutButton = shut->gameObject()->GetComponent<MenuButtonCtrl>();
  ASSERT_TRUE(shutButton);
  EXPECT_TRUE(shutButton->Run());
  EXPECT_EQ(Selected(w), 6);
  // A won mission can be flown again: the pin moves and the old item shows its circle again.
  Item(w, 2)->OnClickThis();
  EXPECT_EQ(Selected(w), 2);
  EXPECT_TRUE(Shown(Item(w, 2)->IndicatorPin));
  EXPECT_FALSE(Shown(next->IndicatorPin));
  EXPECT_TRUE(Shown(next->Circle));
}

TEST_F(Campaign, DetailsShowTheRewardsAndTheDistanceOfTheChosenMission) {
  SetWins(4);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->DistanceText->text, "2.0 KM");  // mission 5: week 1, 2000 units
  EXPECT_EQ(w->RewardsPanel->children().size(), 1u);
  Item(w, 4)->OnClickThis();
  Frames(1);  // the old reward icons go at the end of the frame
  EXPECT_EQ(w->DistanceText->text, "2.5 KM");
  EXPECT_EQ(w->MissionTitleText->text, "MISSION 4  -  WEEK 2");
  ASSERT_EQ(w->RewardsPanel->children().size(), 2u);
  auto* first = w->RewardsPanel->children()[0]->GetComponent<ResourceItemCtrl>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->CountText->text, "120");
  // Pressing the chosen mission again changes nothing.
  Item(w, 4)->OnClickThis();
  Frames(1);
  EXPECT_EQ(w->RewardsPanel->children().size(), 2u);
}

TEST_F(Campaign, PagesStepAndWrapAndEveryOpeningStartsFromTheWins) {
  SetWins(3);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  w->OnClickNextButton();
  EXPECT_EQ(w->page(), 2);
  EXPECT_TRUE(w->CampaignItemsPage2->activeSelf());
  w->OnClickNextButton();
  EXPECT_EQ(w->page(), 1);
  w->OnClickPreviousButton();
  EXPECT_EQ(w->page(), 2);
  Item(w, 1)->OnClickThis();
  w->Close();
  Frames(1);
  w = OpenMissions();
  EXPECT_EQ(w->page(), 1);
  EXPECT_EQ(Selected(w), 4);
}

TEST_F(Campaign, BattleGates) {
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  // No selection: nothing.
  w->selectedItem.reset();
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_FALSE(MissionLoadingWindowCtrl::instance);

  // Beyond mission 21 the map must be bought first; the window stays.
  SetWins(21);
  w->RenderCampaigns(2);
  ASSERT_EQ(Selected(w), 22);
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_TRUE(Opened(ui->PurchaseMapWindow));
  EXPECT_FALSE(MissionLoadingWindowCtrl::instance);
  EXPECT_TRUE(MissionsWindowCtrl::instance);

  // After an airplane purchase the first press asks for a rating, the next one flies.
  store->SetAchievement(static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD));
  ui->rateAppWindowNeeded = true;
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_TRUE(Opened(ui->RateAppWindow));
  EXPECT_FALSE(MissionLoadingWindowCtrl::instance);
  w->OnClickBattleButton();
  Frames(1);
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  EXPECT_EQ(MissionLoadingWindowCtrl::instance->mission(), 22);
  EXPECT_FALSE(MissionsWindowCtrl::instance && MissionsWindowCtrl::instance->gameObject()->activeSelf());
}

TEST_F(Campaign, AVideoRecordingBuildFliesBeyondMission21WithoutThePurchase) {
  __Config::env = Data::ENVIRONMENT::VIDEO_RECORDING;
  SetWins(21);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->FinishButton->activeSelf());
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->PurchaseMapWindow));
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  EXPECT_EQ(sc->currentMission, 22);
}

TEST_F(Campaign, TheFinishButtonIsATestAidThatWinsTheNextMission) {
  MissionsWindowCtrl* w = OpenMissions();
  EXPECT_FALSE(w->FinishButton->activeSelf());  // shipped builds
  __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
  w->OnClickFinishButton();
  Frames(1);
  EXPECT_EQ(store->GetDataInt(StoreKeys::WINS, 0), 1);
  ASSERT_TRUE(MissionsWindowCtrl::instance);
  EXPECT_EQ(Selected(MissionsWindowCtrl::instance.get()), 2);
}

// The loading window starts the mission at once and offers the boosters 3 s later, except to
// mission 1 and the tutorial parts; an unload before then cuts the rest short.
TEST_F(Campaign, LoadingStartsTheMissionAndOffersBoostersAfterThreeSeconds) {
  struct Case {
    int mission;
    bool boosters;
  };
  for (Case c : {Case{2, true}, Case{1, false}, Case{-1, false}}) {
    ui->ShowMissionLoadingWindow(c.mission);
    MissionLoadingWindowCtrl* w = MissionLoadingWindowCtrl::instance.get();
    ASSERT_TRUE(w) << c.mission;
    EXPECT_EQ(sc->currentMission, c.mission);
    EXPECT_EQ(sc->missionStarted, c.mission > 0) << c.mission;  // the fixture has no tutorial stage
    Frames(170);  // 2.83 s
    EXPECT_FALSE(Opened(ui->BoosterSelectionWindow));
    EXPECT_TRUE(Opened(ui->MissionLoadingWindow)) << c.mission;
    Frames(15);
    EXPECT_EQ(Opened(ui->BoosterSelectionWindow) != nullptr, c.boosters) << c.mission;
    EXPECT_FALSE(Opened(ui->MissionLoadingWindow)) << c.mission;
    EXPECT_FALSE(MissionLoadingWindowCtrl::instance) << c.mission;
    if (auto* boosters = Opened(ui->BoosterSelectionWindow)) boosters->Close();
    sc->UnloadMission();
    Frames(1);
  }

  // Closed early (an unload does so), the window offers nothing later.
  ui->ShowMissionLoadingWindow(3);
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  EXPECT_EQ(MissionLoadingWindowCtrl::instance->MissionText->text, "MISSION 3");
  EXPECT_EQ(MissionLoadingWindowCtrl::instance->WeekText->text, "WEEK 1");
  Frames(60);
  MissionLoadingWindowCtrl::instance->Close();
  Frames(200);
  EXPECT_FALSE(Opened(ui->BoosterSelectionWindow));
}

// A versus match's loading (however it was started): titled "VERSUS" without a week's sign, no
// boosters offered (they are spent from the save), and Escape goes back to the main menu.
TEST_F(Campaign, AVersusLoadingIsTitledVersusAndOffersNoBoosters) {
  UseArena(3);
  ui->ShowMissionLoadingWindow(SceneController::kArenaMission);
  MissionLoadingWindowCtrl* w = MissionLoadingWindowCtrl::instance.get();
  ASSERT_TRUE(w && w->MissionText && w->WeekText && w->WeekImage);
  EXPECT_EQ(w->MissionText->text, "VERSUS");
  EXPECT_EQ(w->WeekText->text, "FIRST TO 5 DOWNS");
  EXPECT_FALSE(w->WeekImage->gameObject()->activeSelf());
  EXPECT_TRUE(sc->versus());
  Frames(200);
  EXPECT_FALSE(Opened(ui->MissionLoadingWindow));
  EXPECT_FALSE(Opened(ui->BoosterSelectionWindow));
  sc->UnloadMission();
  Frames(1);

  ui->ShowMissionLoadingWindow(SceneController::kArenaMission);
  ASSERT_TRUE(MissionLoadingWindowCtrl::instance);
  MissionLoadingWindowCtrl::instance->OnClickBackButton();
  EXPECT_FALSE(sc->stage);
  EXPECT_TRUE(Opened(ui->MainMenuWindow));
  EXPECT_FALSE(Opened(ui->MissionsWindow));
  sc->SetSeatPlan(SeatPlan{});
}

// The flight school has no week's sign: its heading stands in the middle of the card; a mission's
// heading sits beside its week's sign.
TEST_F(Campaign, TheFlightSchoolsLoadingHeadingIsCentredAndAMissionsSitsBesideItsSign) {
  for (int mission : {-1, 3}) {
    SCOPED_TRACE(mission);
    ui->ShowMissionLoadingWindow(mission);
    MissionLoadingWindowCtrl* w = MissionLoadingWindowCtrl::instance.get();
    ASSERT_TRUE(w && w->MissionText && w->WeekText && w->TipText && w->WeekImage);
    Frames(1);
    auto centre = [](const engine::ui::Text* t) {
      const engine::Rect r = t->GetComponent<engine::ui::RectTransform>()->worldBounds();
      return r.x + r.width / 2;
    };
    const bool school = mission < 0;
    EXPECT_EQ(w->WeekImage->gameObject()->activeSelf(), !school);
    for (const engine::ui::Text* heading : {w->MissionText.get(), w->WeekText.get()}) {
      if (school) {
        EXPECT_NEAR(centre(heading), centre(w->TipText.get()), 1.0f) << heading->text;
        EXPECT_EQ(heading->alignment, engine::ui::TextAnchor::MiddleCenter) << heading->text;
      } else {
        EXPECT_GT(centre(heading), centre(w->TipText.get()) + 50) << heading->text;
      }
    }
    w->Close();
    sc->UnloadMission();
    Frames(1);
  }
}

// Clicked with the mouse where the markers are drawn: the reachable one is chosen, a shut one not.
TEST_F(Campaign, TheMouseChoosesMarkersOnTheMap) {
  engine::ui::EventSystem events;
  engine::ui::ScriptedUIInput input;
  events.SetInput(&input);
  E().AddModule(&events);
  SetWins(5);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  auto click = [&](int mission) {
    engine::Rect r = Item(w, mission)->GetComponent<engine::ui::RectTransform>()->worldBounds();
    engine::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    input.Mouse(p, true);
    Frames(1);
    input.Mouse(p, false);
    Frames(1);
  };
  click(3);
  EXPECT_EQ(Selected(w), 3);
  click(9);
  EXPECT_EQ(Selected(w), 3);
  click(6);
  EXPECT_EQ(Selected(w), 6);
  E().RemoveModule(&events);
}

}  // namespace
