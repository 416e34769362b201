#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Ads.h"
#include "engine/serial/Field.h"

namespace Quorvel {

// Talks to the advertising back end: keeps one interstitial, one rewarded video and one banner
// loaded, reloads them after use and runs the reward callback when a reward is earned. The back
// end's events are taken on the main thread each frame before anything reacts to them.
class MediationController : public engine::Component {
 public:
  static engine::Ref<MediationController> instance;
  static constexpr int kNone = -1;

  // Build settings.
  std::string interstitialId, rewardedVideoId, bannerId;
  std::vector<std::string> testDeviceIds;

  // Back-end handles of the current advertisements, kNone when there is none.
  int interstitial = kNone;
  int rewardedAd = kNone;
  int bannerAd = kNone;

  MediationController();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::AdRequest CreateAdRequest() const { return {}; }
  void RequestInterstitial();
  void RequestRewarded();
  void RequestBannerAd();
  void ShowInterstial();
  void ShowRewardedVideo(std::function<void()> callback);
  bool IsRewardAdReady() const;
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  std::function<void()> _OnAdCompletedCallback;
  void Dispatch(const engine::AdEvent& event);
  // Every advertisement made here that may still report, by handle. Replaced rewarded videos stay
  // (they are dropped, not destroyed, and their close still reloads).
  std::map<int, engine::AdFormat> _ads;
  bool _owner = false;
};

}  // namespace Quorvel
