/*
 * Carries the mission code's requests up to the windows, so that the mission side needs only the
 * MissionScreens interface. RegisterMissionScreens hands over one Screens object, whose methods
 * look up the current UI controller or window at each call and keep no pointer to it. When the
 * window or controller is not there, the request is dropped, or answered with false where the
 * caller gets a result.
 */
#include "app/MissionScreensLink.h"

#include "hud/overlay/GameOverlayWindowCtrl.h"

#include "menus/MainMenuWindowCtrl.h"
#include "menus/shop/BoosterSelectionWindowCtrl.h"
#include "menus/shop/ShopWindowCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/MissionScreens.h"
#include "mission/SceneController.h"
#include "ui/TutorialID.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

namespace {

// Null while there is no UI controller, so callers test it before use.
UIController* UI() { return UIController::instance.get(); }

class Screens final : public MissionScreens {
 public:
  void Attach(SceneController& sc) override {
    // The handler captures nothing and finds the UI when the result is due, so the controller may
    // be created or replaced after Attach.
    sc.session().resultDue.Add([](const MissionSession::ResultDue& due) {
      if (UIController* ui = UI()) ui->ShowResultWindow(due.victory);
    });
  }
  void OnMissionLoaded() override {
    if (UIController* ui = UI()) ui->OnMissionLoaded();
  }
  void OnMissionUnloaded() override {
    if (UIController* ui = UI()) ui->OnMissionUnloaded();
  }
  // False tells the caller that no loading window was opened.
  bool ShowMissionLoadingWindow(int mission) override {
    UIController* ui = UI();
    if (!ui || !ui->MissionLoadingWindow) return false;
    ui->ShowMissionLoadingWindow(mission);
    return true;
  }
  void ShowRevivePause() override {
    if (UIController* ui = UI()) ui->ShowPauseWindow(3);
  }
  void ShowThrottleDownInstruction() override {
    if (UIController* ui = UI()) ui->ShowInstructionTutorialsWindow(TutorialID::ThrottleDown);
  }
  void CloseTutorialsWindow() override {
    if (UIController* ui = UI(); ui && ui->WindowManager)
      if (ClosableWindowCtrl* tutorial = ui->WindowManager->GetOpenWindow(ui->TutorialsWindow.get())) tutorial->Close();
  }
  void ShowShopWindow() override {
    if (UIController* ui = UI()) ui->ShowShopWindow();
  }
  bool HasResultWindow() const override { return UI() && UI()->ResultWindow; }
  void OnBoosterCountsChanged() override {
    if (BoosterSelectionWindowCtrl::instance) BoosterSelectionWindowCtrl::instance->Refresh();
  }
  void OnAchievementFinished(int id) override {
    // Only two achievements change an open window here: one closes the map purchase, the other
    // refreshes the main menu.
    if (id == static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD) && PurchaseMapWindowCtrl::instance)
      PurchaseMapWindowCtrl::instance->Close();
    if (id == static_cast<int>(Data::AchievementIDs::REMOVE_ADS) && UI() && UI()->WindowManager)
      if (auto* menu = UI()->WindowManager->GetOpenWindow<MainMenuWindowCtrl>()) menu->Refresh();
  }
  void OnAchievementsFinished() override {
    if (UI() && UI()->WindowManager)
      if (auto* hangar = UI()->WindowManager->GetOpenWindow<UpgradesWindowCtrl>()) hangar->Refresh();
  }
  void ShowInstantMessage(const std::string& text, float seconds) override {
    if (GameOverlayWindowCtrl* overlay = GameOverlayWindowCtrl::instance.get()) overlay->ShowInstantMessage(text, seconds);
  }
};

}  // namespace

void RegisterMissionScreens() {
  // Static, so the address given to Register stays good after this function returns.
  static Screens screens;
  MissionScreens::Register(&screens);
}

}  // namespace Quorvel
