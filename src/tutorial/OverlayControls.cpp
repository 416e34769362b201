/*
 * Asks the window manager for the open game overlay and copies out its tutorial controls; out is
 * written only when the result is true.
 */
#include "tutorial/OverlayControls.h"

#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

bool FindOverlayControls(TutorialControls& out) {
  UIController* ui = UIController::instance.get();
  if (!ui || !ui->WindowManager || !ui->GameOverlayWindow) return false;
  auto* overlay = dynamic_cast<HasTutorialControls*>(ui->WindowManager->GetOpenWindow(ui->GameOverlayWindow.get()));
  if (!overlay) return false;
  out = overlay->GetTutorialControls();
  return true;
}

}  // namespace Quorvel
