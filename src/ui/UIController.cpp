/*
 * Opens the game's windows and switches the shared overlay pieces, such as the coin panel, on and
 * off. A typical Show function fills an options record and passes it with a window template to
 * _Show, which hands both to the window manager, or yields null if the manager or template is
 * unset. Awake has to run before a window is asked for, because it initialises that manager; Init
 * then picks the first window. The manager calls back into EnableComponents through the static
 * instance, using the component names kept in the top window's options.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Random.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "mission/SceneController.h"
#include "mission/TutorialHooks.h"
#include "services/AnalyticsController.h"

namespace Quorvel {

engine::Ref<UIController> UIController::instance;

namespace {
// These must equal the child object names under Components exactly, since EnableComponents
// compares whole strings. A name that matches no child is passed over silently.
constexpr const char* kCoinPanel = "CoinResourcePanel";
constexpr const char* kBackButton = "BackButton";
}  // namespace

void UIController::Awake() {
  instance = engine::Ref<UIController>(this);
  if (Designs) Designs->SetActive(false);
  // Until this runs the manager has no list of open windows and its ShowWindow returns null, so no
  // Show function has an effect before it.
  if (WindowManager) WindowManager->Init();
  // The store tells the coin displays through us about every write of the coin count.
  if (LocalStore::instance) {
    // The callback looks the controller up through `instance` at each call and captures nothing,
    // so a coin write that comes when there is no controller is ignored.
    LocalStore::instance->coinCountChanged = [] {
      if (UIController::instance) UIController::instance->OnChangeCoinCountEvent.Invoke();
    };
    _ownsCoinHook = true;
  }
}

void UIController::OnDestroy() {
  if (_ownsCoinHook && LocalStore::instance) LocalStore::instance->coinCountChanged = nullptr;
  // Cleared only while it still points here: if another controller has taken over `instance`,
  // destroying this one must not unset it.
  if (instance.get() == this) instance.reset();
}

void UIController::Update() {
  if (engine::Input::GetKeyDown(engine::Key::S)) ShowDealPopupWindow();
}

// Starts the interface with exactly one of two requests: the tutorial mission's loading window or
// the main menu.
void UIController::Init() {
  if (MainBG) MainBG->SetActive(false);
  if (!_LoadTutorialMission()) ShowMainMenuWindow();
}

// Returns true when it has asked for the tutorial, which makes Init leave the main menu closed.
// The tutorial must be present, enabled and not yet recorded as finished; without a store it
// counts as unfinished.
bool UIController::_LoadTutorialMission() {
  TutorialHooks* tutorial = TutorialHooks::Get();
  if (!tutorial || !tutorial->IsTutorialEnabled()) return false;
  if (LocalStore::instance && LocalStore::instance->GetDataBool(StoreKeys::TUTORIAL_FINISHED, false)) return false;
  // The value -1 passes through ShowMissionLoadingWindow unchanged: it is below any positive last
  // mission, and -1 % 3 is -1, not 1, so no story page comes first.
  ShowMissionLoadingWindow(-1);
  return true;
}

// Shows the named children of Components. With `exclusive` true the children not named keep their
// present state; with false they are hidden. For example, {"BackButton"} with false leaves the
// back button as the only visible child, and an empty list with false hides them all.
void UIController::EnableComponents(const std::vector<std::string>& names, bool exclusive) {
  if (!Components) return;
  for (int i = 0; i < Components->childCount(); ++i) {
    engine::GameObject* child = Components->GetChild(i)->gameObject();
    bool visible = exclusive ? child->activeSelf() : false;
    if (std::find(names.begin(), names.end(), child->name()) != names.end()) visible = true;
    child->SetActive(visible);
  }
}

void UIController::DisableComponents(const std::vector<std::string>& names, bool exclusive) {
  if (!Components) return;
  for (int i = 0; i < Components->childCount(); ++i) {
    engine::GameObject* child = Components->GetChild(i)->gameObject();
    bool visible = exclusive ? child->activeSelf() : false;
    if (std::find(names.begin(), names.end(), child->name()) != names.end()) visible = false;
    child->SetActive(visible);
  }
}

// Reopens a parent window from its enum value. Only these three can be parents that lead
// somewhere; other values do nothing. The upgrades window gets the main menu as its own parent
// here, and -1 means no airplane to unlock.
void UIController::GotoParentWindow(Data::Windows window) {
  switch (window) {
    case Data::Windows::MAIN_MENU_WINDOW: ShowMainMenuWindow(); break;
    case Data::Windows::MISSIONS_WINDOW: ShowMissionsWindow(); break;
    case Data::Windows::UPGRADES_WINDOW: ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, -1); break;
    default: break;
  }
}

// Searches in list order, so the first of two sprites with the same name wins. Empty entries are
// skipped, and an unknown name gives null, which the caller has to handle.
std::shared_ptr<const engine::Sprite> UIController::GetSpriteByName(const std::string& name) const {
  for (auto& s : sprites)
    if (s && s->name == name) return s;
  return nullptr;
}

// Returns null when no window came up, either for want of a manager or template or because the
// manager refused. ShowDealPopupWindow relies on this to notice that its callback would otherwise
// not run.
ClosableWindowCtrl* UIController::_Show(const engine::Ref<ClosableWindowCtrl>& windowTemplate,
                                        std::shared_ptr<ClosableWindowOptions> options) {
  if (!WindowManager || !windowTemplate) return nullptr;
  return WindowManager->ShowWindow(windowTemplate.get(), std::move(options));
}

// Closes only the most recently opened copy of the template. An unset template finds no window, so
// callers need not check first.
void UIController::_CloseOpen(const engine::Ref<ClosableWindowCtrl>& windowTemplate) {
  if (!WindowManager) return;
  if (ClosableWindowCtrl* open = WindowManager->GetOpenWindow(windowTemplate.get())) open->Close();
}

void UIController::OnMissionLoaded() {
  // The overlay has no singleton key, so each showing makes a new copy. Closing the old one first
  // keeps a reloaded mission from ending up with two overlays.
  _CloseOpen(GameOverlayWindow);
  ShowGameOverlayWindow();
}

void UIController::OnMissionUnloaded() {
  _CloseOpen(TutorialsWindow);
  _CloseOpen(MissionLoadingWindow);
  _CloseOpen(GameOverlayWindow);
}

// ---------------------------------------------------------------- the windows

void UIController::ShowSplashScreenWindow() { _Show(SplashScreenWindow, std::make_shared<ClosableWindowOptions>()); }

void UIController::ShowMainMenuWindow() {
  auto o = std::make_shared<ClosableWindowOptions>();
  // The singleton string is just a lookup key in the window manager, which does not compare
  // templates. Two windows sharing a key would bring back each other's instance, so every key must
  // stay distinct.
  o->singleton = "MISSIONS_WINDOW";
  o->enabledComponents = {kCoinPanel};
  _Show(MainMenuWindow, o);
}

void UIController::ShowMissionsWindow() {
  auto o = std::make_shared<ClosableWindowOptions>();
  o->singleton = "main_menu";
  o->enabledComponents = {kBackButton};
  o->parentWindow = Data::Windows::MAIN_MENU_WINDOW;
  _Show(MissionsWindow, o);
}

void UIController::ShowSettingsWindow() { _Show(SettingsWindow, std::make_shared<ClosableWindowOptions>()); }
void UIController::ShowAccessibilityWindow() { _Show(AccessibilityWindow, std::make_shared<ClosableWindowOptions>()); }
void UIController::ShowReplaysWindow() { _Show(ReplaysWindow, std::make_shared<ClosableWindowOptions>()); }
void UIController::ShowTwoPlayersWindow() { _Show(TwoPlayersWindow, std::make_shared<ClosableWindowOptions>()); }
void UIController::ShowHostGameWindow() { _Show(HostGameWindow, std::make_shared<ClosableWindowOptions>()); }
void UIController::ShowJoinGameWindow() { _Show(JoinGameWindow, std::make_shared<ClosableWindowOptions>()); }

void UIController::ShowUpgradesWindow(Data::Windows parentWindow, int unlockedAirplaneId) {
  // _Show would cope with these being unset, but the early return also keeps the analytics event
  // and the unlock window from following an upgrades window that cannot open.
  if (!WindowManager || !UpgradesWindow) return;
  auto o = std::make_shared<ClosableWindowOptions>();
  o->enabledComponents = {kBackButton, kCoinPanel};
  o->parentWindow = parentWindow;
  _Show(UpgradesWindow, o);
  if (AnalyticsController::instance) AnalyticsController::instance->Track(Data::ToString(Data::AnalyticsEventIDs::UPGRADES_WINDOW_OPEN));
  // Asked for after the upgrades window, so the unlock window becomes the later entry in the
  // manager's list and counts as the top one.
  if (unlockedAirplaneId != -1) ShowUnlockWindow(unlockedAirplaneId);
}

void UIController::ShowUpgradeActionWindow(Data::UpgradableTypeIDs upgradeType) {
  auto o = std::make_shared<UpgradeActionWindowOption>();
  o->upgradableType = upgradeType;
  o->enabledComponents = {kBackButton, kCoinPanel};
  o->parentWindow = Data::Windows::UPGRADES_WINDOW;
  _Show(UpgradeActionWindow, o);
}

void UIController::ShowUpgradeActionWindowNew(int airplaneId, Data::UpgradableTypeIDs upgradeType) {
  auto o = std::make_shared<UpgradeActionWindowNewOption>();
  o->airplaneId = airplaneId;
  o->upgradableType = upgradeType;
  o->enabledComponents = {kBackButton, kCoinPanel};
  o->parentWindow = Data::Windows::UPGRADES_WINDOW;
  o->alwaysOnTop = true;
  _Show(UpgradeActionWindowNew, o);
}

void UIController::ShowUnlockWindow(int airplaneId) {
  auto o = std::make_shared<UnlockWindowOptions>();
  o->itemId = airplaneId;
  o->alwaysOnTop = true;
  _Show(UnlockWindow, o);
}

// Asks for the loading window of `mission`, or for its story page first. With a last mission of
// 21, a request for 25 becomes 21; 21 % 3 is 0, so it loads directly.
void UIController::ShowMissionLoadingWindow(int mission) {
  // The campaign never goes past its last mission (a stored "wins" may say otherwise); the versus
  // arena's number lies outside the campaign's.
  if (SceneController::instance && SceneController::instance->LastMission() > 0 && mission != SceneController::kArenaMission)
    mission = std::min(mission, SceneController::instance->LastMission());
  // A story page comes before missions 1, 4, 7 ... 19; it opens the loading window when done.
  // C++'s % keeps the dividend's sign, so the tutorial's negative missions never qualify.
  // Without a story template the page is skipped rather than the mission.
  const bool storyOpen = WindowManager && WindowManager->GetOpenWindow(StoryWindow.get());
  // Mission 4 gives 4 % 3 == 1 and gets a story page, while 22 also leaves 1 but is beyond the
  // limit of 21. The storyOpen test ends the loop: when the story page asks for the same mission
  // again while still open, the call must fall through to the loading window.
  if (StoryWindow && mission <= 21 && __Config::env == Data::ENVIRONMENT::PRODUCTION && !storyOpen && mission % 3 == 1) {
    ShowStoryWindow(mission);
    return;
  }
  auto o = std::make_shared<MissionLoadingWindowOptions>();
  o->mission = mission;
  o->alwaysOnTop = true;
  _Show(MissionLoadingWindow, o);
}

void UIController::ShowStoryWindow(int mission) {
  auto o = std::make_shared<StoryWindowOptions>();
  o->mission = mission;
  o->alwaysOnTop = true;
  _Show(StoryWindow, o);
}

void UIController::ShowGameOverlayWindow() { _Show(GameOverlayWindow, std::make_shared<ClosableWindowOptions>()); }

void UIController::ShowResultWindow(bool victory) {
  auto o = std::make_shared<ResultWindowOptions>();
  o->victory = victory;
  o->singleton = "RESULT_WINDOW";
  // Asked only after a victory, so a defeat outside a versus match still shows the coin panel. A
  // missing scene controller counts as an ordinary mission.
  const bool byFuelStation = victory && SceneController::instance && SceneController::instance->IsVictoryByFuelStation();
  // A versus match neither pays nor shows coins.
  const bool versus = SceneController::instance && SceneController::instance->versus();
  if (!byFuelStation && !versus) o->enabledComponents = {kCoinPanel};
  _Show(ResultWindow, o);
}

void UIController::ShowPauseWindow(int seconds, std::string message) {
  auto o = std::make_shared<PauseWindowOptions>();
  o->seconds = seconds;
  o->message = std::move(message);
  // A repeated pause reuses the same window, and the manager's call to Init hands it the new
  // seconds and message.
  o->singleton = "PAUSE_WINDOW";
  o->alwaysOnTop = true;
  _Show(PauseWindow, o);
}

void UIController::ShowShopWindow() {
  auto o = std::make_shared<ShopWindowOptions>();
  o->shopSets = {static_cast<int>(Data::ShopSetIDs::COIN_LIST), static_cast<int>(Data::ShopSetIDs::INFINITE_LIST),
                 static_cast<int>(Data::ShopSetIDs::SPECIAL_PACK_LIST),
                 static_cast<int>(Data::ShopSetIDs::BOOSTER_PACK_LIST)};
  o->singleton = "SHOP_WINDOW";
  o->alwaysOnTop = true;
  _Show(ShopWindow, o);
}

void UIController::ShowPurchaseMapWindow() { _Show(PurchaseMapWindow, std::make_shared<ClosableWindowOptions>()); }

void UIController::ShowBoosterSelectionWindowIfNeeded() {
  _Show(BoosterSelectionWindow, std::make_shared<BoosterSelectionWindowOptions>());
}

void UIController::ShowDealPopupWindow(std::function<void()> then) {
  if (!WindowManager || !DealPopupWindow) return;
  // Which offer comes up changes what the player can buy: a gameplay draw, not a look.
  const int dealId = engine::Random::Global().Range(0, 2) == 0 ? static_cast<int>(Data::ShopItemIDs::SPECIAL_PACK)
                                                               : static_cast<int>(Data::ShopItemIDs::BEST_OFFER);
  ShowDealPopupWindow(dealId, std::move(then));
}

void UIController::ShowDealPopupWindow(int dealId, std::function<void()> then) {
  auto o = std::make_shared<DealPopupWindowOptions>();
  o->dealId = dealId;
  o->callback = std::move(then);
  // The options are shared with the window, so `o` is still valid after the call. If no window
  // came up, the callback runs here at once, so that the action waiting on the pop-up still goes
  // ahead.
  if (!_Show(DealPopupWindow, o) && o->callback) o->callback();
}

void UIController::ShowTutorialsWindow(TutorialID tutorialID) {
  if (!WindowManager || !TutorialsWindow) return;
  // These windows have no singleton key, so without this a second panel would open over the first
  // instead of replacing it.
  _CloseOpen(TutorialsWindow);
  auto o = std::make_shared<TutorialsWindowOptions>();
  o->tutorialID = tutorialID;
  o->alwaysOnTop = true;
  _Show(TutorialsWindow, o);
}

void UIController::ShowInstructionTutorialsWindow(TutorialID tutorialID) {
  if (!WindowManager || !TutorialsWindow) return;
  _CloseOpen(TutorialsWindow);
  auto o = std::make_shared<TutorialsWindowOptions>();
  o->tutorialID = tutorialID;
  // The bare variant of ShowTutorialsWindow: it switches off background, descriptions, action
  // buttons and the pause, and is otherwise opened the same way.
  o->showBG = o->showDescriptions = o->showActionButtons = o->pauseNeeded = false;
  o->alwaysOnTop = true;
  _Show(TutorialsWindow, o);
}

void UIController::ShowRateAppWindow(std::function<void()> callback) {
  auto o = std::make_shared<RateAppWindowOptions>();
  o->callback = std::move(callback);
  o->alwaysOnTop = true;
  _Show(RateAppWindow, o);
}

bool UIController::ShowRateAppWindowIfNeeded() {
  if (!rateAppWindowNeeded) return false;
  // Cleared before the rated check, so one request is used up by the first call whether or not a
  // window opens. Later calls return false until the flag is set again.
  rateAppWindowNeeded = false;
  if (LocalStore::instance && LocalStore::instance->GetDataBool(StoreKeys::RATED_APP, false)) return false;
  ShowRateAppWindow(nullptr);
  // Only a window that opened holds the battle back; without one the mission starts at this press.
  return WindowManager && RateAppWindow && WindowManager->GetOpenWindow(RateAppWindow.get());
}

void UIController::ShowShareAppWindow() {
  auto o = std::make_shared<ClosableWindowOptions>();
  o->alwaysOnTop = true;
  _Show(ShareAppWindow, o);
}

void UIController::ShowMoreGamesWindow(std::function<void()> callback) {
  auto o = std::make_shared<MoreGamesWindowOptions>();
  o->callback = std::move(callback);
  o->alwaysOnTop = true;
  _Show(MoreGamesWindow, o);
}

void UIController::ShowOverlayMessageWindow(const std::string& message, float autoCloseTime) {
  auto o = std::make_shared<OverlayMessageWindowOptions>();
  o->message = message;
  o->autoCloseTime = autoCloseTime;
  // One window serves all messages: a new message arriving while the old one is open replaces its
  // options and moves it to the top of the manager's list.
  o->singleton = "overlay_message_window";
  o->enabledComponents = {kCoinPanel};
  o->alwaysOnTop = true;
  _Show(OverlayMessageWindow, o);
}

}  // namespace Quorvel
