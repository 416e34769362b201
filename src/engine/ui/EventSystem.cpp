/*
 * Turns each frame's input samples into UI pointer events and focus changes, and draws the frame
 * around the focused control. Process drives it: it fills a UIInputState from the given source or
 * the engine's own, takes each pointer sample through hover and then press, drag or release, and
 * lets the keys act after that. Pointer records and held-key flags persist between frames, so
 * presses and releases are found by comparing new input with the stored state. Targets are kept as
 * Ref and read again after handlers run, since a handler may destroy them. Selection is shared: a
 * pointer press sets it and navigation moves it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Live systems in order of construction, not owned; each one adds itself when made and removes
// itself when destroyed, so the back is the current one.
std::vector<EventSystem*> g_systems;

// The object and its parents, nearest first.
std::vector<Ref<GameObject>> ChainOf(GameObject* g) {
  // A null object gives an empty chain, which UpdateHover relies on when a pointer leaves
  // everything.
  std::vector<Ref<GameObject>> out;
  for (; g; g = g->parent()) out.emplace_back(g);
  return out;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* g) {
  for (auto& r : chain)
    if (r.get() == g) return true;
  return false;
}
}  // namespace

void ScriptedUIInput::Read(UIInputState& out) {
  // The copy comes before the erase, so the caller still gets the lifted sample and can send its
  // release. Id 0 stays listed because a mouse goes on hovering while up.
  out = state;
  // A lifted finger is reported once.
  std::erase_if(state.pointers, [](const PointerSample& p) { return p.id != 0 && !p.pressed; });
}

// Keeps a single sample for id 0, so a press and a release set between two reads leave only the
// release to be seen.
void ScriptedUIInput::Mouse(Vec2 position, bool pressed) {
  for (auto& p : state.pointers)
    if (p.id == 0) {
      p.position = position;
      p.pressed = pressed;
      return;
    }
  state.pointers.push_back({0, position, pressed});
}

void ScriptedUIInput::Touch(int id, Vec2 position) {
  for (auto& p : state.pointers)
    if (p.id == id) {
      p.position = position;
      p.pressed = true;
      return;
    }
  state.pointers.push_back({id, position, true});
}

void ScriptedUIInput::Lift(int id) {
  for (auto& p : state.pointers)
    if (p.id == id) p.pressed = false;
}

void EngineUIInput::Read(UIInputState& out) {
  out = {};
  InputModule* in = InputModule::Current();
  if (!in) return;
  auto toUI = [](Vec2 reference) { return Vec2{reference.x, kReferenceHeight - reference.y}; };
  bool mouseEvent = false;
  for (const PointerEvent& e : in->pointerEvents()) {
    // Whatever phase is not Up counts as held, moves included.
    bool pressed = e.phase != PointerEvent::Phase::Up;
    out.pointers.push_back({e.id, toUI(e.position), pressed});
    if (e.id == 0) {
      mouseEvent = true;
      // Kept across frames, because the resting sample added below needs the button state even in
      // a frame without events.
      mouseHeld_ = pressed;
    }
  }
  // The mouse hovers between presses; it counts once it has done anything at all.
  Vec2 mouse = in->mousePosition();
  mouseSeen_ = mouseSeen_ || mouseEvent || mouse.x != 0 || mouse.y != 0;
  if (mouseSeen_) out.pointers.push_back({0, toUI(mouse), mouseHeld_});

  auto key = [in](Key k) { return in->GetKey(k); };
  auto pad = [in](PadButton b) { return in->GetPadButton(b); };
  // Opposite directions held together cancel to 0, which leaves the axis free for the stick.
  float x = (key(Key::RightArrow) || pad(PadButton::DPadRight) ? 1.0f : 0.0f) -
            (key(Key::LeftArrow) || pad(PadButton::DPadLeft) ? 1.0f : 0.0f);
  float y = (key(Key::UpArrow) || pad(PadButton::DPadUp) ? 1.0f : 0.0f) -
            (key(Key::DownArrow) || pad(PadButton::DPadDown) ? 1.0f : 0.0f);
  // The stick: y is down on the pad.
  float sx = in->GetPadAxis(PadAxis::LeftX), sy = -in->GetPadAxis(PadAxis::LeftY);
  // The stick fills in only an axis that keys and d-pad leave at 0, and only past half its travel,
  // the same limit ProcessNavigation uses.
  if (x == 0 && std::fabs(sx) > 0.5f) x = sx;
  if (y == 0 && std::fabs(sy) > 0.5f) y = sy;
  out.move = {x, y};
  out.submit = key(Key::Return) || key(Key::KeypadEnter) || pad(PadButton::A);
  out.cancel = key(Key::Escape) || pad(PadButton::B);
}

EventSystem::EventSystem() {
  g_systems.push_back(this);
  RegisterScreenDrawer(this);
}

EventSystem::~EventSystem() {
  UnregisterScreenDrawer(this);
  std::erase(g_systems, this);
}

EventSystem* EventSystem::current() { return g_systems.empty() ? nullptr : g_systems.back(); }

Selectable* EventSystem::selectedSelectable() const {
  GameObject* g = selected_.get();
  return g ? g->GetComponent<Selectable>() : nullptr;
}

// Both controls refresh after selected_ has changed, so each sees the new selection. An object
// without a Selectable may be selected; then only the old control refreshes.
void EventSystem::SetSelected(GameObject* object) {
  Selectable* before = selectedSelectable();
  selected_ = Ref<GameObject>(object);
  Selectable* after = selectedSelectable();
  if (before != after) {
    if (before) before->RefreshState();
    if (after) after->RefreshState();
  }
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  // A negative id matches every pointer. An entered object that has since been destroyed reads as
  // null and does not count.
  for (auto& [id, p] : pointers_)
    if ((pointerId < 0 || id == pointerId) && p.enter.get()) return true;
  return false;
}

bool EventSystem::IsReachable(const Selectable* s) {
  if (!s || !s->isActiveAndEnabled() || !s->IsInteractable() || s->navigation == Selectable::Navigation::None)
    return false;
  auto* rt = s->GetComponent<RectTransform>();
  if (!rt) return false;
  // Tests the centre point only: a control with its centre covered is unreachable even if its
  // edges show. The hit may be a child, such as a label, so the search climbs to the nearest
  // Selectable, which must be this one.
  Vec2 centre = rt->TransformPoint(rt->rect().Center());
  Canvas::Hit hit = Canvas::RaycastAll(centre);
  return hit && FindHandler<Selectable>(hit.gameObject) == s->gameObject();
}

bool EventSystem::InScope(const Selectable* s) const {
  // scoped_ is kept apart from scopeRoot_ so that a destroyed root puts nothing in scope. Testing
  // the root alone would make that look like no scope at all and open navigation to every control.
  if (!scoped_) return true;
  const GameObject* root = scopeRoot_.get();
  if (!root || !s) return false;
  for (const GameObject* g = s->gameObject(); g; g = g->parent())
    if (g == root) return true;
  return false;
}

bool EventSystem::IsNavigable(const Selectable* s) {
  EventSystem* es = current();
  return IsReachable(s) && (!es || es->InScope(s));
}

// Replaces the whole scope and the selection with it: with no usable preferred control the focus
// is cleared, even if the old one lies inside the new root.
void EventSystem::SetNavigationScope(GameObject* root, const std::vector<Selectable*>& preferred) {
  scoped_ = root != nullptr;
  scopeRoot_ = Ref<GameObject>(root);
  preferred_.clear();
  for (Selectable* s : preferred)
    if (s) preferred_.emplace_back(s);
  Selectable* first = PreferredSelection();
  if (!first)
    for (auto& r : preferred_)
      if (Selectable* s = r.get(); s && s->isActiveAndEnabled()) {
        first = s;  // not laid out yet: the first that shows
        break;
      }
  SetSelected(first ? first->gameObject() : nullptr);
}

Selectable* EventSystem::PreferredSelection() const {
  for (auto& r : preferred_)
    if (Selectable* s = r.get(); IsReachable(s) && InScope(s)) return s;
  return nullptr;
}

void EventSystem::Process() {
  UIInputState in;
  (source_ ? static_cast<UIInputSource&>(*source_) : engineInput_).Read(in);
  for (const PointerSample& s : in.pointers) {
    // Must be asked before pointers_[s.id] below, which creates the entry and would make every
    // pointer look known.
    bool known = pointers_.count(s.id) > 0;
    ProcessPointer(pointers_[s.id], s, known);
    // Comes after ProcessPointer, so that a touch gets its up and click before its record goes.
    if (s.id != 0 && !s.pressed) Forget(s.id);
  }
  onBeforeNavigation.Invoke();
  InputModule* input = InputModule::Current();
  if (input && input->capturingKeys() && !source_) {
    // A key is being captured: the keys held now act on nothing, and do not act when the capture
    // ends while they are still down.
    heldX_ = in.move.x > 0.5f ? 1 : (in.move.x < -0.5f ? -1 : 0);
    heldY_ = in.move.y > 0.5f ? 1 : (in.move.y < -0.5f ? -1 : 0);
    // A direction still held when the capture ends waits a full repeatDelay before its first
    // repeat.
    repeatTimer_ = repeatDelay;
    // A submit let go during the capture still releases the control it pressed; one pressed during
    // it is stored as held, so no press follows afterwards.
    if (!in.submit && submitHeld_) {
      if (Selectable* s = submitTarget_.get()) s->SetSubmitHeld(false);
      submitTarget_.reset();
    }
    submitHeld_ = in.submit;
    cancelHeld_ = in.cancel;
    return;
  }
  if (navigationEnabled) ProcessNavigation(in);
  else navigating_ = false;
  // Fires on the press alone, not while held, and stands outside the navigationEnabled test so
  // that cancel works with navigation off.
  if (in.cancel && !cancelHeld_) onCancel.Invoke();
  cancelHeld_ = in.cancel;
}

// A lifted finger leaves whatever it was over.
void EventSystem::Forget(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A null target sends exit to the whole hovered chain. The record is erased afterwards because
  // the handlers receive its data by reference.
  UpdateHover(it->second, nullptr);
  pointers_.erase(it);
}

// Copies the Refs into the raw pointers that handlers see. Call it after changing a Ref and before
// sending events, or the data may name an object that no longer exists.
void EventSystem::Refresh(Pointer& p) {
  p.data.pointerEnter = p.enter.get();
  p.data.pointerPress = p.press.get();
  p.data.pointerDrag = p.drag.get();
}

void EventSystem::ProcessPointer(Pointer& p, const PointerSample& s, bool known) {
  p.data.pointerId = s.id;
  // The first sample of a pointer has no earlier position, so its delta is zero instead of a jump
  // from the default one.
  p.data.delta = known ? s.position - p.data.position : Vec2{};
  p.data.position = s.position;
  GameObject* over = Canvas::RaycastAll(s.position).gameObject;
  // Hover is settled first, so an object gets its enter before the down of the same sample.
  UpdateHover(p, over);
  if (s.pressed && !p.pressed) {
    p.pressed = true;
    Press(p, over);
  } else if (s.pressed && p.pressed) {
    Move(p);
  } else if (!s.pressed && p.pressed) {
    p.pressed = false;
    Release(p, over);
  }
}

// Exit goes to the objects the pointer left, enter to the ones it came into; a move between a
// child and its parent leaves the parent hovered.
void EventSystem::UpdateHover(Pointer& p, GameObject* over) {
  // Returns early only for a live target. When over is null the stored target may be null merely
  // because it was destroyed, and its parents in the old chain still need their exit.
  if (over && p.enter.get() == over) return;
  std::vector<Ref<GameObject>> next = ChainOf(over);
  // The stored state is replaced before any handler runs, so a handler that asks IsPointerOverUI
  // gets the new answer. The loops walk local chains: from A to its sibling B under P, previous is
  // A, P and next is B, P, so A gets exit, B gets enter and P gets neither.
  std::vector<Ref<GameObject>> previous = std::move(p.hovered);
  p.hovered = next;
  p.enter = Ref<GameObject>(over);
  Refresh(p);
  for (auto& r : previous)
    if (GameObject* g = r.get(); g && !Contains(next, g))
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  for (auto& r : next)
    if (GameObject* g = r.get(); g && !Contains(previous, g))
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(Pointer& p, GameObject* over) {
  p.data.pressPosition = p.data.position;
  p.data.delta = {};
  p.data.dragging = false;
  // Reset on every press, since a down handler may have switched it off for the last one.
  p.data.useDragThreshold = true;
  p.eligibleForClick = true;
  GameObject* down = FindHandler<IPointerDownHandler>(over);
  // A down handler wins over a click handler; the click handler is the target only when there is
  // no down handler at or above the hit.
  GameObject* press = down ? down : FindHandler<IPointerClickHandler>(over);
  p.press = Ref<GameObject>(press);
  p.drag = Ref<GameObject>(FindHandler<IDragHandler>(over));
  Refresh(p);
  navigating_ = false;
  // Pressing where there is no Selectable at or above the hit clears the focus.
  SetSelected(FindHandler<Selectable>(over));
  // Sent last, so the handler sees the press, drag and selection already set and its changes to
  // the data stay.
  if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(Pointer& p) {
  Refresh(p);
  GameObject* drag = p.drag.get();
  if (!drag) return;
  bool began = false;
  if (!p.data.dragging) {
    // Measured from where the press began, so slow movement adds up. With a threshold of 4, an
    // offset of (2, 3) is about 3.6 and waits; (3, 4) is 5 and starts the drag.
    float dist = (p.data.position - p.data.pressPosition).Length();
    if (dist <= 0 || (p.data.useDragThreshold && dist < dragThreshold)) return;
    p.data.dragging = true;
    began = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    // Another object taking the drag (a list that scrolls) ends the press of the one under it.
    if (GameObject* press = p.press.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      // Bars the later click as well as ending the press. When the pressed object is itself the
      // drag target this block is skipped and it stays eligible.
      p.eligibleForClick = false;
      p.press.reset();
      Refresh(p);
    }
  }
  // The drag target is read again because the handlers above may have destroyed it. The first
  // OnDrag follows OnBeginDrag in the same sample even with a zero delta; later samples without
  // movement send nothing.
  if ((drag = p.drag.get()) && (began || p.data.delta.x != 0 || p.data.delta.y != 0))
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Release(Pointer& p, GameObject* over) {
  Refresh(p);
  GameObject* press = p.press.get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  // The press is read again in case OnPointerUp destroyed the object. The click needs the pressed
  // object to be the nearest click handler at the release point, so a down handler on a child with
  // the click handler on its parent gives no click.
  if (press && p.eligibleForClick && p.press.get() == press && press == FindHandler<IPointerClickHandler>(over))
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  p.press.reset();
  p.drag.reset();
  p.data.dragging = false;
  p.eligibleForClick = false;
  Refresh(p);
}

Selectable* EventSystem::FallbackSelection() const {
  Selectable* best = nullptr;
  float bestDist = 0;
  Vec2 centre{kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
  for (Selectable* s : Selectable::All()) {
    if (!IsReachable(s) || !InScope(s)) continue;
    auto* rt = s->GetComponent<RectTransform>();
    // IsReachable has already required a RectTransform, so rt is not null here. Squared distances
    // are enough for comparing, and on a tie the earlier control stays.
    float d = (rt->TransformPoint(rt->rect().Center()) - centre).SqrLength();
    if (!best || d < bestDist) {
      best = s;
      bestDist = d;
    }
  }
  return best;
}

// True when a control is focused that the key may act on at once: the one focused before, or the
// scope's main action. A control found only by nearness is focused and shown first.
bool EventSystem::EnsureFocus() {
  if (Selectable* s = selectedSelectable(); s && IsReachable(s) && InScope(s)) return true;
  if (Selectable* p = PreferredSelection()) {
    SetSelected(p->gameObject());
    return true;
  }
  Selectable* f = FallbackSelection();
  // With nothing reachable this clears the selection, so a stale focus does not linger.
  SetSelected(f ? f->gameObject() : nullptr);
  return false;
}

void EventSystem::ProcessNavigation(const UIInputState& in) {
  int x = in.move.x > 0.5f ? 1 : (in.move.x < -0.5f ? -1 : 0);
  int y = in.move.y > 0.5f ? 1 : (in.move.y < -0.5f ? -1 : 0);
  bool fire = false;
  // Any change of direction acts at once and restarts the delay; a return to centre only resets
  // the state.
  if (x != heldX_ || y != heldY_) {
    heldX_ = x;
    heldY_ = y;
    fire = x != 0 || y != 0;
    repeatTimer_ = repeatDelay;
  } else if (x != 0 || y != 0) {
    // Unscaled time keeps repeats running at any time scale. Without an engine no time passes, so
    // a held direction does not repeat.
    repeatTimer_ -= Engine::TryGet() ? Time::unscaledDeltaTime() : 0.0f;
    if (repeatTimer_ <= 0) {
      fire = true;
      // Carries the overshoot over to keep the rate even: with an interval of 0.12, a timer at
      // -0.02 becomes 0.10. After a long frame at -0.30 the sum is still negative, so it restarts
      // at 0.12 and the lost repeats are dropped.
      repeatTimer_ += repeatInterval;
      if (repeatTimer_ <= 0) repeatTimer_ = repeatInterval;
    }
  }
  if (fire) {
    navigating_ = true;
    MoveDirection dir;
    // The stronger axis wins and a tie goes sideways: (0.6, 0.8) moves up, (1, 1) moves right.
    if (x != 0 && (y == 0 || std::fabs(in.move.x) >= std::fabs(in.move.y)))
      dir = x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
      dir = y > 0 ? MoveDirection::Up : MoveDirection::Down;
    if (EnsureFocus())
      if (Selectable* s = selectedSelectable()) s->OnMove(dir);
  }

  if (in.submit && !submitHeld_) {
    navigating_ = true;
    if (EnsureFocus())
      if (Selectable* s = selectedSelectable()) {
        // Remembered because OnSubmit may move the focus; the release must reach the control that
        // was pressed, not the one focused by then.
        submitTarget_ = Ref<Selectable>(s);
        s->SetSubmitHeld(true);
        s->OnSubmit();
      }
  } else if (!in.submit && submitHeld_) {
    if (Selectable* s = submitTarget_.get()) s->SetSubmitHeld(false);
    submitTarget_.reset();
  }
  submitHeld_ = in.submit;
}

void EventSystem::DrawScreen(DrawList& list) {
  if (!navigating_) return;
  Selectable* s = selectedSelectable();
  if (!s || !s->isActiveAndEnabled()) return;
  auto* rt = s->GetComponent<RectTransform>();
  if (!rt) return;
  Rect b = rt->worldBounds();
  // A bright frame between two dark edges, and a marker pointing at the control from the left:
  // the focus reads by shape as well as by colour, on any button colour. Out from the control:
  // 3 px dark, 8 px bright, 3 px dark.
  constexpr float kEdge = 3, kLine = 8, kOut = kEdge + kLine + kEdge;
  // The rectangle's upper edge in UI space, b.y + b.height, becomes its y on the screen.
  Rect top{b.x, kReferenceHeight - (b.y + b.height), b.width, b.height};  // screen pixels, y down
  auto grow = [&top](float d) { return Rect{top.x - d, top.y - d, top.width + 2 * d, top.height + 2 * d}; };
  auto frame = [&list](Rect r, float w, Color c) {
    list.FillRect({r.x, r.y, r.width, w}, c);
    list.FillRect({r.x, r.y + r.height - w, r.width, w}, c);
    // The side strips stop short of the top and bottom ones, so corners are painted once and a
    // translucent colour does not double there.
    list.FillRect({r.x, r.y + w, w, r.height - 2 * w}, c);
    list.FillRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, c);
  };
  SortKey saved = list.sortKey();
  list.SetSortKey({.layer = 1 << 20});
  // Fills the full 14 px band dark; the bright band then starts 11 px out and is 8 px wide, which
  // leaves 3 px dark on either side.
  frame(grow(kOut), kOut, focusEdgeColor);
  frame(grow(kOut - kEdge), kLine, focusColor);
  // The marker: a triangle of 6 px steps, its tip 10 px left of the frame, outlined dark.
  constexpr float kStep = 6;
  const float midY = top.y + top.height * 0.5f, tipX = top.x - kOut - 10;
  // The dark pass is finished before the bright one starts; otherwise each column's outline would
  // cover the bright column before it. Heights run from 12 px beside the tip to 60 px at the fifth
  // column.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 5; ++i) {
      const float h = (i + 1) * 2 * kStep, x = tipX - (i + 1) * kStep, o = pass == 0 ? 2.0f : 0.0f;
      list.FillRect({x - o, midY - h * 0.5f - o, kStep + 2 * o, h + 2 * o}, pass == 0 ? focusEdgeColor : focusColor);
    }
  // The list is shared, so the caller's sort key is put back.
  list.SetSortKey(saved);
}

}  // namespace engine::ui
