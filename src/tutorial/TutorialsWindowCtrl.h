#pragma once
// The window that shows one tutorial panel over the game overlay. A panel points at a real control
// of the overlay: its marker (with the pointing hand) moves onto the control, the control is lifted
// above the window's dimming background so that it stays visible and usable, and the first use of
// it completes the panel. Panels without a control offer action buttons instead.
//
// Opened by UIController::ShowTutorialsWindow (full: background, texts, buttons, game paused) or
// ShowInstructionTutorialsWindow (pointer and highlight only, game running).
//
// Desktop: the keys and pad buttons work a watched control as a touch on it would, and complete
// the panel the same way: B (pad Y) the brake switch, the throttle keys or trigger the lever, the
// pitch keys or stick the joystick, G (pad A) shoot, M (pad B) bomb, F (pad RB) boost. While the
// panel pauses the game, the overlay ignores G and M, so the window presses the button itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Keys.h"
#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/TutorialID.h"

namespace Quorvel {

class TutorialsWindowCtrl : public ClosableWindowCtrl {
 public:
  using TutorialID = Quorvel::TutorialID;

  struct TutorialData {
    std::vector<std::string> buttons;
    std::vector<std::function<void()>> buttonActions;
    TutorialID tutorialID = TutorialID::Intro;
  };

  struct CachedTransformItem {
    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::Transform> cachedTransformParent;
    int cachedTransformSiblingindex = 0;
    // Its rectangle as it was laid out in its own parent; under Container it is pinned to the
    // same place on the screen, and put back as it was.
    engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool hasRect = false;
  };

  static engine::Ref<TutorialsWindowCtrl> instance;

  engine::Ref<engine::GameObject> BG;
  engine::Ref<engine::GameObject> RaycastBlocker;
  std::vector<engine::Ref<engine::GameObject>> TutorialPanels;
  engine::Ref<engine::ui::RectTransform> TutorialPanel_Intro_Marker, TutorialPanel_Throttle_Marker,
      TutorialPanel_Joystick_Marker, TutorialPanel_FuelMap_Marker, TutorialPanel_Throttle_Marker_Reduce,
      TutorialPanel_Joystick_Marker_Reduce, TutorialPanel_Burner_Marker, TutorialPanel_LaunchMissile_Marker,
      TutorialPanel_Shoot_Marker, TutorialPanel_Intro_Marker_ApplyBrake, TutorialPanel_Throttle_Down_Marker;
  engine::Ref<engine::Transform> Container;
  engine::Ref<engine::Transform> Buttons;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Close() override;
  void OnClickSkipTutorialButton();
  void OnClickYoutubeTutorialPanel();

  // The panel on show, for callers and tests; nullptr-safe lookups by name.
  TutorialID currentTutorialId() const { return _currentTutorialId; }
  bool IsLifted(const engine::GameObject* control) const;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("BG", &TutorialsWindowCtrl::BG)
        .Add("RaycastBlocker", &TutorialsWindowCtrl::RaycastBlocker)
        .Add("TutorialPanels", &TutorialsWindowCtrl::TutorialPanels)
        .Add("TutorialPanel_Intro_Marker", &TutorialsWindowCtrl::TutorialPanel_Intro_Marker)
        .Add("TutorialPanel_Throttle_Marker", &TutorialsWindowCtrl::TutorialPanel_Throttle_Marker)
        .Add("TutorialPanel_Joystick_Marker", &TutorialsWindowCtrl::TutorialPanel_Joystick_Marker)
        .Add("TutorialPanel_FuelMap_Marker", &TutorialsWindowCtrl::TutorialPanel_FuelMap_Marker)
        .Add("TutorialPanel_Throttle_Marker_Reduce", &TutorialsWindowCtrl::TutorialPanel_Throttle_Marker_Reduce)
        .Add("TutorialPanel_Joystick_Marker_Reduce", &TutorialsWindowCtrl::TutorialPanel_Joystick_Marker_Reduce)
        .Add("TutorialPanel_Burner_Marker", &TutorialsWindowCtrl::TutorialPanel_Burner_Marker)
        .Add("TutorialPanel_LaunchMissile_Marker", &TutorialsWindowCtrl::TutorialPanel_LaunchMissile_Marker)
        .Add("TutorialPanel_Shoot_Marker", &TutorialsWindowCtrl::TutorialPanel_Shoot_Marker)
        .Add("TutorialPanel_Intro_Marker_ApplyBrake", &TutorialsWindowCtrl::TutorialPanel_Intro_Marker_ApplyBrake)
        .Add("TutorialPanel_Throttle_Down_Marker", &TutorialsWindowCtrl::TutorialPanel_Throttle_Down_Marker)
        .Add("Container", &TutorialsWindowCtrl::Container)
        .Add("Buttons", &TutorialsWindowCtrl::Buttons);
  }

 private:
  // One watched control: the listener the window added, and what counts as its use from the desktop.
  struct Watch {
    engine::Ref<engine::Component> control;  // Toggle, Button, Slider or pitch joystick
    engine::ListenerId listener = 0;
    const char* button = nullptr;         // the input button that presses it (its key, as bound)
    const char* axis = nullptr;           // an axis that moves the control
    bool toggleWasOn = false;
    bool axisArmed = true;
  };
  friend struct TutorialsWindowCtrlTestAccess;

  std::shared_ptr<TutorialsWindowOptions> _tutorialOptions;
  std::unique_ptr<TutorialData> _tutorialData;
  std::unique_ptr<std::vector<CachedTransformItem>> _cachedTransformItems;
  engine::Ref<engine::GameObject> _currentInteractableItem;
  TutorialID _currentTutorialId = TutorialID::Intro;

  void _BuildPanel(TutorialID id);
  // Points at, lifts and watches the panel's controls of the open overlay.
  void _HighlightControls(TutorialID id);
  void _ShowPanel(std::unique_ptr<TutorialData> data);
  void _RevealButtons();
  void _PlaceMarker(engine::ui::RectTransform* marker, engine::GameObject* at);
  void _Lift(engine::GameObject* control);
  void _PutBack();
  void _Watch(engine::Component* control, const char* button, const char* axis);
  void _Unwatch();
  void _OnInteract();
  void _HideButtons();
  void _SkipFromButton();
  void _IdleForAWhile();

  std::vector<Watch> _watches;
  // The panel texts as shipped, so that their key names can follow the device in hand and the
  // bindings each time they change.
  std::vector<std::pair<engine::Ref<engine::ui::Text>, std::string>> _shippedTexts;
  engine::Ref<engine::ui::Text> _namedText;
  bool _namedForPad = false;
  engine::PadFamily _namedFamily = engine::PadFamily::Letters;
  int _namedVersion = -1;
  void _NameKeys(engine::ui::Text* text);
  engine::TimerHandle _revealTimer = 0;
  bool _closing = false;
  // A paused panel whose control is missing: any key or tap goes on, so the game is never stuck.
  bool _waitsForNothing = false;
  bool _pauseWasOpen = false;
  bool _CancelDown() const;
  bool _PauseKeyDown() const;
};

}  // namespace Quorvel
