#pragma once
// The one entry point that opens windows (one Show… per window), the shared overlay components
// (children of Components, by object name: "CoinResourcePanel", "BackButton"), the named sprite list
// and a little shared interface state.
//
// Template fields. Each window's template is a field `engine::Ref<ClosableWindowCtrl> <Name>Window`,
// written in assets/prefabs/ui/UI.json as {"asset": "prefabs/ui/windows/<Name>Window.json"}: the
// prefab loads as an inactive template tree owned by the asset cache, and the field takes the first
// component of the field's class (ClosableWindowCtrl or a subclass) on the prefab's root.
// tools/gen_ui.py writes the field for every window prefab that exists, so a new window needs only its
// prefab (root component derived from ClosableWindowCtrl, registered by name) and a rerun of the tool.
//
// Open windows. The controller finds open windows through its window manager by template:
// WindowManager->GetOpenWindow(GameOverlayWindow.get()) is the last open window copied from the game
// overlay template (or nullptr); WindowManager->GetOpenWindow<T>() finds one by class. Classes with a
// static `instance` of their own (the overlay, story, tutorials and loading windows) keep it for their
// own callers; the rules here (close the overlay, is a story window up, ...) ask the manager instead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ToolTipComponentCtrl.h"
#include "ui/WindowManager.h"

namespace Quorvel {

class UIController : public engine::Component {
 public:
  static engine::Ref<UIController> instance;

  engine::Ref<::Quorvel::WindowManager> WindowManager;
  engine::Ref<engine::GameObject> MainBG;
  engine::Ref<engine::GameObject> Designs;
  engine::Ref<engine::Transform> Components;
  engine::Ref<engine::ui::RectTransform> ScreenRect;
  // Airplane pictures for the menus, one per airplane, in paging order.
  std::vector<engine::Ref<engine::GameObject>> AirplaneUITemplates;
  engine::Ref<ToolTipComponentCtrl> ToolTipComponent;

  engine::Ref<ClosableWindowCtrl> SplashScreenWindow;
  engine::Ref<ClosableWindowCtrl> MainMenuWindow;
  engine::Ref<ClosableWindowCtrl> MissionsWindow;
  engine::Ref<ClosableWindowCtrl> SettingsWindow;
  engine::Ref<ClosableWindowCtrl> AccessibilityWindow;
  // The kept flights (menus/ReplaysWindowCtrl).
  engine::Ref<ClosableWindowCtrl> ReplaysWindow;
  // Two players on one machine: the mode and the seats (menus/TwoPlayersWindowCtrl).
  engine::Ref<ClosableWindowCtrl> TwoPlayersWindow;
  // Two players over the network, from TWO PLAYERS (menus/HostGameWindowCtrl, JoinGameWindowCtrl).
  engine::Ref<ClosableWindowCtrl> HostGameWindow;
  engine::Ref<ClosableWindowCtrl> JoinGameWindow;
  engine::Ref<ClosableWindowCtrl> UpgradesWindow;
  engine::Ref<ClosableWindowCtrl> UpgradeActionWindow;
  engine::Ref<ClosableWindowCtrl> UpgradeActionWindowNew;
  engine::Ref<ClosableWindowCtrl> UnlockWindow;
  engine::Ref<ClosableWindowCtrl> MissionLoadingWindow;
  engine::Ref<ClosableWindowCtrl> StoryWindow;
  engine::Ref<ClosableWindowCtrl> GameOverlayWindow;
  engine::Ref<ClosableWindowCtrl> ResultWindow;
  engine::Ref<ClosableWindowCtrl> PauseWindow;
  engine::Ref<ClosableWindowCtrl> ShopWindow;
  engine::Ref<ClosableWindowCtrl> PurchaseMapWindow;
  engine::Ref<ClosableWindowCtrl> BoosterSelectionWindow;
  engine::Ref<ClosableWindowCtrl> DealPopupWindow;
  // A TutorialsWindowCtrl (tutorial/, above this folder): the template's root carries one, and the
  // controller needs of it only what every window has.
  engine::Ref<ClosableWindowCtrl> TutorialsWindow;
  engine::Ref<ClosableWindowCtrl> RateAppWindow;
  engine::Ref<ClosableWindowCtrl> ShareAppWindow;
  engine::Ref<ClosableWindowCtrl> MoreGamesWindow;
  engine::Ref<ClosableWindowCtrl> OverlayMessageWindow;

  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  // Raised each time the stored coin count is written.
  engine::Event<> OnChangeCoinCountEvent;
  bool rateAppWindowNeeded = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Init();
  void EnableComponents(const std::vector<std::string>& names, bool exclusive);
  void DisableComponents(const std::vector<std::string>& names, bool exclusive);
  void GotoParentWindow(Data::Windows window);
  std::shared_ptr<const engine::Sprite> GetSpriteByName(const std::string& name) const;
  void OnMissionLoaded();
  void OnMissionUnloaded();

  void ShowSplashScreenWindow();
  void ShowMainMenuWindow();
  void ShowMissionsWindow();
  void ShowSettingsWindow();
  void ShowAccessibilityWindow();
  void ShowReplaysWindow();
  void ShowTwoPlayersWindow();
  void ShowHostGameWindow();
  void ShowJoinGameWindow();
  void ShowUpgradesWindow(Data::Windows parentWindow, int unlockedAirplaneId);
  void ShowUpgradeActionWindow(Data::UpgradableTypeIDs upgradeType);
  void ShowUpgradeActionWindowNew(int airplaneId, Data::UpgradableTypeIDs upgradeType);
  void ShowUnlockWindow(int airplaneId);
  void ShowMissionLoadingWindow(int mission);
  void ShowStoryWindow(int mission);
  void ShowGameOverlayWindow();
  void ShowResultWindow(bool victory);
  void ShowPauseWindow(int seconds, std::string message = {});
  void ShowShopWindow();
  void ShowPurchaseMapWindow();
  void ShowBoosterSelectionWindowIfNeeded();
  // One of the two deals, drawn; `then` runs when the pop-up closes (the press it interrupted).
  void ShowDealPopupWindow(std::function<void()> then = nullptr);
  // The pop-up with the shop offer `dealId`, a step between a press and a purchase.
  void ShowDealPopupWindow(int dealId, std::function<void()> then);
  void ShowTutorialsWindow(TutorialID tutorialID);
  void ShowInstructionTutorialsWindow(TutorialID tutorialID);
  void ShowRateAppWindow(std::function<void()> callback);
  bool ShowRateAppWindowIfNeeded();
  void ShowShareAppWindow();
  void ShowMoreGamesWindow(std::function<void()> callback);
  void ShowOverlayMessageWindow(const std::string& message, float autoCloseTime);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("WindowManager", &UIController::WindowManager)
        .Add("MainBG", &UIController::MainBG)
        .Add("Designs", &UIController::Designs)
        .Add("Components", &UIController::Components)
        .Add("ScreenRect", &UIController::ScreenRect)
        .Add("AirplaneUITemplates", &UIController::AirplaneUITemplates)
        .Add("ToolTipComponent", &UIController::ToolTipComponent)
        .Add("SplashScreenWindow", &UIController::SplashScreenWindow)
        .Add("MainMenuWindow", &UIController::MainMenuWindow)
        .Add("MissionsWindow", &UIController::MissionsWindow)
        .Add("SettingsWindow", &UIController::SettingsWindow)
        .Add("AccessibilityWindow", &UIController::AccessibilityWindow)
        .Add("UpgradesWindow", &UIController::UpgradesWindow)
        .Add("UpgradeActionWindow", &UIController::UpgradeActionWindow)
        .Add("UpgradeActionWindowNew", &UIController::UpgradeActionWindowNew)
        .Add("UnlockWindow", &UIController::UnlockWindow)
        .Add("MissionLoadingWindow", &UIController::MissionLoadingWindow)
        .Add("StoryWindow", &UIController::StoryWindow)
        .Add("GameOverlayWindow", &UIController::GameOverlayWindow)
        .Add("ResultWindow", &UIController::ResultWindow)
        .Add("PauseWindow", &UIController::PauseWindow)
        .Add("ShopWindow", &UIController::ShopWindow)
        .Add("PurchaseMapWindow", &UIController::PurchaseMapWindow)
        .Add("BoosterSelectionWindow", &UIController::BoosterSelectionWindow)
        .Add("DealPopupWindow", &UIController::DealPopupWindow)
        .Add("TutorialsWindow", &UIController::TutorialsWindow)
        .Add("RateAppWindow", &UIController::RateAppWindow)
        .Add("ShareAppWindow", &UIController::ShareAppWindow)
        .Add("MoreGamesWindow", &UIController::MoreGamesWindow)
        .Add("OverlayMessageWindow", &UIController::OverlayMessageWindow)
        .Add("ReplaysWindow", &UIController::ReplaysWindow)
        .Add("TwoPlayersWindow", &UIController::TwoPlayersWindow)
        .Add("HostGameWindow", &UIController::HostGameWindow)
        .Add("JoinGameWindow", &UIController::JoinGameWindow)
        .Add("sprites", &UIController::sprites);
  }

 private:
  bool _LoadTutorialMission();
  // Opens `windowTemplate` with `options` when the manager and the template are set.
  ClosableWindowCtrl* _Show(const engine::Ref<ClosableWindowCtrl>& windowTemplate,
                            std::shared_ptr<ClosableWindowOptions> options);
  void _CloseOpen(const engine::Ref<ClosableWindowCtrl>& windowTemplate);
  bool _ownsCoinHook = false;
};

}  // namespace Quorvel
