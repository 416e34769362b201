/*
 * Copies the overlay's joystick and throttle lever into the inherited input values whenever
 * HandleInput runs, then finishes with the base class's sticky throttle step, which runs even when
 * there is no overlay.
 */
#include "airplane/AirplaneMobileInputCtrl.h"

#include "airplane/TouchControls.h"
#include "engine/ui/Selectable.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"

namespace Quorvel {

void AirplaneMobileInputCtrl::HandleInput() {
  // Without the overlay pitch and throttle keep their last values.
  if (GameOverlayWindowCtrl* overlay = GameOverlayWindowCtrl::instance.get()) {
    if (AirplaneMobileInputPitchJoystickCtrl* joystick = overlay->Joystick.get()) {
      pitch = joystick->GetInputValue();
      backPull = joystick->GetBackPullValue();
    }
    if (engine::ui::Slider* lever = overlay->ThrottleSlider.get()) throttle = lever->value();
  }
  _StickyThrottleControl();
}

}  // namespace Quorvel
