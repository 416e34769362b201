/*
 * Shows one tutorial panel over the flight and ends it when the player uses the control it points
 * at. Init builds the panel from the options: the panel object is picked by name, its marker is
 * placed, and the control is moved into Container and watched. Use is noticed either through the
 * control's own event or by LateUpdate reading keys and axes, and both lead to _OnInteract, which
 * goes from a paused Intro to Throttle or closes the window. Controls are only borrowed from the
 * overlay, so they must go back before the next panel or the end.
 */
#include "tutorial/TutorialsWindowCtrl.h"

#include <algorithm>

#include "airplane/AirplaneCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "airplane/TouchControls.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenURL.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/Config.h"
#include "foundation/Main.h"
#include "mission/SceneController.h"
#include "tutorial/OverlayControls.h"
#include "tutorial/TutorialKeyNames.h"
#include "tutorial/TutorialController.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowTemplates.h"

namespace Quorvel {

// Init points this at the newest window, so OnDestroy clears it only while it still names the
// window being destroyed.
engine::Ref<TutorialsWindowCtrl> TutorialsWindowCtrl::instance;

namespace {
constexpr float kButtonRevealDelay = 0.5f;  // real seconds
// Joined with Name(id) this must equal the name of an object in TutorialPanels: Burner gives
// "TutorialPanel_Burner".
constexpr const char* kPanelPrefix = "TutorialPanel_";

// These strings are half of an object name, so changing one leaves its panel hidden. An id that is
// not listed gives an empty string.
std::string_view Name(TutorialID id) {
  switch (id) {
    case TutorialID::Intro: return "Intro";
    case TutorialID::Throttle: return "Throttle";
    case TutorialID::Joystick: return "Joystick";
    case TutorialID::CanYouSee: return "CanYouSee";
    case TutorialID::Landing: return "Landing";
    case TutorialID::GreatLanding: return "GreatLanding";
    case TutorialID::Attention: return "Attention";
    case TutorialID::AnotherGroup: return "AnotherGroup";
    case TutorialID::Burner: return "Burner";
    case TutorialID::ApplyBrake: return "ApplyBrake";
    case TutorialID::Revive: return "Revive";
    case TutorialID::ThrottleDown: return "ThrottleDown";
  }
  return "";
}

engine::ui::RectTransform* RectOf(engine::GameObject* g) {
  return g ? g->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Accepts null, since panels, backgrounds and texts may be absent, and leaves an object alone when
// its own active flag already matches.
void SetShown(engine::GameObject* g, bool shown) {
  if (g && g->activeSelf() != shown) g->SetActive(shown);
}

bool PauseWindowOpen() { return OpenWindowOf("PauseWindow") != nullptr; }
// The key a pad's B acts as, when it acts as one.
engine::Key PadBKey() {
  // Without an input module the answer is Key::None, which _CancelDown takes as "pad B stands for
  // no key".
  engine::InputModule* in = engine::InputModule::Current();
  return in ? in->bindings().padKeys[static_cast<size_t>(engine::PadButton::B)] : engine::Key::None;
}
bool PadBDown() {
  engine::InputModule* in = engine::InputModule::Current();
  return in && in->GetPadButtonDown(engine::PadButton::B);
}
}  // namespace

// ---------------------------------------------------------------- opening and closing

void TutorialsWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = this;
  ClosableWindowCtrl::Init(options);
  // The cast gives null both for missing options and for options of another window type; either
  // way the branch below hides everything.
  _tutorialOptions = std::dynamic_pointer_cast<TutorialsWindowOptions>(options);
  _HideButtons();
  if (!_tutorialOptions) {
    // Without options there is no panel to show.
    for (auto& p : TutorialPanels) SetShown(p.get(), false);
    SetShown(BG.get(), false);
    SetShown(RaycastBlocker.get(), false);
    return;
  }
  _BuildPanel(_tutorialOptions->tutorialID);
  if (_tutorialOptions->pauseNeeded && Main::instance) Main::instance->Pause(true);
}

void TutorialsWindowCtrl::Close() {
  if (_closing) return;
  // Set before the clean-up, so that a control event or a second call arriving during it finds the
  // window already closing. _OnInteract, Update and LateUpdate test the same flag.
  _closing = true;
  engine::Log::Debug("tutorials window: closed");
  _Unwatch();
  // Lifted controls are children of Container until this call, so they have to return to their own
  // parents before the base class closes the window.
  _PutBack();
  if (_revealTimer) engine::CancelTimer(_revealTimer);
  _revealTimer = 0;
  ClosableWindowCtrl::Close();
  // The pause window, opened over a panel, keeps the game paused until its own RESUME.
  if (Main::instance && !PauseWindowOpen()) Main::instance->Pause(false);
}

void TutorialsWindowCtrl::OnDestroy() {
  // Repeats the clean-up of Close for a window destroyed without it. After a Close each step finds
  // nothing left: no watches, no lifted items and a timer id of 0.
  _Unwatch();
  _PutBack();
  if (_revealTimer) engine::CancelTimer(_revealTimer);
  _revealTimer = 0;
  if (instance.get() == this) instance.reset();
  ClosableWindowCtrl::OnDestroy();
}

void TutorialsWindowCtrl::OnClickSkipTutorialButton() {
  if (TutorialController::instance) TutorialController::instance->OnSkippedTutorial();
  // Close comes before the unloading, so that the lifted controls are back in the overlay when the
  // mission goes.
  Close();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (UIController::instance) UIController::instance->ShowMissionsWindow();
}

void TutorialsWindowCtrl::OnClickYoutubeTutorialPanel() { engine::OpenURL(__Config::ytTutorialLink); }

void TutorialsWindowCtrl::_SkipFromButton() {
  _PutBack();
  _HideButtons();
  OnClickSkipTutorialButton();
}

// ---------------------------------------------------------------- panels

void TutorialsWindowCtrl::_BuildPanel(TutorialID id) {
  // The actions are kept by buttons and may be called late, so each one asks self again and does
  // nothing to a window that is gone.
  engine::Ref<TutorialsWindowCtrl> self(this);
  auto act = [self](void (TutorialsWindowCtrl::*op)()) {
    return [self, op] {
      if (auto* s = self.get()) (s->*op)();
    };
  };
  // buttons and buttonActions run in parallel: each name pushed needs its action pushed at the
  // same place.
  auto data = std::make_unique<TutorialData>();
  data->tutorialID = id;
  switch (id) {
    case TutorialID::Intro:
    case TutorialID::Revive:
      data->buttons.push_back("SkipButton");
      data->buttonActions.push_back(act(&TutorialsWindowCtrl::_SkipFromButton));
      if (id == TutorialID::Revive) {
        data->buttons.push_back("RetryButton");
        data->buttonActions.push_back([self] {
          // The window closes first, which returns the controls and lifts the pause, and only then
          // is the player revived.
          if (auto* s = self.get()) s->Close();
          if (SceneController::instance) SceneController::instance->Revive();
        });
      }
      break;
    case TutorialID::CanYouSee:
      data->buttons.push_back("YesSirButton");
      data->buttonActions.push_back(act(&TutorialsWindowCtrl::Close));
      break;
    case TutorialID::GreatLanding:
      data->buttons.push_back("NextButton");
      data->buttonActions.push_back([self] {
        // Only the first step needs this window. The others go through the singletons, so they
        // still run if closing has taken the window away.
        if (auto* s = self.get()) s->Close();
        if (SceneController::instance) SceneController::instance->UnloadMission();
        if (UIController::instance) UIController::instance->ShowMissionLoadingWindow(1);
        if (TutorialController::instance) TutorialController::instance->FinishTutorial();
      });
      break;
    // The remaining panels have no button; they end through the watches that _HighlightControls
    // sets up.
    default: break;
  }
  // Must come before the last line of this method, which reads the _tutorialData stored here.
  _ShowPanel(std::move(data));
  _HighlightControls(id);
  const bool paused = _tutorialOptions && _tutorialOptions->pauseNeeded;
  // A paused panel with neither a button nor a watched control could never be answered. ApplyBrake
  // without overlay controls is such a case: no buttons, no watches, so the flag is true and
  // LateUpdate lets any key or pointer press close it.
  _waitsForNothing = paused && _tutorialData->buttons.empty() && _watches.empty();
}

void TutorialsWindowCtrl::_HighlightControls(TutorialID id) {
  TutorialControls c;
  if (!FindOverlayControls(c)) return;  // the text alone, without a highlight
  // Each part falls back to a larger one: the lever to the slider's object, the knob to the lever,
  // the stick's handle to the stick. The marker thus still has a place when the finer part is
  // missing.
  engine::GameObject* lever = c.ThrottleLever ? c.ThrottleLever.get() : (c.ThrottleSlider ? c.ThrottleSlider->gameObject() : nullptr);
  engine::GameObject* knob = c.ThrottleKnob ? c.ThrottleKnob->gameObject() : lever;
  engine::GameObject* stick = c.Joystick ? c.Joystick->gameObject() : nullptr;
  engine::GameObject* handle = c.Joystick && c.Joystick->HandleRect ? c.Joystick->HandleRect->gameObject() : stick;
  // Marks, lifts and watches one control. A null control skips all three, a null markAt puts the
  // marker on the control itself, and a null watched leaves the control lifted but not waited for.
  auto withControl = [&](engine::ui::RectTransform* marker, engine::GameObject* control, engine::GameObject* markAt,
                         engine::Component* watched, const char* button, const char* axis) {
    if (!control) return;
    _PlaceMarker(marker, markAt ? markAt : control);
    _Lift(control);
    if (watched) _Watch(watched, button, axis);
  };
  auto toggle = c.BrakeButton.get();
  auto slider = c.ThrottleSlider.get();
  auto joystick = c.Joystick.get();
  auto buttonOf = [](engine::GameObject* g) { return g ? g->GetComponent<engine::ui::Button>() : nullptr; };
  switch (id) {
    case TutorialID::Intro:
      withControl(TutorialPanel_Intro_Marker.get(), toggle ? toggle->gameObject() : nullptr, nullptr, toggle,
                  nullptr, nullptr);
      break;
    // Waits for the same brake switch as Intro but with its own marker, and using the switch
    // closes the window instead of leading to Throttle.
    case TutorialID::ApplyBrake:
      withControl(TutorialPanel_Intro_Marker_ApplyBrake.get(), toggle ? toggle->gameObject() : nullptr, nullptr, toggle,
                  nullptr, nullptr);
      break;
    case TutorialID::Throttle:
      // The whole lever is lifted, while the marker sits on the knob. The slider's event and the
      // "Throttle" axis both count as use.
      withControl(TutorialPanel_Throttle_Marker.get(), lever, knob, slider, nullptr, "Throttle");
      break;
    case TutorialID::ThrottleDown:
      withControl(TutorialPanel_Throttle_Down_Marker.get(), lever, knob, slider, nullptr, "Throttle");
      break;
    case TutorialID::Joystick:
      withControl(TutorialPanel_Joystick_Marker.get(), stick, handle, joystick, nullptr, "Vertical");
      _IdleForAWhile();
      break;
    case TutorialID::Landing:
      // Two controls are watched here and either one is enough: the first use drops both watches
      // and closes the panel.
      withControl(TutorialPanel_Throttle_Marker_Reduce.get(), lever, knob, slider, nullptr, "Throttle");
      withControl(TutorialPanel_Joystick_Marker_Reduce.get(), stick, handle, joystick, nullptr, "Vertical");
      _IdleForAWhile();
      break;
    case TutorialID::CanYouSee: {
      // The fuel station's mark is only pointed at, so nothing is watched and the panel is
      // answered by its YesSirButton.
      engine::Transform* mark = c.RoadmapComponent ? c.RoadmapComponent->Find("FuelStationIndicatorInstance") : nullptr;
      withControl(TutorialPanel_FuelMap_Marker.get(), mark ? mark->gameObject() : nullptr, nullptr, nullptr,
                  nullptr, nullptr);
      _IdleForAWhile();
      break;
    }
    case TutorialID::Attention:
      // "Bomb" is the input button LateUpdate polls, and also the one _CancelDown looks up to see
      // whether pad B is the answer. An object without a Button component is lifted but not
      // watched.
      withControl(TutorialPanel_LaunchMissile_Marker.get(), c.LaunchMissileButton.get(), nullptr,
                  buttonOf(c.LaunchMissileButton.get()), "Bomb", nullptr);
      break;
    case TutorialID::AnotherGroup:
      withControl(TutorialPanel_Shoot_Marker.get(), c.ShootButton.get(), nullptr, buttonOf(c.ShootButton.get()),
                  "Guns", nullptr);
      break;
    case TutorialID::Burner:
      withControl(TutorialPanel_Burner_Marker.get(), c.BoosterButton.get(), nullptr, buttonOf(c.BoosterButton.get()),
                  "Boost", nullptr);
      break;
    default: break;
  }
}

void TutorialsWindowCtrl::_ShowPanel(std::unique_ptr<TutorialData> data) {
  // Without options the background and the texts are both shown.
  const bool showBG = !_tutorialOptions || _tutorialOptions->showBG;
  const bool showTexts = !_tutorialOptions || _tutorialOptions->showDescriptions;
  SetShown(BG.get(), showBG);
  SetShown(RaycastBlocker.get(), showBG);
  _tutorialData = std::move(data);
  _currentTutorialId = _tutorialData->tutorialID;
  _HideButtons();
  const std::string wanted = std::string(kPanelPrefix) + std::string(Name(_currentTutorialId));
  engine::Log::Debug("tutorials window: " + wanted + (showTexts ? "" : " (pointer only)"));
  for (auto& panel : TutorialPanels) {
    engine::GameObject* p = panel.get();
    if (!p) continue;
    const bool shown = p->name() == wanted;
    // Every other panel is switched off in the same pass, which is what removes Intro when
    // Throttle follows it in the same window.
    SetShown(p, shown);
    if (!shown) continue;
    for (const char* child : {"TitleText", "DescriptionText"})
      if (engine::Transform* t = p->transform()->Find(child)) SetShown(t->gameObject(), showTexts);
    // The keys the text names are the player's.
    if (engine::Transform* d = p->transform()->Find("DescriptionText/Text")) _NameKeys(d->GetComponent<engine::ui::Text>());
  }
  // A reveal still pending from the previous panel would bring out this panel's buttons too early.
  if (_revealTimer) engine::CancelTimer(_revealTimer);
  engine::Ref<TutorialsWindowCtrl> self(this);
  // The delay has to run in real time, because a panel that pauses the game would otherwise never
  // get its buttons.
  _revealTimer = engine::ScheduleTimer(kButtonRevealDelay, [self] {
    if (auto* s = self.get()) {
      // The timer has fired, so its id is dropped before anyone tries to cancel it.
      s->_revealTimer = 0;
      s->_RevealButtons();
    }
  }, true);
}

void TutorialsWindowCtrl::_RevealButtons() {
  if (!_tutorialData || _tutorialData->buttons.empty() || !Buttons) return;
  if (_tutorialOptions && !_tutorialOptions->showActionButtons) return;
  const auto& names = _tutorialData->buttons;
  size_t n = 0;
  for (int i = 0; i < Buttons->childCount(); ++i) {
    engine::GameObject* child = Buttons->GetChild(i)->gameObject();
    // Children of Buttons are matched by object name, so a name that has no child is passed over
    // silently.
    const bool shown = std::find(names.begin(), names.end(), child->name()) != names.end();
    SetShown(child, shown);
    if (!shown) continue;
    // The first button takes the focus, so that Enter or the pad's A presses it.
    if (n == 0)
      if (engine::ui::EventSystem* events = engine::ui::EventSystem::current()) events->SetSelected(child);
    // n counts the shown children in their order under Buttons, not their place in names. The two
    // orders must agree: for Revive, SkipButton has to stand before RetryButton, or each would run
    // the other's action.
    if (n < _tutorialData->buttonActions.size()) {
      // Copied, so that the listener keeps its own action when _tutorialData is replaced by the
      // next panel.
      std::function<void()> action = _tutorialData->buttonActions[n];
      if (auto* d = child->GetComponent<DefaultButtonCtrl>()) d->AddListener(action);
      else if (auto* b = child->GetComponent<engine::ui::Button>()) b->onClick.Add(action);
    }
    ++n;
  }
}

void TutorialsWindowCtrl::_HideButtons() {
  if (!Buttons) return;
  for (int i = 0; i < Buttons->childCount(); ++i) SetShown(Buttons->GetChild(i)->gameObject(), false);
}

void TutorialsWindowCtrl::_IdleForAWhile() {
  SceneController* sc = SceneController::instance.get();
  if (sc && sc->player && sc->player->TestCharacteristics) sc->player->TestCharacteristics->IdleForAWhile();
}

// ---------------------------------------------------------------- markers and lifting

void TutorialsWindowCtrl::_PlaceMarker(engine::ui::RectTransform* marker, engine::GameObject* at) {
  engine::ui::RectTransform* target = RectOf(at);
  if (!marker || !target) return;
  // Uses the centre of the bounds rather than the target's position, which is its pivot. For an
  // unscaled 100 by 40 control with its pivot in a corner, the position would be 50 and 20 off the
  // middle.
  marker->set_position(target->worldBounds().Center());
}

void TutorialsWindowCtrl::_Lift(engine::GameObject* control) {
  if (!control || !Container) return;
  if (!_cachedTransformItems) _cachedTransformItems = std::make_unique<std::vector<CachedTransformItem>>();
  engine::Transform* t = control->transform();
  // Everything is read before the move, because parent, sibling index and laid-out size all depend
  // on the old parent. _PutBack relies on this record alone.
  CachedTransformItem item;
  item.cachedTransform = t;
  item.cachedTransformParent = t->parent();
  item.cachedTransformSiblingindex = t->GetSiblingIndex();
  engine::ui::RectTransform* rt = RectOf(control);
  engine::Rect bounds{};
  engine::Vec2 pivotAt{};
  if (rt) {
    item.hasRect = true;
    item.anchorMin = rt->anchorMin();
    item.anchorMax = rt->anchorMax();
    item.pivot = rt->pivot();
    item.anchoredPosition = rt->anchoredPosition();
    item.sizeDelta = rt->sizeDelta();
    bounds = rt->rect();
    pivotAt = rt->position();
  }
  _cachedTransformItems->push_back(item);
  t->SetParent(Container.get(), false);
  t->SetAsFirstSibling();
  if (rt) {
    // Pinned where it was on the screen, at its laid-out size.
    rt->SetAnchors({0, 0}, {0, 0});
    // With both anchors on one point, sizeDelta is the size itself. A control stretched across a
    // 300 wide parent with a sizeDelta of -20 is 280 wide, and keeping -20 here would collapse it,
    // so the measured 280 is written.
    rt->set_sizeDelta({bounds.width, bounds.height});
    // Set last, since changing the anchors and the size can move the control.
    rt->set_position(pivotAt);
  }
}

void TutorialsWindowCtrl::_PutBack() {
  if (!_cachedTransformItems) return;
  // Last lifted first, so that sibling positions come back as they were.
  for (auto it = _cachedTransformItems->rbegin(); it != _cachedTransformItems->rend(); ++it) {
    engine::Transform* t = it->cachedTransform.get();
    engine::Transform* parent = it->cachedTransformParent.get();
    // The control or its old parent may have been destroyed in the meantime; there is then nothing
    // to restore.
    if (!t || !parent) continue;
    t->SetParent(parent, false);
    // Example: A at index 2 and B at 3 are lifted in that order, so both record 2. Going
    // backwards, B returns to 2, then A to 2, which pushes B to 3 again.
    t->SetSiblingIndex(it->cachedTransformSiblingindex);
    if (engine::ui::RectTransform* rt = it->hasRect ? RectOf(t->gameObject()) : nullptr) {
      rt->SetAnchors(it->anchorMin, it->anchorMax);
      rt->set_pivot(it->pivot);
      rt->set_sizeDelta(it->sizeDelta);
      // Comes after the anchors, pivot and size, because it is measured from the anchors to the
      // pivot.
      rt->set_anchoredPosition(it->anchoredPosition);
    }
  }
  // The emptied list makes a second call harmless, so Close, OnDestroy and _OnInteract can all
  // call this method.
  _cachedTransformItems->clear();
}

// True from _Lift until _PutBack. It matches the lifted object itself, not its children.
bool TutorialsWindowCtrl::IsLifted(const engine::GameObject* control) const {
  if (!_cachedTransformItems || !control) return false;
  for (const auto& item : *_cachedTransformItems)
    if (item.cachedTransform && item.cachedTransform->gameObject() == control) return true;
  return false;
}

// ---------------------------------------------------------------- watching

void TutorialsWindowCtrl::_Watch(engine::Component* control, const char* button, const char* axis) {
  engine::Ref<TutorialsWindowCtrl> self(this);
  auto done = [self] {
    if (auto* s = self.get()) s->_OnInteract();
  };
  Watch w;
  w.control = control;
  w.button = button;
  w.axis = axis;
  // A key or trigger already held when the panel opens has to be let go first.
  w.axisArmed = !axis || engine::Input::GetAxisRaw(axis) == 0;
  if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control)) {
    // The starting state is kept because the brakes can also change without this listener;
    // LateUpdate compares the switch against it.
    w.toggleWasOn = toggle->isOn();
    w.listener = toggle->onValueChanged.Add([done](bool) { done(); });
  } else if (auto* button = dynamic_cast<engine::ui::Button*>(control)) {
    w.listener = button->onClick.Add(done);
  } else if (auto* slider = dynamic_cast<engine::ui::Slider*>(control)) {
    w.listener = slider->onValueChanged.Add([done](float) { done(); });
  } else if (auto* stick = dynamic_cast<AirplaneMobileInputPitchJoystickCtrl*>(control)) {
    w.listener = stick->onInteract.Add(done);
  } else {
    // Other component types, and null, have no event to listen to and so get no watch at all.
    return;
  }
  _watches.push_back(w);
  _currentInteractableItem = control->gameObject();
}

void TutorialsWindowCtrl::_Unwatch() {
  for (Watch& w : _watches) {
    engine::Component* control = w.control.get();
    if (!control) continue;
    // The type tests must mirror those in _Watch, since a listener id means something only to the
    // event that issued it. A type added there has to be added here too.
    if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control)) toggle->onValueChanged.Remove(w.listener);
    else if (auto* button = dynamic_cast<engine::ui::Button*>(control)) button->onClick.Remove(w.listener);
    else if (auto* slider = dynamic_cast<engine::ui::Slider*>(control)) slider->onValueChanged.Remove(w.listener);
    else if (auto* stick = dynamic_cast<AirplaneMobileInputPitchJoystickCtrl*>(control)) stick->onInteract.Remove(w.listener);
  }
  _watches.clear();
  _currentInteractableItem.reset();
}

void TutorialsWindowCtrl::_OnInteract() {
  if (_watches.empty() || _closing) return;  // the first use only
  // Watches and lifted controls are cleared before _BuildPanel adds new ones to the same lists;
  // clearing afterwards would undo the new panel.
  _Unwatch();
  _PutBack();
  _HideButtons();
  if (_currentTutorialId == TutorialID::Intro) {
    // Stays in the same window with the same options, so Throttle is paused as Intro was.
    if (_tutorialOptions && _tutorialOptions->pauseNeeded) _BuildPanel(TutorialID::Throttle);
    return;
  }
  if (_currentTutorialId == TutorialID::Revive) return;
  Close();
}

bool TutorialsWindowCtrl::_CancelDown() const {
  // Escape and a pad's B are the way back of every window; over a panel they reach this window.
  // Unless pad B is the very button the panel waits for (the bomb key): then it is the answer.
  if (engine::Input::GetKeyDown(engine::Key::Escape)) return true;
  if (!PadBDown()) return false;
  const engine::Key key = PadBKey();
  engine::InputModule* in = engine::InputModule::Current();
  for (const Watch& w : _watches) {
    // The binding is looked up by the watched button's name. If pad B acts as a key that "Bomb"
    // lists, the Attention panel gets its answer and B does not count as a way back.
    const engine::ButtonBinding* b = w.button && in ? in->bindings().FindButton(w.button) : nullptr;
    if (b && key != engine::Key::None && std::find(b->keys.begin(), b->keys.end(), key) != b->keys.end()) return false;
  }
  return true;
}

bool TutorialsWindowCtrl::_PauseKeyDown() const { return engine::Input::GetButtonDown("Pause") || _CancelDown(); }

void TutorialsWindowCtrl::Update() {
  // A panel is up over the flight: the pause keys still pause. Escape reaches this window first
  // (it is on top and has no close control), and a full panel stops the overlay's pause key.
  // The press that closed the pause window (it was open at the end of the last frame) resumes only.
  if (_closing || _pauseWasOpen || PauseWindowOpen() || !_PauseKeyDown()) return;
  // Before the mission has started there is no flight to pause, so the key is ignored.
  if (!SceneController::instance || !SceneController::instance->missionStarted) return;
  // Keeps the pause window from being opened twice. With time running, the pause key is left to
  // the overlay; Escape or pad B, or any of these keys while time stands still, is handled here.
  const bool overlayPauses = engine::Time::timeScale() > 0 && !_CancelDown();
  if (!overlayPauses && UIController::instance) UIController::instance->ShowPauseWindow(-1);
}

void TutorialsWindowCtrl::_NameKeys(engine::ui::Text* text) {
  // Remembered for LateUpdate, which renames the keys when the device or the bindings change; null
  // turns that off.
  _namedText = engine::Ref<engine::ui::Text>(text);
  if (!text) return;
  // Renaming starts from the shipped words each time. Once "key B" has become "key K", the phrase
  // to look for is no longer in the visible text, so a second change could not be applied to it.
  auto shipped = std::find_if(_shippedTexts.begin(), _shippedTexts.end(), [&](const auto& e) { return e.first.get() == text; });
  if (shipped == _shippedTexts.end()) {
    _shippedTexts.emplace_back(engine::Ref<engine::ui::Text>(text), text->text);
    // Adding an entry can move the vector's storage, so the iterator is taken anew.
    shipped = _shippedTexts.end() - 1;
  }
  // These three values are the state the text was written for; LateUpdate writes it again as soon
  // as one of them differs.
  _namedForPad = engine::Input::padIsLastDevice();
  _namedFamily = engine::Input::padFamily();
  _namedVersion = engine::Input::bindingsVersion();
  text->set_text(WithBoundKeys(shipped->second));
}

void TutorialsWindowCtrl::LateUpdate() {
  if (engine::ui::Text* named = _namedText.get();
      named && (_namedForPad != engine::Input::padIsLastDevice() || _namedFamily != engine::Input::padFamily() ||
                _namedVersion != engine::Input::bindingsVersion()))
    _NameKeys(named);
  // Update reads this in the next frame, which is how it tells a press that closed the pause
  // window from one that should open it.
  _pauseWasOpen = PauseWindowOpen();
  if (_pauseWasOpen) return;  // the panel waits behind the pause window
  // The pause window resumed the game; a full panel holds it still until its control is used.
  if (_tutorialOptions && _tutorialOptions->pauseNeeded && !_closing && Main::instance && !Main::instance->isPaused)
    Main::instance->Pause(true);
  if (_PauseKeyDown()) return;  // the key that resumed is not an answer to the panel
  if (_waitsForNothing && !_closing) {
    bool used = engine::Input::anyKeyDown();
    if (engine::InputModule* in = engine::InputModule::Current())
      for (const engine::PointerEvent& p : in->pointerEvents()) used = used || p.phase == engine::PointerEvent::Phase::Down;
    // A fresh press is needed: a key already held down from before does not count.
    if (used) Close();
    return;
  }
  // The desktop's ways of working the watched controls. After every frame update, so that the
  // overlay and the airplane have already acted on this frame's keys.
  for (size_t i = 0; i < _watches.size(); ++i) {
    // A copy, because _OnInteract empties _watches and a reference would be left dangling. For the
    // same reason each branch that calls it returns at once.
    const Watch w = _watches[i];
    engine::Component* control = w.control.get();
    if (!control) continue;
    if (auto* toggle = dynamic_cast<engine::ui::Toggle*>(control); toggle && toggle->isOn() != w.toggleWasOn) {
      _OnInteract();  // B flips the brakes through the airplane; the switch follows
      return;
    }
    if (w.axis) {
      const bool moved = engine::Input::GetAxisRaw(w.axis) != 0;
      if (moved && w.axisArmed) {
        _OnInteract();
        return;
      }
      // Arms the axis once it has been seen at rest. With the throttle key held as the panel
      // opens, the axis reads 1 and is ignored; after a frame at 0 the next press counts.
      if (!moved) _watches[i].axisArmed = true;
    }
    if (w.button && engine::Input::GetButtonDown(w.button)) {
      // The overlay leaves the guns and bomb keys alone while the game is paused; a tap would
      // still press the lifted button, so the key does too.
      auto* button = dynamic_cast<engine::ui::Button*>(control);
      if (button && engine::Time::timeScale() == 0 && std::string_view(w.button) != "Boost") button->Press();
      // Press can already have run _OnInteract through the button's listener, which leaves the
      // list empty. When Press was not called, the panel is answered here.
      if (!_watches.empty()) _OnInteract();
      return;
    }
  }
}

}  // namespace Quorvel
