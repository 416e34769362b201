/*
 * Plays several starts of the game on a clock that the test moves, and checks which reminders are
 * posted, cancelled, posted again or finished. Each start creates a controller, runs a frame and
 * destroys it, while the store and the notification service live on between starts. For each
 * reminder the store keeps the id returned by the service, or kDone when it must not come back.
 * The service and the controller both read the same variable now, so moving it ages everything at
 * once.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "ServicesFixture.h"
#include "services/AnalyticsController.h"
#include "services/LocalNotificationController.h"

using namespace Quorvel;
using namespace std::chrono;
using Clock = system_clock;

namespace {

// The second flag marks a reminder counted from the latest start, and the time is in minutes, so
// 1440 means 24 hours.
Data::LocalNotificationData Lapse(int id, float minutes) {
  return {id, false, true, minutes, 0, "Lapse", "Come back", "N_LAPSE"};
}
Data::LocalNotificationData Install(int id, float minutes) {
  return {id, true, false, minutes, 0, "Install", "New orders", "N_INSTALL"};
}
// With both flags false the time is a clock time in decimal form, 19.3 for 19:30, and day is the
// number of days ahead.
Data::LocalNotificationData Dated(int id, float time, int day) {
  return {id, false, false, time, day, "Dated", "Evening sortie", "N_DATED"};
}

// Copies the result into a local value, so two converted times can be held and compared together.
std::tm Local(Clock::time_point t) {
  const std::time_t tt = Clock::to_time_t(t);
  std::tm local{};
  localtime_r(&tt, &local);
  return local;
}

class NotificationTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // 10:15 local time on some day, whatever the machine's zone.
    std::tm start = Local(Clock::from_time_t(1'780'000'000));
    start.tm_hour = 10;
    start.tm_min = 15;
    start.tm_sec = 0;
    // Lets mktime work out whether daylight saving applies at the new hour. Keeping the old flag
    // could move the start by an hour.
    start.tm_isdst = -1;
    now = Clock::from_time_t(std::mktime(&start));
    // The lambda reads now at each call, so a later change of now reaches the service without
    // installing it again.
    auto b = std::make_unique<engine::DesktopNotificationBackend>(std::filesystem::path{}, [this] { return now; });
    service = b.get();
    engine::InstallNotificationBackend(std::move(b));
    LocalNotificationController::deviceClock = [this] { return now; };
    engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
  }
  void TearDown() override {
    // The clock is static and outlives the fixture. Left as it was, it would hold a pointer to a
    // destroyed test.
    LocalNotificationController::deviceClock = [] { return Clock::now(); };
    ServicesTest::TearDown();
  }
  // One start of the game at `now`.
  void StartGame() {
    service->Restart();
    auto* go = engine::GameObject::Create("LocalNotificationController");
    auto* c = go->AddComponent<LocalNotificationController>();
    // The list has to be filled before the first frame, when the controller goes through it.
    c->notifications = records;
    Frames(1);
    // The extra frame completes the removal, so the next start does not meet a controller that is
    // still alive.
    engine::Destroy(go);
    Frames(1);
  }
  // Returns -1 when nothing was stored for the reminder.
  int Stored(int id) { return store->GetDataInt(StoreKeys::LocalNotification(id), -1); }
  // The result points into the list of the service, so it must be looked up again after another
  // start.
  const engine::LocalNotification* Posted(int serviceId) {
    for (const auto& e : service->entries())
      if (e.id == serviceId) return &e.notification;
    return nullptr;
  }

  Clock::time_point now;
  engine::DesktopNotificationBackend* service = nullptr;
  std::vector<Data::LocalNotificationData> records;
};

TEST_F(NotificationTest, LapseReminderMovesWithEveryStart) {
  records = {Lapse(7, 1440)};
  StartGame();
  const int first = Stored(7);
  ASSERT_GE(first, 0);
  const auto* n = Posted(first);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->fireTime, now + hours(24));
  EXPECT_EQ(n->title, "Lapse");
  EXPECT_EQ(n->text, "Come back");
  EXPECT_EQ(n->channel, LocalNotificationController::kChannelId);
  EXPECT_EQ(n->smallIcon, "notif_icon_small");
  EXPECT_EQ(n->largeIcon, "notif_icon_large");
  ASSERT_EQ(service->channels().size(), 1u);
  EXPECT_EQ(service->channels()[0].name, "Local Notification");
  EXPECT_EQ(service->channels()[0].importance, engine::NotificationChannel::Importance::High);

  now += hours(1);
  StartGame();
  ASSERT_EQ(service->entries().size(), 1u);  // the first one cancelled
  EXPECT_NE(Stored(7), first);
  // The reminder was moved and not just kept: it is due 24 hours after the second start, which is
  // 25 hours after the first.
  EXPECT_EQ(Posted(Stored(7))->fireTime, now + hours(24));

  // Away for longer than the lapse: it was delivered, and comes back for the next absence.
  now += hours(30);
  StartGame();
  ASSERT_EQ(service->entries().size(), 1u);
  EXPECT_EQ(Posted(Stored(7))->fireTime, now + hours(24));
}

TEST_F(NotificationTest, DatedReminderOnceAtItsClockTimeThenClearedForGood) {
  records = {Dated(4, 19.3f, 1)};
  StartGame();
  const auto* n = Posted(Stored(4));
  ASSERT_NE(n, nullptr);
  const std::tm at = Local(n->fireTime), today = Local(now);
  EXPECT_EQ(at.tm_hour, 19);
  EXPECT_EQ(at.tm_min, 30);
  std::tm tomorrow = today;
  // mktime below carries an overflowing day into the next month, so the 31st plus one becomes the
  // 1st and the month check holds too.
  tomorrow.tm_mday += 1;
  tomorrow.tm_isdst = -1;
  std::mktime(&tomorrow);
  EXPECT_EQ(at.tm_mday, tomorrow.tm_mday);
  EXPECT_EQ(at.tm_mon, tomorrow.tm_mon);

  now += hours(24 * 2);
  StartGame();
  EXPECT_TRUE(service->entries().empty());  // off the tray
  // The finished mark is what keeps the reminder away at the start five days later.
  EXPECT_EQ(Stored(4), LocalNotificationController::kDone);
  now += hours(24 * 5);
  StartGame();
  EXPECT_TRUE(service->entries().empty());
}

TEST_F(NotificationTest, OpenedFromADeliveredReminderReportsItsEventAndInstallRemindersNeverReturn) {
  records = {Install(3, 60), Lapse(8, 1440)};
  StartGame();
  ASSERT_GE(Stored(3), 0);
  EXPECT_TRUE(analytics->events.empty());

  // After two hours only the 60-minute reminder is due. The lapse reminder of 24 hours is still
  // waiting, so just one event can be reported.
  now += hours(2);  // the install reminder fired while away
  StartGame();
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"N_INSTALL"});
  EXPECT_EQ(Stored(3), LocalNotificationController::kDone);
  // Searching backwards from position 0 tests whether the line begins with this text, whatever
  // follows the title.
  EXPECT_NE(std::find_if(infos.begin(), infos.end(),
                         [](const std::string& l) { return l.rfind("from notif click: \"Install\"", 0) == 0; }),
            infos.end());

  now += hours(2);
  StartGame();
  EXPECT_EQ(Stored(3), LocalNotificationController::kDone);
  EXPECT_EQ(service->entries().size(), 1u);  // only the lapse reminder
  // The event of the earlier start is not reported a second time.
  EXPECT_EQ(analytics->events.size(), 1u);
}

// A service that refuses every post.
class RefusingService : public engine::NotificationBackend {
 public:
  void RegisterChannel(const engine::NotificationChannel&) override {}
  int Schedule(const engine::LocalNotification&) override {
    ++posts;
    // A negative id means that the post failed, while posts counts the attempts.
    return -5;
  }
  engine::NotificationStatus CheckStatus(int) const override { return engine::NotificationStatus::Unknown; }
  void Cancel(int) override {}
  std::optional<engine::NotificationIntent> LastNotificationIntent() const override { return std::nullopt; }
  int posts = 0;
};

TEST_F(NotificationTest, AFailedPostIsStoredAndOnlyLapseRemindersAreTriedAgain) {
  auto refusing = std::make_unique<RefusingService>();
  RefusingService* r = refusing.get();
  // This takes the place of the desktop service, so StartGame, which restarts that one, cannot be
  // used below.
  engine::InstallNotificationBackend(std::move(refusing));
  records = {Install(1, 60), Dated(2, 8.0f, 0), Lapse(3, 60)};
  auto* c = engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationController>();
  c->notifications = records;
  Frames(1);
  EXPECT_EQ(r->posts, 3);
  for (int id : {1, 2, 3}) EXPECT_EQ(Stored(id), -5) << id;
  // The controller lists all three reminders even though none was accepted, so being listed does
  // not mean being registered with the service.
  EXPECT_EQ(c->GetRegisteredNotifications().size(), 3u);
  EXPECT_FALSE(c->IsNotificationRegistered(1));

  auto* again = engine::GameObject::Create("Notifications 2")->AddComponent<LocalNotificationController>();
  again->notifications = records;
  Frames(1);
  // Three attempts from the first controller and one from the second: the stored -5 stops the
  // install and dated reminders, but not the lapse one.
  EXPECT_EQ(r->posts, 4);
}

// The two decimals are the minutes: 7.05 is 7:05 and 19.3 is 19:30. A float holds 19.3 as slightly
// less, so cutting off the decimals would give 29 minutes and rounding is needed. Rounding also
// turns 12.999 into minute 100, which is refused like minute 60 and hour 24.
TEST(DatedFireTime, ClockTimesFromTheDecimalForm) {
  const auto base = Clock::from_time_t(1'780'000'000);
  struct Case {
    float time;
    int hour, minute;  // -1: not a clock time
  } cases[] = {{19.3f, 19, 30}, {7.05f, 7, 5}, {0.0f, 0, 0}, {23.59f, 23, 59},
               {12.999f, -1, -1} /* minute 100 */, {19.6f, -1, -1}, {24.0f, -1, -1}, {-1.0f, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const auto t = LocalNotificationController::DatedFireTime(base, c.time, 0);
    if (c.hour < 0) {
      EXPECT_FALSE(t);
      continue;
    }
    ASSERT_TRUE(t);
    EXPECT_EQ(Local(*t).tm_hour, c.hour);
    EXPECT_EQ(Local(*t).tm_min, c.minute);
  }
}

TEST_F(NotificationTest, AnInvalidClockTimeIsNamedAndNotScheduled) {
  records = {Dated(9, 19.75f, 1)};
  StartGame();
  EXPECT_TRUE(service->entries().empty());
  // Minute 75 does not exist, so nothing is posted or stored, and the error names the reminder by
  // its id.
  EXPECT_EQ(Stored(9), -1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("reminder 9"), std::string::npos);
}

}  // namespace
