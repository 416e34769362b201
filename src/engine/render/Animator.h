#pragma once
// An animation-state machine. Each state shows a list of sprites at a frame rate on the object's
// SpriteRenderer and/or drives properties of the object along curves; named triggers move between
// states.
//
// - A state's length is its sprites / frameRate, or its longest curve, whichever is longer. A
//   looping state starts over at its end; a state that does not loop holds its last frame and,
//   when `next` names a state, goes there.
// - When a state reaches its end and its `endEvent` is not empty, onEvent fires with that text
//   (each pass, for a looping state).
// - SetTrigger sets a trigger; the first transition (in list order) from the current state (or
//   from "*", any state) whose trigger is set is taken at once and clears it. A trigger that no
//   transition uses stays set until one does or ResetTrigger clears it. A "*" transition into the
//   state already playing clears its trigger without restarting it.
// - Time is the game's frame time, or the real one with useUnscaledTime (menus while paused).
//
// Curve properties: "position.x", "position.y", "rotation", "scale", "scale.x", "scale.y" (local
// placement) and "color.r", "color.g", "color.b", "color.a" (the SpriteRenderer's colour).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Field.h"
#include "engine/time/Curve.h"

namespace engine {

struct AnimatorCurve {
  std::string property;
  Curve curve;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("property", &AnimatorCurve::property).Add("curve", &AnimatorCurve::curve);
  }
};

struct AnimatorState {
  std::string name;
  std::vector<std::shared_ptr<const Sprite>> sprites;
  float frameRate = 10;
  std::vector<AnimatorCurve> curves;
  bool loop = true;
  float speed = 1;
  std::string endEvent;
  std::string next;
  float length() const;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("name", &AnimatorState::name)
        .Add("sprites", &AnimatorState::sprites)
        .Add("frameRate", &AnimatorState::frameRate)
        .Add("curves", &AnimatorState::curves)
        .Add("loop", &AnimatorState::loop)
        .Add("speed", &AnimatorState::speed)
        .Add("endEvent", &AnimatorState::endEvent)
        .Add("next", &AnimatorState::next);
  }
};

struct AnimatorTransition {
  std::string from = "*";
  std::string trigger;
  std::string to;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("from", &AnimatorTransition::from).Add("trigger", &AnimatorTransition::trigger).Add("to", &AnimatorTransition::to);
  }
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  bool useUnscaledTime = false;
  Ref<SpriteRenderer> target;  // empty: the SpriteRenderer on the same object
  Event<std::string> onEvent;

  void Awake() override;
  void Update() override;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // Starts a state from its beginning; false when there is none of that name.
  bool Play(const std::string& state);
  // Advances by dt seconds (Update does this with the frame time).
  void Advance(float dt);

  const std::string& currentState() const;
  float stateTime() const { return time_; }
  // Index of the sprite on show in the current state, -1 without sprites.
  int frame() const { return frame_; }

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("states", &Animator::states)
        .Add("transitions", &Animator::transitions)
        .Add("defaultState", &Animator::defaultState)
        .Add("useUnscaledTime", &Animator::useUnscaledTime)
        .Add("target", &Animator::target);
  }

 private:
  const AnimatorState* Find(const std::string& name) const;
  void Enter(int index);
  void Apply();
  bool TakeTransition();
  int current_ = -1;
  float time_ = 0;
  int frame_ = -1;
  bool ended_ = false;
  std::vector<std::string> triggers_;
};

}  // namespace engine
