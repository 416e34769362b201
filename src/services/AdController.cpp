/*
 * Gates interstitials by ownership, wins and elapsed game time, then hands requests to the
 * mediation controller. Both kinds of advertisement share one timestamp, so a rewarded request
 * also pushes back the next interstitial.
 */
#include "services/AdController.h"

#include "data/Enums.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "services/MediationController.h"

namespace Quorvel {

engine::Ref<AdController> AdController::instance;

void AdController::Awake() { instance = engine::Ref<AdController>(this); }

void AdController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void AdController::ShowNonRewardAd() {
  engine::Log::Info("inBetweenAdTime: " + std::to_string(inBetweenAdTime));
  engine::Log::Info("minimumMissionForAd: " + std::to_string(minimumMissionForAd));
  LocalStore* store = LocalStore::instance;
  if (store && store->GetAchievement(static_cast<int>(Data::AchievementIDs::REMOVE_ADS))) return;
  engine::Log::Info("ShowNonRewardAd");
  const int wins = store ? store->GetDataInt(StoreKeys::WINS, 0) : 0;
  // Without a store the wins count as 0, so a positive minimum blocks the advertisement.
  if (wins < minimumMissionForAd) return;
  const float now = static_cast<float>(engine::Time::time());
  // The comparison is strict and the timestamp starts at 0, so with 180 seconds the first
  // interstitial has to wait until game time passes 180.
  if (!(now - _lastNonRewardedAdShowedTime > static_cast<float>(inBetweenAdTime))) return;
  if (__Config::env != Data::ENVIRONMENT::DEVELOPMENT) {
    engine::Log::Info("Showing Ad: " + _nonrewardedAdUnitId);
    if (MediationController::instance) MediationController::instance->ShowInterstial();
  }
  // Counts even when nothing was loaded: the spacing is between requests.
  _lastNonRewardedAdShowedTime = now;
}

void AdController::ShowRewardAd(std::function<void()> callback) {
  // In development the reward is granted at once, and the timestamp stays untouched.
  if (__Config::env == Data::ENVIRONMENT::DEVELOPMENT) {
    if (callback) callback();
    return;
  }
  // Without a mediation controller the callback is dropped, but the request still counts for the
  // spacing.
  if (MediationController::instance) MediationController::instance->ShowRewardedVideo(std::move(callback));
  _lastNonRewardedAdShowedTime = static_cast<float>(engine::Time::time());
}

bool AdController::IsRewardAdReady() const {
  return MediationController::instance && MediationController::instance->IsRewardAdReady();
}

}  // namespace Quorvel
