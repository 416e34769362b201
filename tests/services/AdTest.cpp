/*
 * Runs the ad flow against a scripted ad service whose loads, failures and closes the tests
 * control. AdController decides whether an ad may be shown and hands out rewards, while
 * MediationController holds the current ad of each kind and requests the next one. The decisions
 * depend on the wins and achievements in the store, the global environment and the engine clock.
 * Ad events are handled in the main loop, so a test runs a frame after a close or a load before it
 * checks a grant or a replacement.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "ServicesTestAccess.h"
#include "data/Enums.h"
#include "services/AdController.h"
#include "services/MediationController.h"

using namespace Quorvel;
using engine::AdFormat;

namespace {

constexpr int kRemoveAds = static_cast<int>(Data::AchievementIDs::REMOVE_ADS);

class AdTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The mediator sits on an object of its own, which ends up in the persistent scene. A
    // component added beside it would move there too.
    mediation = engine::GameObject::Create("MediationController")->AddComponent<MediationController>();
    auto* managers = engine::GameObject::Create("Managers");
    ad = managers->AddComponent<AdController>();
    Frames(1);  // Start initialises; the next Update requests the three kinds
    Frames(1);
  }
  // Writes the clock directly without running frames, so no ad events are handled by the jump
  // itself.
  void PlayUntil(double seconds) { E().time().time = seconds; }
  // The callback keeps a reference to the counter, so the counter must outlive the video. The
  // grant comes only after the test closes the video as earned, not from this call.
  void Rewarded(int& granted) {
    ad->ShowRewardAd([&granted] { ++granted; });
    Frames(1);
  }

  MediationController* mediation = nullptr;
  AdController* ad = nullptr;
};

TEST_F(AdTest, InitialisationThenOneOfEachKindLoadedTheBannerHidden) {
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_EQ(ads->configuration.testDeviceIds.size(), 2u);
  ASSERT_EQ(ads->Count(AdFormat::Interstitial), 1);
  ASSERT_EQ(ads->Count(AdFormat::Rewarded), 1);
  ASSERT_EQ(ads->Count(AdFormat::Banner), 1);
  EXPECT_TRUE(ad->IsRewardAdReady());
  // The banner is loaded with the others but stays hidden until ShowBannerAd is called.
  EXPECT_FALSE(ads->ads[mediation->bannerAd].visible);
  EXPECT_EQ(ads->ads[mediation->interstitial].unitId, mediation->interstitialId);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "HandleAdLoaded event received"), infos.end());
  EXPECT_NE(std::find(infos.begin(), infos.end(), "HandleRewardedAdLoaded event received"), infos.end());
}

// An interstitial needs at least two wins and strictly more than 180 seconds since the last one.
// The cases test both edges: 1 win against 2, and 180 s against 181 s. Owning remove-ads or
// running a development build blocks it whatever the other values are.
TEST_F(AdTest, InterstitialOnlyForWinsTimeAndNoRemoveAds) {
  struct Case {
    const char* what;
    int wins;
    double playSeconds;
    bool removeAds;
    Data::ENVIRONMENT env;
    bool shown;
  } cases[] = {
      {"one win", 1, 500, false, Data::ENVIRONMENT::PRODUCTION, false},
      {"two wins after 181 s", 2, 181, false, Data::ENVIRONMENT::PRODUCTION, true},
      {"exactly 180 s is not more", 2, 180, false, Data::ENVIRONMENT::PRODUCTION, false},
      {"remove-ads owner", 9, 500, true, Data::ENVIRONMENT::PRODUCTION, false},
      {"development build", 9, 500, false, Data::ENVIRONMENT::DEVELOPMENT, false},
      {"video recording build", 9, 500, false, Data::ENVIRONMENT::VIDEO_RECORDING, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kv.DeleteAll();
    store->SetData(StoreKeys::WINS, c.wins);
    if (c.removeAds) store->SetAchievement(kRemoveAds);
    __Config::env = c.env;
    // With the last show put back to 0, the play time of a case equals the time since the last ad.
    // Otherwise an earlier case that showed an ad would block the later ones.
    AdControllerTestAccess::lastNonRewardedAdShowedTime(*ad) = 0;
    // The service counts shows over the whole test, so only the difference belongs to this case.
    const int before = ads->Shows(AdFormat::Interstitial);
    PlayUntil(c.playSeconds);
    ad->ShowNonRewardAd();
    EXPECT_EQ(ads->Shows(AdFormat::Interstitial) - before, c.shown ? 1 : 0);
    // Closing the ad makes the mediator load a new one in the following frame, which the next case
    // needs.
    if (ads->ads[mediation->interstitial].onScreen) ads->Close(mediation->interstitial);
    Frames(1);
  }
}

TEST_F(AdTest, InterstitialsAreSpacedByPlayTimeAndReloadedAfterClose) {
  store->SetData(StoreKeys::WINS, 2);
  PlayUntil(200);
  ad->ShowNonRewardAd();
  ASSERT_EQ(ads->Shows(AdFormat::Interstitial), 1);
  const int first = mediation->interstitial;
  ads->Close(first);
  Frames(1);
  EXPECT_NE(mediation->interstitial, first);  // a new one, the old one destroyed
  EXPECT_TRUE(ads->ads[first].destroyed);

  PlayUntil(300);  // 100 s later
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 1);
  // The last show was at 200, so 180.5 s have passed and the ad is allowed. The refused attempt at
  // 300 did not restart the wait, or only 80.5 s would count here.
  PlayUntil(380.5);
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 2);
}

TEST_F(AdTest, AnInterstitialThatFailedToLoadIsRequestedAgainAndStillCountsForTheSpacing) {
  ads->loadSucceeds = false;
  ads->failMessage = "no fill";
  mediation->RequestInterstitial();
  Frames(1);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "HandleFailedToReceiveAd event received with message: no fill"),
            infos.end());
  store->SetData(StoreKeys::WINS, 3);
  PlayUntil(200);
  // Failed loads are counted too, so one more afterwards means that the attempt to show asked for
  // a new ad.
  const int created = ads->Count(AdFormat::Interstitial);
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 0);
  EXPECT_EQ(ads->Count(AdFormat::Interstitial), created + 1);
  // The time is recorded although nothing appeared on screen. That is why the attempt at 300, only
  // 100 s later, is refused even with an ad loaded by then.
  EXPECT_FLOAT_EQ(AdControllerTestAccess::lastNonRewardedAdShowedTime(*ad), 200);

  ads->loadSucceeds = true;
  mediation->RequestInterstitial();
  Frames(1);
  PlayUntil(300);
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 0);
}

TEST_F(AdTest, RewardOnlyWhenEarnedAndEveryUseReloads) {
  int granted = 0;
  Rewarded(granted);
  int video = ads->Latest(AdFormat::Rewarded);
  ASSERT_EQ(ads->ads[video].shows, 1);
  // Closing without the earned flag grants nothing, but the used video is still replaced.
  ads->Close(video);  // closed before the end
  Frames(1);
  EXPECT_EQ(granted, 0);
  EXPECT_NE(ads->Latest(AdFormat::Rewarded), video);
  EXPECT_TRUE(ad->IsRewardAdReady());

  Rewarded(granted);
  video = ads->Latest(AdFormat::Rewarded);
  const int created = ads->Count(AdFormat::Rewarded);
  ads->Close(video, /*earned=*/true);
  Frames(1);
  EXPECT_EQ(granted, 1);
  // Earned and closed both reload; the second replaces the first.
  EXPECT_EQ(ads->Count(AdFormat::Rewarded), created + 2);
  EXPECT_EQ(mediation->rewardedAd, ads->Latest(AdFormat::Rewarded));

  // Nothing loaded: nothing shown, nothing granted, a new video asked for.
  ads->loadAtOnce = false;
  // The new request replaces the loaded video with one that is still loading, so no video is
  // ready.
  mediation->RequestRewarded();
  EXPECT_FALSE(ad->IsRewardAdReady());
  const int pending = ads->Count(AdFormat::Rewarded);
  Rewarded(granted);
  // Still the two shows from above: asking without a loaded video does not queue one.
  EXPECT_EQ(ads->Shows(AdFormat::Rewarded), 2);
  EXPECT_EQ(ads->Count(AdFormat::Rewarded), pending + 1);
  ads->FinishLoad(mediation->rewardedAd, true);
  Frames(1);
  // The callback given while nothing was loaded is not run when the late video arrives, so the
  // count stays at 1.
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(ad->IsRewardAdReady());
}

// Rewarded videos and interstitials share one waiting time. The video ran at 300, so 470 is only
// 170 s later and refused, while 481 is 181 s later and allowed.
TEST_F(AdTest, ARewardedVideoPostponesTheNextInterstitial) {
  store->SetData(StoreKeys::WINS, 4);
  int granted = 0;
  PlayUntil(300);
  Rewarded(granted);
  ads->Close(ads->Latest(AdFormat::Rewarded), true);
  Frames(1);
  ASSERT_EQ(granted, 1);
  PlayUntil(470);
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 0);
  PlayUntil(481);
  ad->ShowNonRewardAd();
  EXPECT_EQ(ads->Shows(AdFormat::Interstitial), 1);
}

TEST_F(AdTest, RemoveAdsKeepsTheBannerHiddenButRewardedVideosWork) {
  store->SetAchievement(kRemoveAds);
  mediation->ShowBannerAd();
  EXPECT_FALSE(ads->ads[mediation->bannerAd].visible);
  int granted = 0;
  Rewarded(granted);
  ads->Close(ads->Latest(AdFormat::Rewarded), true);
  Frames(1);
  EXPECT_EQ(granted, 1);

  // Emptying the store takes the achievement away, and the next call shows the banner. The
  // achievement is therefore looked up at each call and not remembered.
  kv.DeleteAll();
  mediation->ShowBannerAd();
  EXPECT_TRUE(ads->ads[mediation->bannerAd].visible);
  mediation->DestroyBannerAd();
  EXPECT_EQ(mediation->bannerAd, MediationController::kNone);
}

TEST_F(AdTest, DevelopmentGrantsRewardsAtOnceWithoutAVideo) {
  __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
  int granted = 0;
  ad->ShowRewardAd([&granted] { ++granted; });
  // The callback has already run when ShowRewardAd returns, with no frame in between.
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(ads->Shows(AdFormat::Rewarded), 0);
}

TEST_F(AdTest, NoRequestBeforeInitialisationCompletesAndASecondMediatorLeaves) {
  // A second start of the scene: the first mediator stays in charge.
  auto* second = engine::GameObject::Create("MediationController 2")->AddComponent<MediationController>();
  // The second mediator is destroyed during the next frame, so its raw pointer would dangle. The
  // Ref turns false instead and can be tested.
  engine::Ref<MediationController> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(MediationController::instance.get(), mediation);
  EXPECT_EQ(mediation->gameObject()->scene(), &E().persistentScene());
  EXPECT_EQ(ads->initializeCalls, 1);

  // Events wait for the main loop.
  engine::InstallAdBackend(std::make_unique<engine::ScriptedAdBackend>());
  auto* fresh = static_cast<engine::ScriptedAdBackend*>(&engine::Ads());
  fresh->initializeAtOnce = false;
  // Called by hand because the engine has already started this component on the earlier service.
  mediation->Start();
  // Two frames were enough for all requests in the fixture, so finding none here shows that the
  // requests wait for the initialisation.
  Frames(2);
  EXPECT_EQ(fresh->ads.size(), 0u);
  fresh->CompleteInitialization();
  // Completion is only noted at this point. The following frame handles it and requests one ad of
  // each kind.
  EXPECT_EQ(fresh->ads.size(), 0u);
  Frames(1);
  EXPECT_EQ(fresh->ads.size(), 3u);
}

}  // namespace
