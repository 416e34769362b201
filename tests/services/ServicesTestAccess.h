#pragma once
// What the tests set inside the advertising controller (AdController names this struct a friend).
#include "services/AdController.h"

namespace Quorvel {

struct AdControllerTestAccess {
  // Game time of the last advertisement of either kind.
  static float& lastNonRewardedAdShowedTime(AdController& ad) { return ad._lastNonRewardedAdShowedTime; }
};

}  // namespace Quorvel
