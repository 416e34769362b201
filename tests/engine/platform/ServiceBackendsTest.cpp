/*
 * Exercises the house advertisements, the desktop notifications and the file analytics.
 * Advertisement calls queue events that the tests drain with TakeEvents, which is also where a
 * showing that has run its time ends. Notifications live in a JSON file, so a second backend on
 * the same path shows what the first one saved. Most tests pass in their own clock, so that hours
 * go by without waiting.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LocalNotifications.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;
using Type = AdEvent::Type;
using namespace std::chrono;

namespace {

// Reduces events to their types, so that one comparison checks both which events came and their
// order.
std::vector<Type> Types(const std::vector<AdEvent>& events) {
  std::vector<Type> out;
  for (const AdEvent& e : events) out.push_back(e.type);
  return out;
}

std::vector<std::string> Texts(const DrawList& list) {
  std::vector<std::string> out;
  for (const auto& t : list.texts()) out.emplace_back(list.TextOf(t));
  return out;
}

TEST(HouseAds, ShownOverThePictureWithACountdownThenEarnedAndClosed) {
  double now = 0;
  HouseAdBackend house;
  // The clock reads "now" by reference, so each later assignment to it moves the advertisement's
  // time.
  house.clock = [&now] { return now; };
  house.Initialize({});
  const int inter = house.Create(AdFormat::Interstitial, "i");
  const int video = house.Create(AdFormat::Rewarded, "r");
  // A refused show is reported as an event too, queued in call order between Initialized and the
  // two Loaded events.
  house.Show(inter);  // not loaded yet
  house.Load(inter, {});
  house.Load(video, {});
  EXPECT_EQ(Types(house.TakeEvents()), (std::vector{Type::Initialized, Type::FailedToShow, Type::Loaded, Type::Loaded}));

  house.Show(video);
  EXPECT_FALSE(house.IsLoaded(video));  // one showing per load
  // The refusal does not use up this advertisement's load: it is shown further down without
  // loading again.
  house.Show(inter);                    // one at a time
  EXPECT_EQ(Types(house.TakeEvents()), (std::vector{Type::Opening, Type::FailedToShow}));
  // The reward is due 5 seconds after the show at 0, so 3.8 seconds remain and the countdown
  // rounds up to 4.
  now = 1.2;
  DrawList list;
  house.DrawScreen(list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"SKYREND", "Reward in 4"}));
  ASSERT_FALSE(list.quads().empty());
  EXPECT_EQ(list.quads()[0].dest, (Rect{0, 0, kReferenceWidth, kReferenceHeight}));  // the whole picture
  now = 4.9;
  EXPECT_TRUE(house.TakeEvents().empty());
  // Both events come from a single drain, with the reward ahead of the close.
  now = 5.0;
  EXPECT_EQ(Types(house.TakeEvents()), (std::vector{Type::RewardEarned, Type::Closed}));
  list.Clear();
  house.DrawScreen(list);
  EXPECT_EQ(list.size(), 0u);

  // An interstitial closes without a reward.
  house.Show(inter);
  // Shown while the clock stood at 5.0, so 3 seconds have passed.
  now = 8.0;
  EXPECT_EQ(Types(house.TakeEvents()), (std::vector{Type::Opening, Type::Closed}));
}

TEST(HouseAds, ADestroyedAdvertisementReportsNothingMore) {
  HouseAdBackend house;
  house.clock = [] { return 0.0; };
  const int ad = house.Create(AdFormat::Interstitial, "i");
  house.Load(ad, {});
  // Destroying also drops the Loaded event still waiting in the queue. Showing the id afterwards
  // queues nothing, not even FailedToShow.
  house.Destroy(ad);
  EXPECT_TRUE(house.TakeEvents().empty());
  house.Show(ad);
  EXPECT_TRUE(house.TakeEvents().empty());
  EXPECT_EQ(house.showing(), -1);
}

TEST(HouseAds, GameTimeStandsStillUnderTheAdvertisementWhenAsked) {
  Engine eng;
  HouseAdBackend house;
  house.Initialize({.pauseAppWhileShown = true});
  const int ad = house.Create(AdFormat::Interstitial, "i");
  house.Load(ad, {});
  eng.time().timeScale = 0.5f;
  house.Show(ad);
  EXPECT_EQ(eng.time().timeScale, 0);
  // The limit of 200 frames, 10 seconds in all, makes an advertisement that never closes fail the
  // test instead of hanging it. The countdown has to run although the time scale is 0.
  for (int i = 0; i < 200 && house.showing() >= 0; ++i) {
    eng.Frame(0.05f);
    house.TakeEvents();
  }
  EXPECT_EQ(house.showing(), -1);
  // The scale from before the show comes back, here 0.5 and not a plain 1.
  EXPECT_EQ(eng.time().timeScale, 0.5f);
  EXPECT_EQ(eng.time().time, 0);

  // A time scale the game set meanwhile is kept.
  house.Load(ad, {});
  house.Show(ad);
  // The show had set the scale to 0 and 0.5 was in force before it; closing must bring back
  // neither over the game's own 1.
  eng.time().timeScale = 1;
  eng.Frame(4);
  house.TakeEvents();
  EXPECT_EQ(house.showing(), -1);
  EXPECT_EQ(eng.time().timeScale, 1);
}

TEST(DesktopNotifications, KeptAcrossStartsDeliveredWhenDueAndTheLatestIsTheOneOpenedFrom) {
  testing_support::TempDir dir;
  const auto file = dir / "notifications.json";
  auto now = system_clock::from_time_t(1'700'000'000);
  auto clock = [&now] { return now; };
  int a = 0, b = 0, c = 0;
  {
    // The inner scope ends this service, so what the next one knows can only come from the file.
    DesktopNotificationBackend service(file, clock);
    service.RegisterChannel({.id = "ch", .name = "Channel"});
    a = service.Schedule({"A", "a", "s", "l", "ch", now + hours(1)});
    b = service.Schedule({"B", "b", "s", "l", "ch", now + hours(2)});
    c = service.Schedule({"C", "c", "s", "l", "ch", now + hours(5)});
    EXPECT_EQ(service.CheckStatus(a), NotificationStatus::Scheduled);
    EXPECT_FALSE(service.LastNotificationIntent());
  }
  // Three hours on, A (due after 1) and B (after 2) have fired while C (after 5) still waits, so B
  // is the latest delivered.
  now += hours(3);
  DesktopNotificationBackend service(file, clock);
  EXPECT_EQ(service.CheckStatus(a), NotificationStatus::Delivered);
  EXPECT_EQ(service.CheckStatus(c), NotificationStatus::Scheduled);
  EXPECT_EQ(service.CheckStatus(99), NotificationStatus::Unknown);
  auto intent = service.LastNotificationIntent();
  ASSERT_TRUE(intent);
  EXPECT_EQ(intent->id, b);
  EXPECT_EQ(intent->notification.title, "B");
  ASSERT_EQ(service.channels().size(), 1u);
  EXPECT_EQ(service.channels()[0].name, "Channel");

  service.Cancel(a);
  service.Cancel(b);
  const int d = service.Schedule({"D", "d", "s", "l", "ch", now + hours(1)});
  EXPECT_GT(d, c);  // ids are never given twice
  // Opened while the other service is still alive: cancelling and scheduling must reach the file
  // at once, not when the service is destroyed.
  DesktopNotificationBackend reopened(file, clock);
  ASSERT_EQ(reopened.entries().size(), 2u);
  EXPECT_EQ(reopened.entries()[0].id, c);
  EXPECT_EQ(reopened.entries()[1].id, d);
  EXPECT_FALSE(reopened.LastNotificationIntent());
}

TEST(DesktopNotifications, AnUnreadableFileIsMovedAsideAndNamed) {
  // Well-formed JSON whose second notification lacks fireTime. That one entry makes the whole file
  // refused, the valid first entry included.
  const std::string good = R"({"nextId": 2, "notifications": [)"
                           R"({"id": 0, "title": "A", "text": "", "smallIcon": "", "largeIcon": "", "channel": "", "fireTime": 5},)"
                           R"({"id": 1, "title": "B", "text": "", "smallIcon": "", "largeIcon": "", "channel": ""}], "channels": []})";
  struct Case {
    std::string text, place;
  } cases[] = {
      {"{not json", "notifications.json: "},
      {good, "notifications[1].fireTime: expected a whole number"},
      {R"({"nextId": 1, "notifications": {}, "channels": []})", "notifications: expected a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::TempDir dir;
    dir.Write("notifications.json", c.text);
    testing_support::LogCapture log;
    DesktopNotificationBackend service(dir / "notifications.json");
    EXPECT_TRUE(service.entries().empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(c.place), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("moved to"), std::string::npos);
    // The old file is kept aside, untouched.
    int aside = 0;
    // The name is matched by its beginning only, as the rest of it is not known here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0) {
        ++aside;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
      }
    EXPECT_EQ(aside, 1);
    // Numbering restarts at 0, even after the text with "nextId": 2, so nothing of the refused
    // file is carried over.
    EXPECT_EQ(service.Schedule({"N", "n", "", "", "", system_clock::now()}), 0);
  }
}

TEST(FileAnalytics, OneJsonLinePerEventAndOneErrorWhenItCannotWrite) {
  testing_support::TempDir dir;
  FileAnalyticsBackend file(dir / "data" / "analytics.jsonl", [] { return system_clock::from_time_t(0); });
  file.LogEvent("RATE_STAR_5", AnalyticsParams::object());
  file.LogEvent("UPGRADE_ENGINE", {{"level", 3}, {"airplane", "AIRPLANE_1"}});
  // Read while the backend is still open, so each event must have reached the file by the time
  // LogEvent returns.
  std::ifstream in(dir / "data" / "analytics.jsonl");
  // ordered_json keeps keys in the order written; plain json would sort them and put "airplane"
  // before "level" in the dump below.
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "RATE_STAR_5");
  EXPECT_EQ(lines[0]["time"], "1970-01-01T00:00:00Z");
  EXPECT_TRUE(lines[0]["params"].empty());
  EXPECT_EQ(lines[1]["params"].dump(), R"({"level":3,"airplane":"AIRPLANE_1"})");

  std::filesystem::create_directories(dir / "taken");  // a folder where the file should be
  FileAnalyticsBackend blocked(dir / "taken");
  testing_support::LogCapture log;
  blocked.LogEvent("A", AnalyticsParams::object());
  blocked.LogEvent("B", AnalyticsParams::object());
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace

namespace {
// On a full disk the buffered part of the file fails only when it is closed: the saved file must
// stay as it was, not become an empty one. A child process with a file size limit stands for it.
TEST(DesktopNotifications, AFullDiskLeavesTheSavedFileAsItWas) {
  testing_support::TempDir dir;
  const auto file = dir / "notifications.json";
  auto clock = [] { return system_clock::from_time_t(1'700'000'000); };
  {
    DesktopNotificationBackend service(file, clock);
    service.Schedule({"A", "a", "s", "l", "ch", clock() + hours(1)});
  }
  std::ifstream in(file);
  const std::string saved(std::istreambuf_iterator<char>(in), {});
  // The saved text must be well above the child's 64-byte limit, or rewriting it could succeed
  // there and the test would show nothing.
  ASSERT_GT(saved.size(), 100u);
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, the oversized write fails with an error
    // instead, and the backend's own handling of it runs.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    DesktopNotificationBackend service(file, clock);
    service.Schedule({"B", "b", "s", "l", "ch", clock() + hours(2)});
    // Leaves at once, so the child neither runs the rest of the test nor destroys the objects it
    // inherited from the parent.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::ifstream after(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), saved);
  // The failed attempt must not leave its temporary file behind either.
  EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json.tmp"));
}
}  // namespace
