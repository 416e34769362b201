/*
 * Turns pointer, focus and submit input into the state a control shows, and into the actions of
 * buttons, toggles and sliders. Pointer handlers only adjust counters; RefreshState then derives
 * the state from them, and ApplyState shows it when it differs from the last one. LateUpdate
 * repeats this each frame, which picks up changes of focus or of a CanvasGroup that call nothing
 * here. Enabled controls share one list, which automatic navigation searches by direction. The
 * value setters of Toggle and Slider go through a Set method that updates the visuals before it
 * tells listeners.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Holds controls between OnEnable and OnDisable and owns none of them.
std::vector<Selectable*> g_selectables;

constexpr std::pair<std::string_view, Selectable::Transition> kTransitions[] = {
    {"None", Selectable::Transition::None},
    {"ColorTint", Selectable::Transition::ColorTint},
    {"SpriteSwap", Selectable::Transition::SpriteSwap},
    {"Animation", Selectable::Transition::Animation}};
constexpr std::pair<std::string_view, Selectable::Navigation> kNavigations[] = {
    {"None", Selectable::Navigation::None},
    {"Automatic", Selectable::Navigation::Automatic},
    {"Explicit", Selectable::Navigation::Explicit}};
constexpr std::pair<std::string_view, Slider::Direction> kDirections[] = {
    {"LeftToRight", Slider::Direction::LeftToRight},
    {"RightToLeft", Slider::Direction::RightToLeft},
    {"BottomToTop", Slider::Direction::BottomToTop},
    {"TopToBottom", Slider::Direction::TopToBottom}};

// Unit vectors with y up, as in UI space. A value outside the enum gives the zero vector, whose
// dot products are all 0, so the neighbour search finds nothing.
Vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {};
}
}  // namespace

// The argument only selects the overload; its value is ignored. The span views a static table, so
// callers may keep it.
std::span<const std::pair<std::string_view, Selectable::Transition>> EnumEntries(Selectable::Transition) {
  return kTransitions;
}
std::span<const std::pair<std::string_view, Selectable::Navigation>> EnumEntries(Selectable::Navigation) {
  return kNavigations;
}
std::span<const std::pair<std::string_view, Slider::Direction>> EnumEntries(Slider::Direction) {
  return kDirections;
}

// ---- Selectable ----

const std::vector<Selectable*>& Selectable::All() { return g_selectables; }

void Selectable::Awake() {
  // Navigation and slider dragging measure the control's rectangle.
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Selectable::OnEnable() {
  g_selectables.push_back(this);
  // Makes the next ApplyState go through even when the state is still Normal, so the look is set
  // afresh on enabling.
  stateShown_ = false;
  RefreshState();
}

void Selectable::OnDisable() {
  std::erase(g_selectables, this);
  // Without this reset, a pointer that was over the control or holding it would leave it
  // highlighted or pressed at the next enable.
  hovered_ = pressed_ = 0;
  submitHeld_ = false;
  // The look goes back to normal quietly: listeners may be going away with the object.
  ApplyState(State::Normal, false);
}

void Selectable::LateUpdate() { RefreshState(); }

void Selectable::set_interactable(bool value) {
  interactable_ = value;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

bool Selectable::isSelected() const {
  EventSystem* es = EventSystem::current();
  return es && es->selected() == gameObject();
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelected(gameObject());
}

void Selectable::RefreshState() {
  // A disabled component would otherwise count as not interactable, and a late pointer event would
  // replace the normal look left by OnDisable.
  if (!isActiveAndEnabled()) return;
  State s = State::Normal;
  EventSystem* es = EventSystem::current();
  // The first match wins. A pointer press needs a pointer over the control too: dragging off
  // (pressed_ 1, hovered_ 0) drops the pressed look, and coming back restores it.
  if (!IsInteractable()) s = State::Disabled;
  else if ((pressed_ > 0 && hovered_ > 0) || submitHeld_) s = State::Pressed;
  else if (hovered_ > 0) s = State::Highlighted;
  else if (isSelected() && es && es->navigating()) s = State::Selected;
  ApplyState(s);
}

void Selectable::ApplyState(State s, bool notify) {
  // LateUpdate gets here every frame, so an unchanged state must not touch the graphic or the
  // listeners again.
  if (stateShown_ && s == state_) return;
  state_ = s;
  stateShown_ = true;
  Graphic* g = target();
  if (transition == Transition::ColorTint && g) {
    const ColorBlock& c = colors;
    Color tint = s == State::Highlighted ? c.highlightedColor
                 : s == State::Pressed   ? c.pressedColor
                 : s == State::Selected  ? c.selectedColor
                 : s == State::Disabled  ? c.disabledColor
                                         : c.normalColor;
    g->set_tint(tint);
  } else if (transition == Transition::Animation) {
    if (auto* animator = GetComponent<Animator>()) {
      // Only the newest state's trigger stays set, so that a late one cannot fire afterwards.
      static const char* const kTriggers[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
      for (const char* t : kTriggers) animator->ResetTrigger(t);
      // The state's number is the index, so kTriggers must keep the order of State: Selected is 3
      // and picks "Selected".
      animator->SetTrigger(kTriggers[static_cast<int>(s)]);
    }
  } else if (transition == Transition::SpriteSwap) {
    if (auto* img = dynamic_cast<Image*>(g)) {
      const SpriteState& ss = spriteState;
      // Normal clears the override, and so does a state that has no sprite assigned.
      img->overrideSprite = s == State::Highlighted ? ss.highlightedSprite
                            : s == State::Pressed   ? ss.pressedSprite
                            : s == State::Selected  ? ss.selectedSprite
                            : s == State::Disabled  ? ss.disabledSprite
                                                    : nullptr;
    }
  }
  // Comes last, so a listener that reads currentState() finds the new state.
  if (notify) onStateChanged.Invoke(s);
}

void Selectable::SetSubmitHeld(bool held) {
  submitHeld_ = held;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // A count, not a flag: with two fingers over the control, one leaving still keeps it
  // highlighted.
  ++hovered_;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // An exit may follow the reset in OnDisable; at -1 the next enter would only bring the count
  // back to 0.
  hovered_ = std::max(0, hovered_ - 1);
  RefreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
  ++pressed_;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = std::max(0, pressed_ - 1);
  RefreshState();
}

Selectable* Selectable::FindSelectableOnMove(MoveDirection dir) {
  if (navigation == Navigation::None) return nullptr;
  if (navigation == Navigation::Explicit) {
    Selectable* s = (dir == MoveDirection::Up     ? selectOnUp
                     : dir == MoveDirection::Down ? selectOnDown
                     : dir == MoveDirection::Left ? selectOnLeft
                                                  : selectOnRight)
                        .get();
    // An explicit link that cannot be navigated to ends the move; there is no fallback to the
    // search by position.
    return EventSystem::IsNavigable(s) ? s : nullptr;
  }
  RectTransform* rt = rectTransform();
  if (!rt) return nullptr;
  Vec2 d = DirectionVector(dir);
  Rect own = rt->worldBounds();
  // From the edge facing the move, so that a neighbour overlapping the centre line still counts.
  Vec2 from = own.Center() + Vec2{d.x * own.width * 0.5f, d.y * own.height * 0.5f};
  struct Candidate {
    float score;
    Selectable* s;
  };
  std::vector<Candidate> candidates;
  for (Selectable* other : g_selectables) {
    if (other == this || other->navigation == Navigation::None || !other->isActiveAndEnabled()) continue;
    RectTransform* ort = other->rectTransform();
    if (!ort) continue;
    Vec2 v = ort->worldBounds().Center() - from;
    // The score is dot / distance squared. Moving right, a centre at (100, 0) from the edge scores
    // 100 / 10000 = 0.01, while (200, 0) and (100, 100) both score 0.005: being 45 degrees off
    // costs as much as being twice as far.
    float dot = Vec2::Dot(d, v);
    if (dot <= 0) continue;
    // Straight ahead and near beats far or off to the side.
    candidates.push_back({dot / std::max(v.SqrLength(), 1e-6f), other});
  }
  // Equal scores keep the order of enabling, so the choice is repeatable. Navigability is then
  // tested from the best score down, stopping at the first success.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  for (auto& c : candidates)
    if (EventSystem::IsNavigable(c.s)) return c.s;
  return nullptr;
}

void Selectable::OnMove(MoveDirection dir) {
  // With no neighbour the focus stays where it is.
  if (Selectable* next = FindSelectableOnMove(dir)) next->Select();
}

// ---- Button ----

void Button::Press() {
  // Clicks, submits and direct calls all pass this check.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::OnSubmit() { Press(); }

// ---- Toggle ----

void Toggle::Start() { UpdateGraphic(); }

void Toggle::set_isOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  // Compared before isOn_ is overwritten. The graphic is refreshed even without a change.
  bool changed = isOn_ != value;
  isOn_ = value;
  UpdateGraphic();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
  if (!IsInteractable()) return;
  // onValueChanged runs before onClick, so onClick listeners already see the new isOn().
  set_isOn(!isOn_);
  onClick.Invoke();
}

// ---- Slider ----

void Slider::Start() { UpdateVisuals(); }

float Slider::Clamp(float v) const {
  // The limits may be given in either order. Between 0 and 10 with whole numbers, 12.4 becomes 10
  // and 3.5 becomes 4.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

// Clamped on reading as well, because Fields exposes value_ directly and it may lie outside the
// limits.
float Slider::value() const { return Clamp(value_); }
void Slider::set_value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float before = value();
  value_ = Clamp(v);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::set_minValue(float v) {
  min_ = v;
  Set(value_, true);
}
void Slider::set_maxValue(float v) {
  // Stored before Set, which places the fill and handle by the new range: 5 in 0..10 sits at 0.5,
  // and at 0.25 once the maximum is 20.
  max_ = v;
  Set(value_, true);
}
void Slider::set_wholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by, so the slider shows as empty.
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value());
}

void Slider::set_normalizedValue(float n) { set_value(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n))); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  auto along = [axis](Vec2 v, float a) {
    (axis == 0 ? v.x : v.y) = a;
    return v;
  };
  if (RectTransform* f = fillRect.get()) {
    // At n = 0.3 a left-to-right fill spans x 0 to 0.3; right-to-left moves the low anchor instead
    // and spans 0.7 to 1.
    Vec2 lo{0, 0}, hi{1, 1};
    if (reversed()) lo = along(lo, 1 - n);
    else hi = along(hi, n);
    f->SetAnchors(lo, hi);
  }
  if (RectTransform* h = handleRect.get()) {
    // Both anchors share this position along the axis and span the full parent across it.
    float at = reversed() ? 1 - n : n;
    h->SetAnchors(along({0, 0}, at), along({1, 1}, at));
  }
}

void Slider::SetFromPointer(Vec2 point) {
  // The handle's parent comes first because the handle's anchors are fractions of it, so the
  // handle lands under the pointer.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = rectTransform();
  if (!area) return;
  Rect r = area->rect();
  Vec2 local = area->InverseTransformPoint(point);
  // With r.x = -100, width 200 and local.x = -40, t is 60 / 200 = 0.3, or 0.7 when reversed. A
  // rectangle without size gives 0 before the reversal.
  float t = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  if (reversed()) t = 1 - t;
  set_normalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& e) {
  // Counts the press even on a control that is not interactable, to balance the release in
  // OnPointerUp.
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  e.useDragThreshold = false;
  SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

Selectable* Slider::FindSelectableOnMove(MoveDirection dir) {
  bool alongAxis = horizontal() ? (dir == MoveDirection::Left || dir == MoveDirection::Right)
                                : (dir == MoveDirection::Up || dir == MoveDirection::Down);
  // Automatic navigation gives this axis to changing the value; explicit links along it still
  // work.
  if (alongAxis && navigation == Navigation::Automatic) return nullptr;
  return Selectable::FindSelectableOnMove(dir);
}

void Slider::OnMove(MoveDirection dir) {
  bool alongAxis = horizontal() ? (dir == MoveDirection::Left || dir == MoveDirection::Right)
                                : (dir == MoveDirection::Up || dir == MoveDirection::Down);
  // For a non-interactable automatic slider, the base asks this class's FindSelectableOnMove, gets
  // nullptr along the axis and keeps the focus.
  if (!alongAxis || navigation != Navigation::Automatic || !IsInteractable()) {
    Selectable::OnMove(dir);
    return;
  }
  float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  float sign = (dir == MoveDirection::Right || dir == MoveDirection::Up) ? 1.0f : -1.0f;
  // Keeps the handle moving the way the key points: right-to-left over 0..50, Right takes 20 to
  // 15.
  if (reversed()) sign = -sign;
  set_value(value() + sign * step);
}

}  // namespace engine::ui
