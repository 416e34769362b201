#pragma once
// What the tests read and set inside the game overlay and the result window, one access struct
// per class (each class names its struct a friend).
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "hud/overlay/OverlayWidgets.h"
#include "hud/result/ResultWindowCtrl.h"

namespace Quorvel {

struct RoadmapComponentCtrlTestAccess {
  static float initialWidth(const RoadmapComponentCtrl& r) { return r._initialWidth; }
};

struct ResultWindowCtrlTestAccess {
  // The airplane the last opening unlocked, or -1.
  static int unlockedAirplaneId(const ResultWindowCtrl& w) { return w._unlockedAirplaneId; }
};

}  // namespace Quorvel
