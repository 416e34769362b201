/*
 * Forwards the boot steps to the splash window passed in and to the mission and UI singletons,
 * skipping a call whose singleton does not exist.
 */
#include "app/BootHandoverLink.h"

#include "foundation/BootHandover.h"
#include "menus/story/SplashScreenWindowCtrl.h"
#include "mission/SceneController.h"
#include "ui/UIController.h"

namespace Quorvel {

namespace {

class Handover final : public BootHandover {
 public:
  void ShowSplashProgress(SplashScreenWindowCtrl& splash, float progress) override { splash.SetProgress(progress); }
  void StartMenuMusic() override {
    if (SceneController::instance) SceneController::instance->StartMenuBGM();
  }
  void OpenFirstWindow() override {
    if (UIController::instance) UIController::instance->Init();
  }
  bool TellSaveState(const std::string& text, float seconds) override {
    // False tells the caller that nothing could show the text.
    if (!UIController::instance) return false;
    UIController::instance->ShowOverlayMessageWindow(text, seconds);
    return true;
  }
};

}  // namespace

void RegisterBootHandover() {
  // Static, because the registry is handed its address and this function returns at once.
  static Handover handover;
  BootHandover::Register(&handover);
}

}  // namespace Quorvel
