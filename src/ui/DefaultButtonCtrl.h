#pragma once
// The default behaviour of the game's buttons: a tap sound, an optional analytics event, and the
// button's state look driven by an animation that keeps running while the game is paused. On a
// switch (a Toggle) it gives the tap and the event for each press and leaves its look alone.
//
// AnimatorController points at an Animator whose states answer the button's state triggers
// ("Normal", "Highlighted", "Pressed", "Selected", "Disabled"); assets/prefabs/ui/components/
// ButtonAnimator.json is the shared one. Without it the button keeps the transition it has.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class DefaultButtonCtrl : public engine::Component {
 public:
  engine::Ref<engine::Animator> AnimatorController;
  std::string analyticsEventName;

  void Awake() override;
  void AddListener(std::function<void()> action);
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("AnimatorController", &DefaultButtonCtrl::AnimatorController)
        .Add("analyticsEventName", &DefaultButtonCtrl::analyticsEventName);
  }
};

}  // namespace Quorvel
