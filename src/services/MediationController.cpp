/*
 * Drives the ad back end through integer handles. Awake lets one instance survive, Start
 * initializes the back end, and Update hands its queued events to Dispatch, where the Initialized
 * event makes the first three requests. A request creates a handle, records its format in _ads and
 * starts a load; Dispatch later uses that map to tell which kind of ad an event belongs to.
 * Closing an interstitial, or earning from or closing a rewarded video, requests the next one.
 */
#include "services/MediationController.h"

#include <sstream>

#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/ConfigDefaults.h"
#include "foundation/LocalStore.h"

namespace Quorvel {

engine::Ref<MediationController> MediationController::instance;

namespace {
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  // Empty items are dropped but spaces are kept: "a,, b" gives "a" and " b".
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// Without a LocalStore the purchase counts as not owned, so banners may show.
bool OwnsRemoveAds() {
  return LocalStore::instance && LocalStore::instance->GetAchievement(static_cast<int>(Data::AchievementIDs::REMOVE_ADS));
}
}  // namespace

MediationController::MediationController()
    : interstitialId(SKYREND_AD_INTERSTITIAL_ID_DEFAULT),
      rewardedVideoId(SKYREND_AD_REWARDED_ID_DEFAULT),
      bannerId(SKYREND_AD_BANNER_ID_DEFAULT),
      testDeviceIds(SplitList(SKYREND_AD_TEST_DEVICES_DEFAULT)) {}

void MediationController::Awake() {
  if (instance) {
    // A duplicate leaves with _owner still false, which turns its Start, Update and OnDestroy into
    // no-ops.
    engine::Destroy(gameObject());
    return;
  }
  instance = engine::Ref<MediationController>(this);
  _owner = true;
  engine::DontDestroyOnLoad(gameObject());
}

void MediationController::Start() {
  if (!_owner) return;
  engine::AdConfiguration configuration;
  configuration.testDeviceIds = testDeviceIds;
  configuration.pauseAppWhileShown = true;
  // Completion arrives as an event and is handled in Update, on the main loop.
  engine::Ads().Initialize(configuration);
}

void MediationController::OnDestroy() {
  if (_owner && instance.get() == this) instance.reset();
}

void MediationController::Update() {
  if (!_owner) return;
  for (const engine::AdEvent& event : engine::Ads().TakeEvents()) Dispatch(event);
}

void MediationController::Dispatch(const engine::AdEvent& event) {
  using Type = engine::AdEvent::Type;
  if (event.type == Type::Initialized) {
    RequestInterstitial();
    RequestRewarded();
    RequestBannerAd();
    return;
  }
  auto it = _ads.find(event.ad);
  // Events of handles already destroyed and erased end here. Banner events pass this test but
  // match neither branch below, so they have no effect.
  if (it == _ads.end()) return;
  if (it->second == engine::AdFormat::Interstitial) {
    switch (event.type) {
      case Type::Loaded: engine::Log::Info("HandleAdLoaded event received"); break;
      // Nothing is retried here; the next ShowInterstial call finds the ad not loaded and requests
      // a new one.
      case Type::FailedToLoad:
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + event.message);
        break;
      case Type::Opening: engine::Log::Info("HandleAdOpened event received"); break;
      case Type::Closed:
        engine::Log::Info("HandleAdClosed event received");
        RequestInterstitial();
        break;
      default: break;
    }
  } else if (it->second == engine::AdFormat::Rewarded) {
    switch (event.type) {
      case Type::Loaded: engine::Log::Info("HandleRewardedAdLoaded event received"); break;
      case Type::Opening: engine::Log::Info("HandleRewardedAdOpening event received"); break;
      case Type::FailedToShow:
        engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + event.message);
        break;
      case Type::RewardEarned:
        // A copy: the callback may ask for the next video, which replaces the remembered one.
        if (auto callback = _OnAdCompletedCallback) callback();
        RequestRewarded();
        break;
      case Type::Closed:
        engine::Log::Info("HandleRewardedAdClosed event received");
        RequestRewarded();
        break;
      default: break;
    }
  }
}

void MediationController::RequestInterstitial() {
  engine::AdBackend& ads = engine::Ads();
  // The old handle leaves both the back end and _ads before it is overwritten, since afterwards
  // nothing here could name it.
  if (interstitial != kNone) {
    ads.Destroy(interstitial);
    _ads.erase(interstitial);
  }
  interstitial = ads.Create(engine::AdFormat::Interstitial, interstitialId);
  _ads[interstitial] = engine::AdFormat::Interstitial;
  ads.Load(interstitial, CreateAdRequest());
}

void MediationController::RequestRewarded() {
  engine::AdBackend& ads = engine::Ads();
  // From here on IsRewardAdReady judges the new handle, even if the previous video is still on
  // screen.
  rewardedAd = ads.Create(engine::AdFormat::Rewarded, rewardedVideoId);
  _ads[rewardedAd] = engine::AdFormat::Rewarded;
  ads.Load(rewardedAd, CreateAdRequest());
}

void MediationController::RequestBannerAd() {
  engine::AdBackend& ads = engine::Ads();
  if (bannerAd != kNone) {
    ads.Destroy(bannerAd);
    _ads.erase(bannerAd);
  }
  bannerAd = ads.Create(engine::AdFormat::Banner, bannerId);
  _ads[bannerAd] = engine::AdFormat::Banner;
  ads.Load(bannerAd, CreateAdRequest());
  // The banner is loaded hidden, so it stays out of sight until ShowBannerAd is called.
  ads.Hide(bannerAd);
}

void MediationController::ShowInterstial() {
  if (interstitial != kNone && engine::Ads().IsLoaded(interstitial)) {
    engine::Ads().Show(interstitial);
  } else {
    // Nothing is shown by this call; the new request serves a later one.
    RequestInterstitial();
  }
}

void MediationController::ShowRewardedVideo(std::function<void()> callback) {
  // Stored before the readiness test, so it replaces the earlier callback even when no video can
  // be shown now.
  _OnAdCompletedCallback = std::move(callback);
  if (IsRewardAdReady()) {
    engine::Ads().Show(rewardedAd);
  } else {
    RequestRewarded();
  }
}

bool MediationController::IsRewardAdReady() const {
  return rewardedAd != kNone && engine::Ads().IsLoaded(rewardedAd);
}

void MediationController::ShowBannerAd() {
  // Ownership is checked at each call and blocks only showing; the banner is still requested and
  // can still be hidden.
  if (OwnsRemoveAds()) return;
  if (bannerAd != kNone) engine::Ads().Show(bannerAd);
}

void MediationController::HideBannerAd() {
  if (bannerAd != kNone) engine::Ads().Hide(bannerAd);
}

void MediationController::DestroyBannerAd() {
  if (bannerAd == kNone) return;
  engine::Ads().Destroy(bannerAd);
  _ads.erase(bannerAd);
  // With kNone set, showing, hiding or destroying again does nothing until RequestBannerAd makes a
  // new banner.
  bannerAd = kNone;
}

}  // namespace Quorvel
