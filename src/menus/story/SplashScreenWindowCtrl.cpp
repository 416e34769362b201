#include "menus/story/SplashScreenWindowCtrl.h"

#include "engine/core/Engine.h"
#include "foundation/Main.h"

namespace Quorvel {

void SplashScreenWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  SetProgress(0);
}

void SplashScreenWindowCtrl::SetProgress(float progress) {
  // The boot scene is gone once the main scene is up; a late report must not touch it.
  if (engine::Engine::Get().activeScene().name() == Main::kMainScene) return;
  if (ProgressPanel) ProgressPanel->SetProgress(progress);
  if (ProgressSlider) ProgressSlider->set_value(progress);
}

}  // namespace Quorvel
