#pragma once
// The base of every window and of its options.
//
// A window is a prefab (assets/prefabs/ui/windows/<TemplateField>.json) whose root carries a
// component derived from ClosableWindowCtrl. Windows open only through UIController::instance->Show…();
// the window manager copies the template under a layer, calls Init(options) and keeps it in its list.
//
// A subclass that overrides Init calls ClosableWindowCtrl::Init(options) first, then reads its own
// option record:   auto* o = dynamic_cast<PauseWindowOptions*>(options.get());
// Register the class by name (RegisterComponent<PauseWindowCtrl>("PauseWindowCtrl")) so that its
// prefab reads and its copies carry it; tools/uilayout.py's window() writes such a root.
//
// WindowAnimator (optional) understands the triggers "show" and "hide"; its hide state ends with the
// animation event "CloseEvent" (the state's endEvent), which calls CloseEvent(). Give window animators
// useUnscaledTime so that they also run while the game is paused.
//
// Keys and gamepad (run by the window manager for the window opened last): DefaultSelection lists
// the window's main actions, the first one shown is focused when the window comes on top; arrows
// move only among the window's own controls; Escape / pad B presses CancelButton when it is set,
// and otherwise runs the back action (OnClickBackButton) when the window has a back way
// (HasBackWay: the shared back button is shown with it, or the class says so). navigable false
// leaves the arrows and Enter to the game (the flight overlay).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"
#include "ui/TutorialID.h"

namespace Quorvel {

struct ClosableWindowOptions {
  virtual ~ClosableWindowOptions() = default;
  // Set: the window is created once and kept under this key; closing only hides it.
  std::string singleton;
  // Shared overlay components ("CoinResourcePanel", "BackButton") shown while this window is up.
  std::vector<std::string> enabledComponents;
  bool alwaysOnTop = false;
  Data::Windows parentWindow = Data::Windows::MAIN_MENU_WINDOW;
};

struct MissionLoadingWindowOptions : ClosableWindowOptions {
  int mission = 0;
};
struct UnlockWindowOptions : ClosableWindowOptions {
  int itemId = 0;
};
struct UpgradeActionWindowOption : ClosableWindowOptions {
  Data::UpgradableTypeIDs upgradableType{};
};
struct UpgradeActionWindowNewOption : ClosableWindowOptions {
  int airplaneId = 0;
  Data::UpgradableTypeIDs upgradableType{};
};
struct StoryWindowOptions : ClosableWindowOptions {
  int mission = 0;
};
struct ShopWindowOptions : ClosableWindowOptions {
  std::vector<int> shopSets;
};
struct PauseWindowOptions : ClosableWindowOptions {
  int seconds = -1;
  std::string message;  // why the game paused by itself, shown over the menu
};
struct ResultWindowOptions : ClosableWindowOptions {
  bool victory = false;
};
struct TutorialsWindowOptions : ClosableWindowOptions {
  TutorialID tutorialID = TutorialID::Intro;
  bool showBG = true;
  bool showDescriptions = true;
  bool showActionButtons = true;
  bool pauseNeeded = true;
};
struct RateAppWindowOptions : ClosableWindowOptions {
  std::function<void()> callback;  // may be empty
};
struct MoreGamesWindowOptions : ClosableWindowOptions {
  std::function<void()> callback;  // may be empty
};
struct DealPopupWindowOptions : ClosableWindowOptions {
  int dealId = 0;
  // What the pop-up interrupted: runs once when it closes (may be empty).
  std::function<void()> callback;
};
struct OverlayMessageWindowOptions : ClosableWindowOptions {
  std::string message;
  float autoCloseTime = 0;
};
struct BoosterSelectionWindowOptions : ClosableWindowOptions {};

class ClosableWindowCtrl : public engine::Component {
 public:
  engine::Ref<engine::Animator> WindowAnimator;
  // What the on-screen back button runs while this window is the last one opened.
  std::function<void()> backButtonAction;
  std::vector<engine::Ref<engine::ui::Selectable>> DefaultSelection;
  engine::Ref<engine::ui::Button> CancelButton;
  bool navigable = true;

  virtual void Init(std::shared_ptr<ClosableWindowOptions> options);
  virtual void Close();
  virtual void Hide();
  virtual void Show();
  virtual void OnClickHomeButton();
  virtual void OnClickBackButton();
  virtual void Refresh();
  // Whether Escape runs OnClickBackButton when no CancelButton is set.
  virtual bool HasBackWay() const;

  // End of the hide animation (or of Close without one): leaves the manager's list.
  void CloseEvent();
  bool IsActive() const;
  const std::shared_ptr<ClosableWindowOptions>& GetOptions() const { return _options; }
  void MoveToTop();

  // The template this instance was copied from (set by the window manager).
  const engine::Ref<ClosableWindowCtrl>& sourceTemplate() const { return _sourceTemplate; }

  void Awake() override;
  void OnDestroy() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("WindowAnimator", &ClosableWindowCtrl::WindowAnimator)
        .Add("DefaultSelection", &ClosableWindowCtrl::DefaultSelection)
        .Add("CancelButton", &ClosableWindowCtrl::CancelButton)
        .Add("navigable", &ClosableWindowCtrl::navigable);
  }

 protected:
  // The options of the current opening (Init keeps them).
  std::shared_ptr<ClosableWindowOptions> _options;
  void _Initialize();

 private:
  friend class WindowManager;
  engine::Ref<ClosableWindowCtrl> _sourceTemplate;
  engine::Ref<engine::Animator> _listenedAnimator;
  engine::ListenerId _animatorListener = 0;
};

}  // namespace Quorvel
