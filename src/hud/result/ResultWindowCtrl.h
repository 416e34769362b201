#pragma once
// The result window, opened 2 s after a mission ends. It announces victory or defeat, pays the
// distance and kill rewards into the coins, lists the destroyed enemies, gives a hint after a
// defeat and leads to the next mission, a retry, the upgrades or the missions window. After a
// landing at a fuel station it shows only the refuelling panel and goes on with the flight 3 s
// later by itself. A versus match's end names the winner and the score, pays nothing and leads
// back to the main menu.
//
// It is kept between openings (a singleton window): each opening's Init pays once; a redraw of the
// same opening (the framework re-runs Init when a window above it closes) only redraws.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/result/DestroyedListItemCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

class VersusMatch;

class ResultWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<ResultWindowCtrl> instance;

  engine::Ref<DestroyedListItemCtrl> DestroyedListItem;
  engine::Ref<engine::ui::Text> VictoryOrDefeatText;
  engine::Ref<engine::GameObject> WingsLeft, WingsRight, Star;
  engine::Ref<engine::GameObject> DefeatBG;
  engine::Ref<engine::GameObject> RetryButton, UpgradesButton, NextButton, SkipTutorialButton;
  // Watches the flight just flown (shown while the run keeps its flights).
  engine::Ref<engine::GameObject> WatchReplayButton;
  // Versus: back to the main menu; the score ("5 - 3"); the distance, which a ring has not.
  engine::Ref<engine::GameObject> MainMenuButton, DistancePanel;
  engine::Ref<engine::ui::Text> ScoreText;
  engine::Ref<engine::ui::Slider> DistanceSlider;
  engine::Ref<engine::ui::Text> DistanceText;
  engine::Ref<ResourceItemCtrl> DistanceRewardResourceItem, DestroyedRewardResourceItem, GetRewardByAdResourceItem;
  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::GameObject> RefuelingContainer;
  engine::Ref<engine::GameObject> DestroyedRewardPanel;
  engine::Ref<DataListComponentCtrl> DestroyedDataList;
  engine::Ref<engine::GameObject> GetRewardByAdPanel;
  engine::Ref<engine::GameObject> YoutubeTutorialPanel;
  engine::Ref<engine::ui::Text> HintText;
  // One line on why a defeat came (the airplane's defeatReason); hidden after a victory.
  engine::Ref<engine::ui::Text> DefeatReasonText;
  engine::Color victoryColor = engine::Color::White();
  engine::Color defeatColor = engine::Color::White();
  // The rewarded-advertisement offer's button, wired at creation.
  engine::Ref<engine::ui::Button> GetButton;

  void Awake() override;
  void OnDestroy() override;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;

  void OnClickNextButton();
  void OnClickUpgradesButton();
  void OnClickRetryButton();
  void OnClickWatchReplayButton();
  void OnClickSkipTutorialButton();
  void OnClickMainMenuButton();
  void OnClickGetButton();
  void OnClickYoutubeTutorialPanel();
  // Escape and pad B leave the mission for the campaign map (the flight school's defeat: its SKIP;
  // a versus match: the main menu);
  // a refuelling stop goes on by itself.
  bool HasBackWay() const override { return true; }
  void OnClickBackButton() override;

  // What the latest opening paid into the coins (distance and kills).
  int paidDistanceReward() const { return _paidDistance; }
  int paidKillReward() const { return _paidKills; }
  // The pending continuation after a fuel-station stop (0: none).
  engine::TimerHandle refuelTimer() const { return _refuelTimer; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("DestroyedListItem", &ResultWindowCtrl::DestroyedListItem)
        .Add("VictoryOrDefeatText", &ResultWindowCtrl::VictoryOrDefeatText)
        .Add("WingsLeft", &ResultWindowCtrl::WingsLeft)
        .Add("WingsRight", &ResultWindowCtrl::WingsRight)
        .Add("Star", &ResultWindowCtrl::Star)
        .Add("DefeatBG", &ResultWindowCtrl::DefeatBG)
        .Add("RetryButton", &ResultWindowCtrl::RetryButton)
        .Add("WatchReplayButton", &ResultWindowCtrl::WatchReplayButton)
        .Add("MainMenuButton", &ResultWindowCtrl::MainMenuButton)
        .Add("DistancePanel", &ResultWindowCtrl::DistancePanel)
        .Add("ScoreText", &ResultWindowCtrl::ScoreText)
        .Add("UpgradesButton", &ResultWindowCtrl::UpgradesButton)
        .Add("NextButton", &ResultWindowCtrl::NextButton)
        .Add("SkipTutorialButton", &ResultWindowCtrl::SkipTutorialButton)
        .Add("DistanceSlider", &ResultWindowCtrl::DistanceSlider)
        .Add("DistanceText", &ResultWindowCtrl::DistanceText)
        .Add("DistanceRewardResourceItem", &ResultWindowCtrl::DistanceRewardResourceItem)
        .Add("DestroyedRewardResourceItem", &ResultWindowCtrl::DestroyedRewardResourceItem)
        .Add("GetRewardByAdResourceItem", &ResultWindowCtrl::GetRewardByAdResourceItem)
        .Add("Container", &ResultWindowCtrl::Container)
        .Add("RefuelingContainer", &ResultWindowCtrl::RefuelingContainer)
        .Add("DestroyedRewardPanel", &ResultWindowCtrl::DestroyedRewardPanel)
        .Add("DestroyedDataList", &ResultWindowCtrl::DestroyedDataList)
        .Add("GetRewardByAdPanel", &ResultWindowCtrl::GetRewardByAdPanel)
        .Add("YoutubeTutorialPanel", &ResultWindowCtrl::YoutubeTutorialPanel)
        .Add("HintText", &ResultWindowCtrl::HintText)
        .Add("DefeatReasonText", &ResultWindowCtrl::DefeatReasonText)
        .Add("victoryColor", &ResultWindowCtrl::victoryColor)
        .Add("defeatColor", &ResultWindowCtrl::defeatColor)
        .Add("GetButton", &ResultWindowCtrl::GetButton);
  }

 private:
  friend struct ResultWindowCtrlTestAccess;
  bool _isTutorialMission = false;
  bool _dealPopupShowed = false;
  int _unlockedAirplaneId = -1;

  void _ShowMissionEnd(bool victory, bool pay);
  void _ShowVersusEnd(const VersusMatch& match, bool victory);
  void _ShowHint(bool victory);
  void _CancelRefuel();

  bool _wired = false;
  // The options record of the opening that has been paid for; a redraw passes the same one.
  std::shared_ptr<ClosableWindowOptions> _paidOptions;
  int _paidDistance = 0, _paidKills = 0;
  engine::TimerHandle _refuelTimer = 0;
};

}  // namespace Quorvel
