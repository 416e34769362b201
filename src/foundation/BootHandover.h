#pragma once
// What the boot object hands to the layers above it: the splash screen's progress, the start of the
// main scene (the menu music and the first window) and the line that tells the player progress
// cannot be saved. The program (app/) registers the one implementation before the boot scene
// loads; without it the boot object only keeps its progress and loads the main scene.
#include <string>

namespace Quorvel {

class SplashScreenWindowCtrl;

class BootHandover {
 public:
  virtual ~BootHandover() = default;

  // The registered hand-over, or nullptr.
  static BootHandover* Get() { return _registered; }
  static void Register(BootHandover* handover) { _registered = handover; }

  virtual void ShowSplashProgress(SplashScreenWindowCtrl& splash, float progress) = 0;
  // At the end of the frame the main scene became active, in this order.
  virtual void StartMenuMusic() = 0;
  virtual void OpenFirstWindow() = 0;
  // False while there is no window to show it on (the boot object asks again later).
  virtual bool TellSaveState(const std::string& text, float seconds) = 0;

 private:
  inline static BootHandover* _registered = nullptr;
};

}  // namespace Quorvel
