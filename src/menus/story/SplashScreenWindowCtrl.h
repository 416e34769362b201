#pragma once
// The start-up screen of the boot scene: a bar and a slider that show the progress the boot object
// reports until the main scene takes over.

#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"

namespace Quorvel {

class SplashScreenWindowCtrl : public ClosableWindowCtrl {
 public:
  // Both may be absent.
  engine::Ref<ProgressPanelCtrl> ProgressPanel;
  engine::Ref<engine::ui::Slider> ProgressSlider;

  void Awake() override;
  // 0 to 1; ignored once "MainScene" is the active scene.
  void SetProgress(float progress);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ProgressPanel", &SplashScreenWindowCtrl::ProgressPanel)
        .Add("ProgressSlider", &SplashScreenWindowCtrl::ProgressSlider);
  }
};

// The settings live in the main menu's settings mode; this window, opened from there, is the keys
// page (its KeyBindingsPanelCtrl does the work) and has only the common behaviour.
class SettingsWindowCtrl : public ClosableWindowCtrl {};

}  // namespace Quorvel
