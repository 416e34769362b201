/*
 * Plays the tap sound and sends the named analytics event on a click, and gives a button its
 * animated look. Awake subscribes OnClickThis to the object's Toggle, or failing that to its
 * Button, and only the Button goes on to receive an animator.
 */
#include "ui/DefaultButtonCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/SoundController.h"
#include "services/AnalyticsController.h"

namespace Quorvel {

void DefaultButtonCtrl::Awake() {
  if (!GetComponent<engine::ui::CanvasGroup>()) gameObject()->AddComponent<engine::ui::CanvasGroup>();
  engine::Ref<DefaultButtonCtrl> self(this);
  // A switch taps like a button when the player presses it (not when code sets it).
  if (auto* toggle = GetComponent<engine::ui::Toggle>()) {
    toggle->onClick.Add([self] {
      if (self) self->OnClickThis();
    });
    return;
  }
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) return;
  button->onClick.Add([self] {
    if (self) self->OnClickThis();
  });
  // An Animator already on the object wins: nothing is copied over it and the button's transition
  // stays as set.
  if (AnimatorController && !GetComponent<engine::Animator>()) {
    auto* animator = gameObject()->AddComponent<engine::Animator>();
    // AnimatorController serves as a pattern only. Each button plays the copied states on its own
    // Animator, so one button's state does not move another's.
    animator->states = AnimatorController->states;
    animator->transitions = AnimatorController->transitions;
    animator->defaultState = AnimatorController->defaultState;
    animator->useUnscaledTime = true;
    // An empty defaultState falls back to the first state, which is why the list must not be empty
    // here.
    if (!animator->states.empty())
      animator->Play(animator->defaultState.empty() ? animator->states.front().name : animator->defaultState);
    button->transition = engine::ui::Selectable::Transition::Animation;
  }
}

// The action runs in addition to OnClickThis. Without a Button on the object it is dropped.
void DefaultButtonCtrl::AddListener(std::function<void()> action) {
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add(std::move(action));
}

void DefaultButtonCtrl::OnClickThis() {
  if (!analyticsEventName.empty() && AnalyticsController::instance) AnalyticsController::instance->Track(analyticsEventName);
  if (SoundController::instance) SoundController::instance->Play("ButtonTap");
}

}  // namespace Quorvel
