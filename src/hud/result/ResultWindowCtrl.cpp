#include "hud/result/ResultWindowCtrl.h"

#include <vector>

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/DefeatReason.h"
#include "data/Items.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenURL.h"
#include "foundation/Config.h"
#include "foundation/CoinLedger.h"
#include "foundation/LocalStore.h"
#include "foundation/ReplayShelf.h"
#include "mission/SceneController.h"
#include "mission/TutorialHooks.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<ResultWindowCtrl> ResultWindowCtrl::instance;

namespace {
constexpr float kRefuelDelay = 3.0f;
constexpr int kCoin = static_cast<int>(Data::ResourceItemIDs::COIN);

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
float LegOnStage(const StageItemCtrl& stage) {
  const int r = stage.runwayIndex();
  const auto& runways = stage.Runways;
  if (r < 0 || r + 1 >= static_cast<int>(runways.size()) || !runways[r] || !runways[r + 1]) return 0;
  return runways[r + 1]->transform()->position().x - runways[r]->transform()->position().x;
}

// A hint that answers the reason of the defeat, or "" when the reason asks for none of its own.
std::string HintForReason(const std::string& reason) {
  if (reason == DefeatReasons::OVERRAN_RUNWAY || reason == DefeatReasons::STOPPED_OFF_RUNWAY)
    return "Land slower and brake on the runway.";
  if (reason.starts_with("Crashed")) return "Fly higher, clear of the ground.";
  return "";
}

int StoredWins() { return LocalStore::instance ? LocalStore::instance->GetWins() : 0; }
void AddCoins(int count) {
  if (LocalStore::instance && count != 0) CoinLedger::Commit(*LocalStore::instance, {count});
}
void ShowResource(const engine::Ref<ResourceItemCtrl>& item, int itemId, int count) {
  if (!item) return;
  ResourceItemOptions data;
  data.itemId = itemId;
  data.count = count;
  item->Init(data);
}
}  // namespace

void ResultWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  if (_wired) return;
  _wired = true;
  engine::Ref<ResultWindowCtrl> self(this);
  auto wire = [self](engine::GameObject* object, void (ResultWindowCtrl::*handler)()) {
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button) button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  wire(NextButton.get(), &ResultWindowCtrl::OnClickNextButton);
  wire(UpgradesButton.get(), &ResultWindowCtrl::OnClickUpgradesButton);
  wire(RetryButton.get(), &ResultWindowCtrl::OnClickRetryButton);
  wire(WatchReplayButton.get(), &ResultWindowCtrl::OnClickWatchReplayButton);
  wire(SkipTutorialButton.get(), &ResultWindowCtrl::OnClickSkipTutorialButton);
  wire(MainMenuButton.get(), &ResultWindowCtrl::OnClickMainMenuButton);
  wire(YoutubeTutorialPanel.get(), &ResultWindowCtrl::OnClickYoutubeTutorialPanel);
  wire(GetButton ? GetButton->gameObject() : nullptr, &ResultWindowCtrl::OnClickGetButton);
}

void ResultWindowCtrl::OnDestroy() {
  _CancelRefuel();
  ClosableWindowCtrl::OnDestroy();
}

void ResultWindowCtrl::_CancelRefuel() {
  if (_refuelTimer) engine::CancelTimer(_refuelTimer);
  _refuelTimer = 0;
}

void ResultWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  SceneController* sc = SceneController::instance.get();
  _unlockedAirplaneId = -1;
  _dealPopupShowed = false;
  const int m = sc ? sc->currentMission : 0;

  // This victory is the highest won: does it open a new week, and with it the week's airplane?
  if (sc && Items::instance && m >= 2 && m == StoredWins()) {
    const Data::MissionConfig* current = sc->GetMissionConfig(m);
    const int currentWeek = current && current->mission == m ? current->weekIndex : -1;
    const Data::MissionConfig* next = sc->GetMissionConfig(m + 1);
    if (currentWeek >= 0 && next && next->mission == m + 1 && next->weekIndex != currentWeek && next->weekIndex <= 7)
      _unlockedAirplaneId = Items::instance->GetDefaultAirplaneFromWeek(next->weekIndex);
  }

  ClosableWindowCtrl::Init(options);
  SetShown(Container, false);
  SetShown(RefuelingContainer, false);
  SetShown(GetRewardByAdPanel, false);
  SetShown(YoutubeTutorialPanel, false);

  const auto* result = dynamic_cast<const ResultWindowOptions*>(options.get());
  const bool victory = result && result->victory;
  // Pay for a new opening only; a redraw of the same opening passes the same record again.
  const bool pay = options && options != _paidOptions;
  if (pay) {
    _paidOptions = options;
    _paidDistance = _paidKills = 0;
  }

  if (victory && sc && sc->IsVictoryByFuelStation()) {
    // A refuelling stop pays nothing: the whole mission pays when it finally ends. A redraw keeps
    // the continuation that is already on its way.
    SetShown(RefuelingContainer, true);
    if (pay || !_refuelTimer) {
      _CancelRefuel();
      engine::Ref<ResultWindowCtrl> self(this);
      _refuelTimer = engine::ScheduleTimer(kRefuelDelay, [self] {
        if (!self) return;
        self->_refuelTimer = 0;
        if (SceneController::instance) SceneController::instance->LoadMissionAfterRefuel();
        self->Close();
      });
    }
  } else {
    _CancelRefuel();
    // The window is kept between openings: what only one kind of end shows is set for both.
    const VersusMatch* match = sc ? sc->versus() : nullptr;
    SetShown(MainMenuButton, match != nullptr);
    SetShown(DistancePanel, match == nullptr);
    if (ScoreText) ScoreText->gameObject()->SetActive(match != nullptr);
    if (match) {
      if (pay) _paidDistance = _paidKills = 0;
      _ShowVersusEnd(*match, victory);
      return;
    }
    if (sc && sc->stage) _ShowMissionEnd(victory, pay);
  }
  _ShowHint(victory);
}

void ResultWindowCtrl::_ShowVersusEnd(const VersusMatch& match, bool victory) {
  // A match pays nothing and has no retry, upgrades or next mission: it names the winner, shows the
  // score (the winner's downs first) and goes back to the main menu.
  _isTutorialMission = false;
  SetShown(Container, true);
  const bool draw = match.draw();
  const int winner = match.winner() >= 0 ? match.winner() : (victory ? 0 : 1);
  const auto& score = match.score();
  if (VictoryOrDefeatText) {
    VictoryOrDefeatText->set_text(draw ? "DRAW" : "PLAYER " + std::to_string(winner + 1) + " WINS");
    VictoryOrDefeatText->color = victoryColor;
  }
  SetShown(WingsLeft, true);
  SetShown(WingsRight, true);
  SetShown(Star, true);
  SetShown(DefeatBG, false);
  if (ScoreText)
    ScoreText->set_text(std::to_string(score[static_cast<size_t>(winner)]) + " - " +
                        std::to_string(score[static_cast<size_t>(1 - winner)]));
  for (auto* hidden : {&RetryButton, &UpgradesButton, &NextButton, &SkipTutorialButton, &DestroyedRewardPanel,
                       &GetRewardByAdPanel, &YoutubeTutorialPanel})
    SetShown(*hidden, false);
  SetShown(WatchReplayButton, ReplayShelf::Keeping());
  if (DefeatReasonText) DefeatReasonText->gameObject()->SetActive(false);
  if (HintText) HintText->gameObject()->SetActive(false);
}

void ResultWindowCtrl::_ShowMissionEnd(bool victory, bool pay) {
  SceneController* sc = SceneController::instance.get();
  StageItemCtrl* stage = sc->stage.get();
  const int m = sc->currentMission;
  SetShown(Container, true);

  // The mission controller paid when the mission ended (and what came in before this window was
  // due); this shows what it paid.
  if (pay) {
    const MissionSession::Pay paid = sc->session().pay();
    _paidDistance = paid.distance;
    _paidKills = paid.kills;
  }
  const int a = _paidDistance;
  _isTutorialMission = false;
  const Data::MissionConfig* config = sc->GetMissionConfig(m);
  if (config && !config->rewards.empty()) {
    ShowResource(DistanceRewardResourceItem, config->rewards.front().resourceItem, a);
    _isTutorialMission = config->mission == -1;
  }

  if (VictoryOrDefeatText) {
    VictoryOrDefeatText->set_text(victory ? "VICTORY" : "DEFEAT");
    VictoryOrDefeatText->color = victory ? victoryColor : defeatColor;
  }
  if (WingsLeft && WingsRight) {
    WingsLeft->SetActive(victory);
    WingsRight->SetActive(victory);
  }
  SetShown(Star, victory);
  SetShown(DefeatBG, !victory);
  SetShown(RetryButton, !victory);
  SetShown(WatchReplayButton, ReplayShelf::Keeping());
  // Until the upgrades window exists its button would lead nowhere: it stays hidden, and Next
  // stands in for it after a victory that unlocks an airplane.
  const bool upgradesWindow = UIController::instance && UIController::instance->UpgradesWindow;
  SetShown(NextButton, victory && (_unlockedAirplaneId == -1 || !upgradesWindow));
  SetShown(UpgradesButton, !_isTutorialMission && upgradesWindow);
  SetShown(SkipTutorialButton, !victory && _isTutorialMission);
  // A link that is not set leads nowhere: its button stays hidden.
  SetShown(YoutubeTutorialPanel,
           !victory && (StoredWins() < 1 || _isTutorialMission) && !__Config::ytTutorialLink.empty());

  if (sc->player) {
    float d = sc->GetDistanceOfMission(m);
    // The flight school belongs to no week: its leg is measured on the stage it flies.
    if (!config || config->weekIndex < 1) d = LegOnStage(*stage);
    const float p = stage->GetCurrentMissionPercentage(sc->player->transform()->position().x) / 100.0f;
    if (DistanceSlider) DistanceSlider->set_value(p);
    if (DistanceText) DistanceText->set_text(engine::ui::FormatFixed(d * p / 1000.0f, 1) + " KM");
  }

  if (DestroyedDataList && DestroyedListItem) {
    const int k = _paidKills;
    ShowResource(DestroyedRewardResourceItem, kCoin, k);
    const SceneController::KillMap* kills = sc->GetKilledEnemies();
    const bool any = kills && !kills->empty();
    SetShown(DestroyedRewardPanel, any);
    if (any) {
      auto list = std::make_shared<DataListComponentOptions>();
      for (const auto& [enemy, count] : *kills) {
        auto item = std::make_shared<DestroyedListItemOptions>();
        item->id = enemy;
        item->count = count;
        list->list.push_back(item);
      }
      list->template_ = DestroyedListItem;
      DestroyedDataList->Clear();
      DestroyedDataList->Init(list);
    }
  }

  if (GetRewardByAdPanel) {
    ShowResource(GetRewardByAdResourceItem, kCoin, a);
    // The double reward is offered only while a rewarded advertisement is ready to show.
    if (AdController::instance && AdController::instance->IsRewardAdReady()) SetShown(GetRewardByAdPanel, m > 1);
  }
}

void ResultWindowCtrl::_ShowHint(bool victory) {
  if (DefeatReasonText) {
    SceneController* sc = SceneController::instance.get();
    const std::string reason = !victory && sc && sc->player ? sc->player->defeatReason : std::string();
    DefeatReasonText->set_text(reason);
    DefeatReasonText->gameObject()->SetActive(!reason.empty());
  }
  if (!HintText) return;
  const bool shown = !victory && !_isTutorialMission;
  HintText->gameObject()->SetActive(shown);
  if (!shown) return;
  SceneController* sc = SceneController::instance.get();
  AirplaneCtrl* airplane = sc ? sc->player.get() : nullptr;
  // A landing or a crash has its own hint; otherwise the airplane, then the fuel, then the armour.
  std::string hint = airplane ? HintForReason(airplane->defeatReason) : std::string();
  if (hint.empty()) {
    if (airplane && !airplane->isHigerPlane) hint = "Equip Latest Warplane.";
    else if (airplane && airplane->Fuel && !airplane->Fuel->hasFuel) hint = "Upgrade the Fuel.";
    else hint = "Upgrade Armour.";
  }
  HintText->set_text("Hint: " + hint);
}

// ---------------------------------------------------------------- choices

void ResultWindowCtrl::OnClickNextButton() {
  SceneController* sc = SceneController::instance.get();
  UIController* ui = UIController::instance.get();
  const int m = sc ? sc->currentMission : 0;
  // Every third mission from the second offers a deal first, once; closing it goes on with this press.
  if (m % 3 == 2 && !_dealPopupShowed && ui && ui->DealPopupWindow) {
    _dealPopupShowed = true;
    engine::Ref<ResultWindowCtrl> self(this);
    ui->ShowDealPopupWindow([self] {
      if (self && self->IsActive()) self->OnClickNextButton();
    });
    return;
  }
  // The advertisement controller's own rules decide whether one shows now.
  if (AdController::instance) AdController::instance->ShowNonRewardAd();
  const auto* result = dynamic_cast<const ResultWindowOptions*>(_options.get());
  const bool victory = result && result->victory;
  Close();
  if (sc) sc->UnloadMission();
  if (!ui) return;
  if (victory && m == 21 && !(LocalStore::instance && LocalStore::instance->GetAchievement(
                                   static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD)))) {
    // The map-purchase window; until it exists the main menu, so the player is never left with
    // an empty screen.
    if (ui->PurchaseMapWindow) ui->ShowPurchaseMapWindow();
    else ui->ShowMainMenuWindow();
    return;
  }
  // After mission 30, and after the last mission there is, the main menu.
  if (victory && (m == 30 || (sc && m >= sc->LastMission()))) {
    ui->ShowMainMenuWindow();
    return;
  }
  ui->ShowMissionLoadingWindow(m < 0 ? 1 : m + 1);
}

void ResultWindowCtrl::OnClickUpgradesButton() {
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance)
    UIController::instance->ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, _unlockedAirplaneId);
}

void ResultWindowCtrl::OnClickWatchReplayButton() {
  std::vector<ReplayShelf::Flight> flights;
  std::string error;
  if (!ReplayShelf::List(flights, error) || flights.empty()) {
    if (!error.empty()) engine::Log::Error(error);
    return;
  }
  ReplayShelf::RequestWatch((ReplayShelf::Folder() / flights.front().file).string());
}

void ResultWindowCtrl::OnClickRetryButton() {
  Close();
  SceneController* sc = SceneController::instance.get();
  if (!sc) return;
  sc->RestartMission();
  const int m = sc->currentMission;
  if (AnalyticsController::instance)
    AnalyticsController::instance->Track(m <= 0 ? std::string("RETRY_TUTORIAL") : "RETRY_MISSION_" + std::to_string(m));
}

void ResultWindowCtrl::OnClickSkipTutorialButton() {
  if (TutorialHooks* tutorial = TutorialHooks::Get()) tutorial->OnSkippedTutorial();
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
}

void ResultWindowCtrl::OnClickMainMenuButton() {
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance) UIController::instance->ShowMainMenuWindow();
}

void ResultWindowCtrl::OnClickBackButton() {
  if (_refuelTimer || !Container || !Container->activeSelf()) return;
  if (MainMenuButton && MainMenuButton->activeSelf()) {
    OnClickMainMenuButton();
    return;
  }
  if (SkipTutorialButton && SkipTutorialButton->activeSelf()) {
    OnClickSkipTutorialButton();
    return;
  }
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
}

void ResultWindowCtrl::OnClickGetButton() {
  if (!AdController::instance) return;
  engine::Ref<ResultWindowCtrl> self(this);
  // Runs only when the advertisement grants its reward: the distance reward once more.
  AdController::instance->ShowRewardAd([self] {
    if (!self) return;
    SetShown(self->GetRewardByAdPanel, false);
    AddCoins(self->_paidDistance);
  });
}

void ResultWindowCtrl::OnClickYoutubeTutorialPanel() { engine::OpenURL(__Config::ytTutorialLink); }

}  // namespace Quorvel
