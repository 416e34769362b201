#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"

namespace Quorvel {

class Items;
class LocalStore;
class SplashScreenWindowCtrl;

// The boot object: creates the catalogue and the store, reads the configuration, loads
// "MainScene" while driving the splash progress, then hands over to the menu music and the
// interface (through BootHandover, which the program registers). It survives every scene change
// and owns the game-wide pause and the delayed call.
class Main : public engine::Component {
 public:
  static engine::Ref<Main> instance;
  static constexpr const char* kMainScene = "MainScene";

  // The boot scene's splash window (may be empty: progress is then only kept here).
  engine::Ref<SplashScreenWindowCtrl> SplashScreenWindow;
  bool isPaused = false;
  // Start-up stopped for good: the configuration or the main scene could not be loaded (the
  // reason is logged). The program shows it and ends with a failure status.
  static bool bootFailed;
  // The next start skips the splash's waits: a game back from a network match that ended is
  // already past its splash, and the player is told at once.
  static bool skipSplashWaits;
  // The last progress shown on the splash screen (0 to 1).
  float splashProgress = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Pause(bool isTrue);
  // Calls func after delay seconds of game time (a routine on the boot object).
  void Call(std::function<void()> func, float delay);
  // Deletes the catalogue and the store the boot object made (at program exit, before the
  // process-wide store closes; and between tests).
  static void ReleaseProcessObjects();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("SplashScreenWindow", &Main::SplashScreenWindow);
  }

 private:
  void _SetProgress(float progress);
  void OnItemsLoaded();
  engine::Routine _LoadConfigs();
  engine::Routine _LoadMainScene();
  void _OnLoadedMainScene();
  engine::Routine _AtEndOfFrame();
  engine::Routine _Call(std::function<void()> func, float delay);

  // Tells the player once when progress cannot be saved, and tries saving again now and then.
  void _WatchSaving();

  std::shared_ptr<engine::AsyncOperation> _asyncLoad;
  bool owner_ = false;
  bool _toldSaveState = false;
  double _nextSaveRetry = 0;
};

}  // namespace Quorvel
