/*
 * Carries a window from opening to closing. Init and Show both end in _Initialize, which triggers
 * "show", asks for the shared components and sets the back action. Close triggers "hide" and
 * leaves the rest to the animation's event, or calls CloseEvent at once when there is no animator;
 * CloseEvent then gives the window to the manager.
 */
#include "ui/ClosableWindowCtrl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

void ClosableWindowCtrl::Awake() {
  // The hide animation ends with the event "CloseEvent" (set on the animation in the prefab).
  if (!WindowAnimator) return;
  // Kept apart from WindowAnimator, so that OnDestroy removes the listener from the animator it
  // was added to even if the public field has changed since.
  _listenedAnimator = WindowAnimator;
  engine::Ref<ClosableWindowCtrl> self(this);
  _animatorListener = WindowAnimator->onEvent.Add([self](const std::string& name) {
    if (self && name == "CloseEvent") self->CloseEvent();
  });
}

void ClosableWindowCtrl::OnDestroy() {
  if (_listenedAnimator) _listenedAnimator->onEvent.Remove(_animatorListener);
}

void ClosableWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  _options = std::move(options);
  _Initialize();
}

void ClosableWindowCtrl::_Initialize() {
  if (WindowAnimator) WindowAnimator->SetTrigger("show");
  if (_options && UIController::instance) UIController::instance->EnableComponents(_options->enabledComponents, false);
  // Through the virtual call, so that a subclass's own back action is what the button runs.
  engine::Ref<ClosableWindowCtrl> self(this);
  backButtonAction = [self] {
    if (self) self->OnClickBackButton();
  };
}

void ClosableWindowCtrl::Close() {
  if (WindowAnimator) {
    // The window stays in the manager's list until the hide animation sends its event.
    WindowAnimator->SetTrigger("hide");
    return;
  }
  CloseEvent();
}

void ClosableWindowCtrl::CloseEvent() {
  auto* ui = UIController::instance.get();
  WindowManager* manager = ui ? ui->WindowManager.get() : nullptr;
  if (manager) manager->CloseWindow(this);
  if (_options && !_options->singleton.empty() && manager) manager->RefreshTopWindow();
}

void ClosableWindowCtrl::Hide() { gameObject()->SetActive(false); }

void ClosableWindowCtrl::Show() {
  gameObject()->SetActive(true);
  MoveToTop();
  // Reads the options kept by the last Init, so a window that was only hidden comes back with the
  // same components and back action.
  _Initialize();
}

void ClosableWindowCtrl::OnClickHomeButton() { Close(); }

void ClosableWindowCtrl::OnClickBackButton() {
  // Taken before Close: a window destroyed on close must not be read afterwards.
  const Data::Windows parent = _options ? _options->parentWindow : Data::Windows::MAIN_MENU_WINDOW;
  // With an animator this only starts the hide, so the parent is requested while this window is
  // still animating out.
  Close();
  if (UIController::instance) UIController::instance->GotoParentWindow(parent);
}

// Goes through the virtual Init, so a subclass reads its options again, and "show" is triggered
// again too.
void ClosableWindowCtrl::Refresh() { Init(_options); }

bool ClosableWindowCtrl::HasBackWay() const {
  if (!_options) return false;
  const auto& shown = _options->enabledComponents;
  return std::find(shown.begin(), shown.end(), "BackButton") != shown.end();
}

bool ClosableWindowCtrl::IsActive() const { return gameObject() && gameObject()->activeSelf(); }

void ClosableWindowCtrl::MoveToTop() { transform()->SetAsLastSibling(); }

}  // namespace Quorvel
