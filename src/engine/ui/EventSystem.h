#pragma once
// The event system: once per frame, before any update, it reads the pointers and the navigation
// keys, sends pointer events to the frontmost UI target under each pointer, and moves the keyboard
// focus between the controls.
//
// Pointers: the mouse (id 0, present whenever there is one, hovering while up) and each touch (ids
// from 1, present only while the finger is down) are handled alike, several at once. A press goes
// to the frontmost raycast target (over every canvas, highest sortingOrder first); down, up and
// click go to the first handler on the hit object or its parents, the drag to the first drag
// handler there once the pointer has moved past dragThreshold (a down handler may switch the
// threshold off). Up always goes to the object that took the down; click only when the release is
// over the same click handler. A target without handlers blocks the pointer all the same.
//
// Navigation: arrows, d-pad or stick move the focus to the nearest control in that direction
// among those the pointer could reach (not covered, interactable) inside the navigation scope
// (the open window: SetNavigationScope), so that a move never leaves for a control of another
// layer. Submit presses the focused control; when nothing in the scope is focused, submit presses
// the scope's preferred control (its main action) and a move focuses it, or else the control
// nearest the centre. Cancel raises onCancel (the game's back action), also while navigation is
// off. The focused control shows a thick frame and a pointing marker while the player navigates;
// using the pointer hides them.
//
//   engine::ui::EventSystem events;        // reads the InputModule unless given a source
//   engine.AddModule(&input);              // the input module first: it opens the frame
//   engine.AddModule(&events);
//
// While the input module captures keys (a key being bound), the keys neither navigate, press nor
// cancel; pointers go on as ever.
//
// Arrows also trim the pitch in flight and pad A shoots: a flying screen can set
// navigationEnabled to false so that they do not move a focus at the same time.
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// One pointer as seen at one moment of this frame: position in UI space (reference pixels, y up).
struct PointerSample {
  int id = 0;
  Vec2 position;
  bool pressed = false;
};

// What the event system reads once per frame. Pointer samples come in the order things happened
// (a tap may be a press and a release in one frame); a pointer not listed keeps its last state,
// and a touch listed as not pressed is lifted and forgotten. The rest are held states.
struct UIInputState {
  std::vector<PointerSample> pointers;
  Vec2 move;            // navigation direction held (-1..1 each axis, y up)
  bool submit = false;  // Return, keypad Enter, gamepad A
  bool cancel = false;  // Escape, gamepad B
};

class UIInputSource {
 public:
  virtual ~UIInputSource() = default;
  virtual void Read(UIInputState& state) = 0;
};

// A source set by hand: tests, or a caller that reads its own devices. Its pointers are sent again
// every frame as they stand.
class ScriptedUIInput : public UIInputSource {
 public:
  UIInputState state;
  void Read(UIInputState& out) override;
  // The mouse at a point, held or not.
  void Mouse(Vec2 position, bool pressed);
  // A finger down (or moved) at a point; Lift takes it away where it was.
  void Touch(int id, Vec2 position);
  void Lift(int id);
};

// Reads the engine's InputModule: its pointer events, the mouse, arrows, d-pad and left stick,
// Return / keypad Enter / pad A to submit, Escape / pad B to cancel.
class EngineUIInput : public UIInputSource {
 public:
  void Read(UIInputState& out) override;

 private:
  bool mouseSeen_ = false, mouseHeld_ = false;
};

class EventSystem : public EngineModule, public ScreenDrawer {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system made last that still exists.
  static EventSystem* current();

  // Not owned; nullptr reads the engine's InputModule.
  void SetInput(UIInputSource* source) { source_ = source; }
  bool navigationEnabled = true;

  float dragThreshold = 4;       // reference pixels
  float repeatDelay = 0.4f;      // seconds before a held direction repeats (real time)
  float repeatInterval = 0.12f;  // seconds between repeats
  Color focusColor = Color::FromBytes(0xf4, 0xdc, 0x8c);  // bright brass
  Color focusEdgeColor = Color::FromBytes(0x1c, 0x1e, 0x12);  // a dark edge keeps it plain on gold
  Event<> onCancel;
  // Raised each frame before the keys act, so that the owner of the scope can bring it up to date
  // with windows opened since its last update.
  Event<> onBeforeNavigation;

  // Keys move only among the selectables below root (nullptr: everywhere); preferred lists the
  // scope's main actions, the first reachable one is focused now and whenever focus is lost.
  void SetNavigationScope(GameObject* root, const std::vector<Selectable*>& preferred);
  GameObject* navigationRoot() const { return scopeRoot_.get(); }
  // Reachable (IsReachable) and inside the current event system's navigation scope.
  static bool IsNavigable(const Selectable* s);

  // Reads the input and sends this frame's events (BeginFrame does it).
  void Process();
  void BeginFrame() override { Process(); }

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);
  Selectable* selectedSelectable() const;
  // True while the player uses keys or a gamepad (the focus frame shows).
  bool navigating() const { return navigating_; }

  // Whether a pointer (any pointer for -1) is over a UI target now.
  bool IsPointerOverUI(int pointerId = -1) const;
  // Whether a control could take the pointer at its centre (shown, uncovered, interactable).
  static bool IsReachable(const Selectable* s);

  // The first object at or above `object` with an enabled component implementing I.
  template <class I>
  static GameObject* FindHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->parent())
      for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
  }
  // Calls fn on every enabled component of `object` implementing I; false when there was none.
  template <class I, class Fn>
  static bool Execute(GameObject* object, Fn&& fn) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& t : targets)
      if (Component* c = t.get()) fn(*dynamic_cast<I*>(c));
    return !targets.empty();
  }

  void DrawScreen(DrawList& list) override;
  int screenOrder() const override { return 1 << 20; }

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool eligibleForClick = false;
    Ref<GameObject> enter, press, drag;
    std::vector<Ref<GameObject>> hovered;  // the object under it and its parents
  };
  void ProcessPointer(Pointer& p, const PointerSample& s, bool known);
  void Forget(int id);
  void UpdateHover(Pointer& p, GameObject* over);
  void Press(Pointer& p, GameObject* over);
  void Release(Pointer& p, GameObject* over);
  void Move(Pointer& p);
  void Refresh(Pointer& p);
  void ProcessNavigation(const UIInputState& in);
  bool EnsureFocus();
  Selectable* FallbackSelection() const;
  Selectable* PreferredSelection() const;
  bool InScope(const Selectable* s) const;

  UIInputSource* source_ = nullptr;
  EngineUIInput engineInput_;
  UIInputState state_;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  bool navigating_ = false;
  int heldX_ = 0, heldY_ = 0;
  float repeatTimer_ = 0;
  bool submitHeld_ = false, cancelHeld_ = false;
  Ref<Selectable> submitTarget_;
  Ref<GameObject> scopeRoot_;
  bool scoped_ = false;
  std::vector<Ref<Selectable>> preferred_;
};

}  // namespace engine::ui
