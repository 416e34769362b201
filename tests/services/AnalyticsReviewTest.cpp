/*
 * Follows analytics events, the store review and the start of the shipped services from the
 * controllers to replaceable backends. A test creates a backend, keeps a raw pointer to it and
 * hands over ownership by installing it, so the pointer is good only while that backend stays
 * installed. Installed backends are global, and tests that add their own remove or replace them at
 * the end. The review runs over several frames: request, wait, launch with the information
 * received, wait, clear.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Review.h"
#include "mission/MissionFixture.h"
#include "services/AdController.h"
#include "services/AnalyticsController.h"
#include "services/InAppReviewController.h"
#include "services/LocalNotificationController.h"
#include "services/MediationController.h"

using namespace Quorvel;

namespace {

// Missions from 0 up are named by their number, while -1 and -2 take the names of the tutorial
// parts. The booster enumerators already begin with BOOSTER_, so that word appears twice in the
// event name.
TEST(AnalyticsEventNames, BuiltFromTheEnumeratorNames) {
  EXPECT_EQ(AnalyticsController::MissionWinEvent(5), "MISSION_WIN_5");
  EXPECT_EQ(AnalyticsController::MissionWinEvent(0), "MISSION_WIN_0");
  EXPECT_EQ(AnalyticsController::MissionWinEvent(-1), "MISSION_WIN_TUTORIAL_PART_1");
  EXPECT_EQ(AnalyticsController::MissionWinEvent(-2), "MISSION_WIN_TUTORIAL_PART_2");
  EXPECT_EQ(AnalyticsController::BoosterEquipEvent(159), "BOOSTER_EQUIP_BOOSTER_ROCKET_ENGINE");
  EXPECT_EQ(AnalyticsController::BoosterEquipEvent(160), "BOOSTER_EQUIP_BOOSTER_MISSILE_STRIKE");
}

class AnalyticsTest : public servicestest::ServicesTest {};

TEST_F(AnalyticsTest, EventsLeaveOnlyOutsideDevelopmentAndAlwaysReachTheDebugLog) {
  auto m = std::make_unique<engine::MemoryAnalyticsBackend>();
  // Taken before the move, which leaves m empty.
  engine::MemoryAnalyticsBackend* mobile = m.get();
  engine::InstallMobileAnalyticsBackend(std::move(m));
  auto* a = engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
  a->Track("share_button_inside_window");
  for (auto* service : {analytics, mobile}) {  // both services
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_EQ(service->events[0].name, "share_button_inside_window");
    EXPECT_TRUE(service->events[0].params.empty());
  }

  __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
  a->Track("RATE_STAR_4");
  // In development both services keep their single earlier event, and the new name appears only in
  // the log.
  EXPECT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(mobile->events.size(), 1u);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "RATE_STAR_4"), 1);
  // The mobile service would otherwise stay installed for the tests that follow. The mobile
  // pointer is dead after this line.
  engine::InstallMobileAnalyticsBackend(nullptr);
}

// Mission wins and booster equips reach analytics through the mission controller.
class MissionAnalytics : public missiontest::MissionTest {
 protected:
  // This fixture builds on the mission fixture and not on the services one, so it installs its own
  // analytics backend before creating the controller.
  void SetUp() override {
    MissionTest::SetUp();
    auto m = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = m.get();
    engine::InstallAnalyticsBackend(std::move(m));
    engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
  }
  engine::MemoryAnalyticsBackend* analytics = nullptr;
};

TEST_F(MissionAnalytics, WinAndBoosterEvents) {
  sc->EquipBooster(159);
  sc->EquipBooster(159);  // equipped once, tracked every time
  for (int mission : {3, -2}) {
    sc->currentMission = mission;
    // Set again in each round, because a victory is reported once per started mission. Four calls
    // of Victory therefore give two events.
    sc->missionStarted = true;
    sc->Victory();
    sc->Victory();  // only the first report counts
  }
  EXPECT_EQ(analytics->Names(),
            (std::vector<std::string>{"BOOSTER_EQUIP_BOOSTER_ROCKET_ENGINE", "BOOSTER_EQUIP_BOOSTER_ROCKET_ENGINE",
                                      "MISSION_WIN_3", "MISSION_WIN_TUTORIAL_PART_2"}));
}

// A store whose answers the test gives.
class ManualReview : public engine::ReviewBackend {
 public:
  // The operation is returned unfinished and kept here, so the test decides in which frame the
  // controller sees the answer.
  std::shared_ptr<engine::ReviewOperation> RequestReviewFlow() override {
    request = std::make_shared<engine::ReviewOperation>();
    return request;
  }
  std::shared_ptr<engine::ReviewOperation> LaunchReviewFlow(const std::string& info) override {
    launchedWith.push_back(info);
    launch = std::make_shared<engine::ReviewOperation>();
    return launch;
  }
  std::shared_ptr<engine::ReviewOperation> request, launch;
  std::vector<std::string> launchedWith;
};

class ReviewTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto b = std::make_unique<ManualReview>();
    store_ = b.get();
    engine::InstallReviewBackend(std::move(b));
    review = engine::GameObject::Create("InAppReviewController")->AddComponent<InAppReviewController>();
  }
  // The base goes first, while the review backend is still installed. After the last line store_
  // points to nothing.
  void TearDown() override {
    ServicesTest::TearDown();
    engine::InstallReviewBackend(nullptr);
  }
  ManualReview* store_ = nullptr;
  InAppReviewController* review = nullptr;
};

TEST_F(ReviewTest, RequestThenLaunchWithTheReviewInformation) {
  review->ShowRequestReview();
  Frames(2);
  ASSERT_TRUE(store_->request);
  EXPECT_TRUE(store_->launchedWith.empty());
  // The information has to be in place before Finish, since the controller picks it up once the
  // operation is finished.
  store_->request->reviewInfo = "flow-1";
  store_->request->Finish(false);
  Frames(2);
  EXPECT_EQ(store_->launchedWith, std::vector<std::string>{"flow-1"});
  // The information is kept while the review is on screen and cleared when the launch finishes.
  EXPECT_EQ(review->reviewInfo(), std::optional<std::string>("flow-1"));
  store_->launch->Finish(false);
  Frames(2);
  EXPECT_FALSE(review->reviewInfo());
}

TEST_F(ReviewTest, AFailedRequestIsIgnored) {
  review->ShowRequestReview();
  // ShowRequestReview makes the request before it returns, so the operation exists here without a
  // frame having run.
  store_->request->Finish(true, "store unavailable");
  Frames(3);
  EXPECT_TRUE(store_->launchedWith.empty());
  // A failed request ends the flow quietly: no launch and nothing in the error log.
  EXPECT_TRUE(errors.empty());
}

// The shipped main scene holds the services and they start on their own.
class ShippedServices : public missiontest::ShippedContentTest {
 protected:
  // The backends filled by the test are replaced by fresh ones, so later tests do not find its ads
  // and reminders.
  void TearDown() override {
    ShippedContentTest::TearDown();
    engine::InstallAdBackend(std::make_unique<engine::ScriptedAdBackend>());
    engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
  }
};

TEST_F(ShippedServices, MainSceneStartsThem) {
  auto a = std::make_unique<engine::ScriptedAdBackend>();
  engine::ScriptedAdBackend* ads = a.get();
  engine::InstallAdBackend(std::move(a));
  auto n = std::make_unique<engine::DesktopNotificationBackend>();
  engine::DesktopNotificationBackend* notifications = n.get();
  engine::InstallNotificationBackend(std::move(n));
  std::string err;
  // Both backends must be installed before the scene loads, because the services start in its
  // first frames and would otherwise talk to the previous ones.
  ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
  // The first frame initialises the ads and the second requests them.
  Frames(2);
  EXPECT_TRUE(AdController::instance);
  EXPECT_TRUE(AnalyticsController::instance);
  EXPECT_TRUE(InAppReviewController::instance);
  ASSERT_TRUE(MediationController::instance);
  EXPECT_EQ(MediationController::instance->gameObject()->scene(), &E().persistentScene());
  EXPECT_EQ(ads->ads.size(), 3u);
  EXPECT_TRUE(AdController::instance->IsRewardAdReady());
  EXPECT_EQ(AdController::instance->inBetweenAdTime, 180);
  // Every shipped reminder is a valid one and gets posted on a first start.
  EXPECT_EQ(notifications->entries().size(), 4u);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
