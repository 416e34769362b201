/*
 * Passes a click on the button of the same object to the window manager. A missing button,
 * controller or manager makes it do nothing.
 */
#include "ui/BackButtonCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/UIController.h"

namespace Quorvel {

void BackButtonCtrl::Awake() {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) return;
  engine::Ref<BackButtonCtrl> self(this);
  button->onClick.Add([self] {
    if (self) self->OnClickThis();
  });
}

void BackButtonCtrl::OnClickThis() {
  if (UIController::instance && UIController::instance->WindowManager)
    UIController::instance->WindowManager->OnClickBackButton();
}

}  // namespace Quorvel
