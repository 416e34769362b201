/*
 * Plays sprite lists and curves from an index into the state list, a time within that state and a
 * list of set triggers. Update feeds the frame time to Advance, which first takes pending
 * transitions, then moves the time, fires end events and calls Apply to write the sprite,
 * transform and colour. A change of state goes through Enter, which resets the time and shows the
 * new state at once. As the current state is kept as an index, the state list must not shrink or
 * be reordered during play.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

// Five sprites at 10 frames a second give 0.5 s; a curve whose last key is at 0.8 s stretches that
// to 0.8 s.
float AnimatorState::length() const {
  float len = frameRate > 0 ? static_cast<float>(sprites.size()) / frameRate : 0.0f;
  for (const AnimatorCurve& c : curves)
    if (!c.curve.empty()) len = std::max(len, c.curve.keys().back().time);
  return len;
}

const AnimatorState* Animator::Find(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& Animator::currentState() const {
  // Static, so the returned reference stays valid when no state is current.
  static const std::string none;
  return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

namespace {
bool KnownProperty(const std::string& p) {
  static const char* const known[] = {"position.x", "position.y", "rotation", "scale", "scale.x", "scale.y",
                                      "color.r",    "color.g",    "color.b",  "color.a"};
  for (const char* k : known)
    if (p == k) return true;
  return false;
}
}  // namespace

void Animator::Awake() {
  if (!target) target = GetComponent<SpriteRenderer>();
  // Mistakes in the set-up are reported once, by object and state, and otherwise ignored.
  for (const AnimatorState& st : states) {
    for (const AnimatorCurve& c : st.curves)
      if (!KnownProperty(c.property))
        Log::Error(gameObject()->path() + ": Animator: state '" + st.name + "': unknown curve property '" +
                   c.property + "'");
    if (!st.next.empty() && !Find(st.next))
      Log::Error(gameObject()->path() + ": Animator: state '" + st.name + "': next state '" + st.next +
                 "' does not exist");
  }
  for (const AnimatorTransition& t : transitions)
    if (!Find(t.to) || (t.from != "*" && !Find(t.from)))
      Log::Error(gameObject()->path() + ": Animator: transition '" + t.from + "' -> '" + t.to + "' on '" + t.trigger +
                 "' names a state that does not exist");
  if (states.empty()) return;
  // An unknown default name leaves the first state. Among duplicate names the last one wins here,
  // while Play takes the first.
  int start = 0;
  if (!defaultState.empty())
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == defaultState) start = static_cast<int>(i);
  Enter(start);
  // Triggers set before this point were only stored, as no state was current; they take effect
  // now.
  TakeTransition();
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

bool Animator::Play(const std::string& state) {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) {
      Enter(static_cast<int>(i));
      return true;
    }
  return false;
}

void Animator::SetTrigger(const std::string& name) {
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
  if (current_ >= 0) TakeTransition();
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::TakeTransition() {
  bool moved = false;
  // A new state may have transitions of its own whose triggers are already set; bounded so that a
  // cycle of set triggers cannot spin.
  for (int hop = 0; hop < 8 && current_ >= 0 && !triggers_.empty(); ++hop) {
    const std::string& here = states[static_cast<size_t>(current_)].name;
    const AnimatorTransition* take = nullptr;
    for (const AnimatorTransition& t : transitions)
      if ((t.from == "*" || t.from == here) && IsTriggerSet(t.trigger)) {
        take = &t;
        break;
      }
    if (!take) break;
    std::string trigger = take->trigger, to = take->to;
    bool any = take->from == "*";
    // Spent before Play is tried, so the trigger is gone even when the target state does not
    // exist.
    ResetTrigger(trigger);
    if (any && to == here) continue;
    if (!Play(to)) break;
    moved = true;
  }
  return moved;
}

void Animator::Enter(int index) {
  current_ = index;
  time_ = 0;
  ended_ = false;
  frame_ = -1;
  Apply();
}

void Animator::Advance(float dt) {
  if (current_ < 0) return;
  if (!triggers_.empty()) TakeTransition();
  // Compared with current_ after listeners have run, to notice that one of them changed the state.
  const int at = current_;
  const AnimatorState& st = states[static_cast<size_t>(at)];
  if (ended_) return;  // holding the last frame
  float len = st.length();
  time_ += dt * st.speed;
  // A state without length ends on its first step even when it loops, which also keeps the
  // subtraction loop below from running with a len of zero.
  if (len <= 0 || (!st.loop && time_ >= len)) {
    time_ = std::max(0.0f, len);
    ended_ = true;
    Apply();
    std::string event = st.endEvent, next = st.next;
    if (!event.empty()) onEvent.Invoke(event);
    if (current_ == at && !next.empty()) Play(next);  // unless a listener moved it already
    if (!triggers_.empty()) TakeTransition();
    return;
  }
  if (st.loop) {
    // One step may cover several passes: with len 0.5, a time of 1.2 drops to 0.7 and then 0.2,
    // firing the end event twice.
    while (time_ >= len) {
      time_ -= len;
      if (!st.endEvent.empty()) {
        std::string event = st.endEvent;
        onEvent.Invoke(event);
        if (current_ != at) return;
      }
    }
  }
  Apply();
}

void Animator::Apply() {
  if (current_ < 0) return;
  const AnimatorState& st = states[static_cast<size_t>(current_)];
  // May be null: the frame index and the transform curves still run, and only sprite and colour
  // writes are skipped.
  SpriteRenderer* sr = target.get();
  if (!st.sprites.empty()) {
    int n = static_cast<int>(st.sprites.size());
    // At 10 frames a second, 0.25 s shows frame 2. At the end of five sprites the floor gives 5,
    // which the clamp holds at 4.
    int f = st.frameRate > 0 ? static_cast<int>(std::floor(time_ * st.frameRate)) : 0;
    frame_ = std::clamp(f, 0, n - 1);
    if (sr) sr->sprite = st.sprites[static_cast<size_t>(frame_)];
  } else {
    frame_ = -1;
  }
  Transform* t = transform();
  for (const AnimatorCurve& c : st.curves) {
    if (c.curve.empty()) continue;
    float v = c.curve.Evaluate(time_);
    const std::string& p = c.property;
    if (p == "position.x" || p == "position.y") {
      Vec3 lp = t->localPosition();
      (p.back() == 'x' ? lp.x : lp.y) = v;
      t->set_localPosition(lp);
    } else if (p == "rotation") {
      t->set_localRotation(v);
    } else if (p == "scale" || p == "scale.x" || p == "scale.y") {
      Vec3 s = t->localScale();
      // Plain "scale" passes both tests and sets x and y alike; a single-axis name leaves the
      // other axis as it was.
      if (p != "scale.y") s.x = v;
      if (p != "scale.x") s.y = v;
      t->set_localScale(s);
    } else if (sr && p.size() == 7 && p.compare(0, 6, "color.") == 0) {
      switch (p[6]) {
        case 'r': sr->color.r = v; break;
        case 'g': sr->color.g = v; break;
        case 'b': sr->color.b = v; break;
        case 'a': sr->color.a = v; break;
        default: break;
      }
    }
  }
}

}  // namespace engine
