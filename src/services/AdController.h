#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// What the game calls for advertisements: decides whether an interstitial may show at all (not
// for remove-ads owners, not before the second won mission, not within inBetweenAdTime seconds
// of play after the last advertisement) and forwards rewarded requests.
class AdController : public engine::Component {
 public:
  static engine::Ref<AdController> instance;

  int inBetweenAdTime = 180;
  int minimumMissionForAd = 2;

  void Awake() override;
  void OnDestroy() override;

  void ShowNonRewardAd();
  // The callback runs only when the player earns the reward.
  void ShowRewardAd(std::function<void()> callback);
  bool IsRewardAdReady() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("inBetweenAdTime", &AdController::inBetweenAdTime)
        .Add("minimumMissionForAd", &AdController::minimumMissionForAd);
  }

 private:
  friend struct AdControllerTestAccess;
  // Game time of the last advertisement of either kind.
  float _lastNonRewardedAdShowedTime = 0;
  std::string _nonrewardedAdUnitId = "nonrewarded";
};

}  // namespace Quorvel
