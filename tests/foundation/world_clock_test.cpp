/*
 * Checks a clock that fetches the world time over HTTP and then advances it by the device clock.
 * Parsing is tested directly; the other tests run real requests against a server on the loopback
 * address, which has its own thread. They step frames until the answer arrives or a frame limit is
 * reached, then stop the server and join its thread before checking results. The service address,
 * the environment variable and the device clock are shared by the whole process, so the fixture
 * puts them back after each test.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "../engine/EngineFixture.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/WorldClock.h"

using namespace engine;
using namespace Quorvel;
using namespace std::chrono;

TEST(WorldClockParse, FixedPositionsToTheMinuteAndMalformedBodies) {
  std::string text;
  auto t = WorldClock::ParseAnswer(R"({"currentDateTime": "2021-03-04T05:06:07"})", text);
  ASSERT_TRUE(t);
  // The seconds are dropped from the time, 05:06:07 giving 05:06, while the text keeps the answer
  // as it was sent.
  EXPECT_EQ(*t, sys_days(year(2021) / 3 / 4) + hours(5) + minutes(6));
  EXPECT_EQ(text, "2021-03-04T05:06:07");
  // Covers an empty body, text that isn't JSON, a missing key, a value cut short, a letter among
  // the digits, a number in place of a string, month 13 and an array at the top level.
  for (const char* bad : {"", "not json", R"({"other": 1})", R"({"currentDateTime": "2021-03"})",
                          R"({"currentDateTime": "20x1-03-04T05:06Z"})", R"({"currentDateTime": 17})",
                          R"({"currentDateTime": "2021-13-04T05:06Z"})", "[1, 2]"})
    EXPECT_FALSE(WorldClock::ParseAnswer(bad, text)) << bad;
}

namespace {
// The address is zeroed, so its port is 0 and the system picks a free one, which getsockname reads
// back. The socket is closed again, leaving the port without a listener.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port comes back in network byte order.
  return ntohs(addr.sin_port);
}
}  // namespace

class WorldClockTest : public enginetest::EngineTest {
 protected:
  void TearDown() override {
    __Config::worldClockUrl.clear();
    ::unsetenv("SKYREND_WORLD_CLOCK_URL");
    // A test may have installed a lambda that refers to its own local variable, which no longer
    // exists at this point.
    WorldClock::deviceClock = [] { return floor<seconds>(system_clock::now()); };
    EngineTest::TearDown();
  }
};

TEST_F(WorldClockTest, NoAddressNoRequest) {
  auto* clock = GameObject::Create("Clock")->AddComponent<WorldClock>();
  Frames(10);
  EXPECT_EQ(clock->attempts, 0);
  // Until an answer has come, the clock reports the smallest DateTime.
  EXPECT_EQ(clock->GetWorldTime(), DateTime::min());
}

TEST_F(WorldClockTest, RetriesNetworkFailureAndMalformedBodyUntilAnAnswer) {
  int port = FreePort();  // nobody listens there until the server comes up
  httplib::Server server;
  // Written on the server's thread and read on the test's.
  std::atomic<int> served{0};
  server.Get(WorldClock::kPath, [&](const httplib::Request&, httplib::Response& res) {
    // The first answer is broken; the next is good.
    res.set_content(served++ == 0 ? "<html>busy</html>" : R"({"currentDateTime": "2021-03-04T05:06:07Z"})",
                    "application/json");
  });
  __Config::worldClockUrl = "http://127.0.0.1:" + std::to_string(port);
  DateTime device = sys_days(year(2030) / 1 / 1);
  WorldClock::deviceClock = [&] { return device; };

  std::thread listener;  // the server comes up only after the first attempt failed
  auto* clock = GameObject::Create("Clock")->AddComponent<WorldClock>();
  // Bounds the wait, so a clock that never gets its answer ends in a failed assertion below and
  // not in a hang.
  for (int i = 0; i < 4000 && !clock->timeFetched; ++i) {
    Frames(1);
    if (Time::time() > 2.0 && !listener.joinable()) {  // the first attempt, at 0 s, was refused
      ASSERT_TRUE(server.bind_to_port("127.0.0.1", port));
      listener = std::thread([&] { server.listen_after_bind(); });
      while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
    }
    // Frames advance game time at once, but the request needs real time; the pause gives the
    // network threads a chance to run.
    std::this_thread::sleep_for(microseconds(200));
  }
  server.stop();
  if (listener.joinable()) listener.join();

  ASSERT_TRUE(clock->timeFetched);
  EXPECT_EQ(clock->attempts, 3);  // refused, malformed, good
  // One fewer than the attempts, because the refused one never reached the server.
  EXPECT_EQ(served.load(), 2);
  bool malformedLogged = false;
  for (auto& e : errors) malformedLogged |= e.find("no well-formed") != std::string::npos;
  EXPECT_TRUE(malformedLogged);
  EXPECT_EQ(clock->timeStamp, sys_days(year(2021) / 3 / 4) + hours(5) + minutes(6));
  // The device says 2030 and the service 2021; only the hour that passes on the device is added to
  // the fetched time.
  device += hours(1);  // one hour later on the device, whatever its date says
  EXPECT_EQ(clock->GetWorldTime(), clock->timeStamp + hours(1));
}

TEST_F(WorldClockTest, TheEnvironmentNamesTheServiceOverTheBuildSetting) {
  int port = FreePort();
  httplib::Server server;
  server.Get(WorldClock::kPath, [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"currentDateTime": "2024-05-06T07:08:09Z"})", "application/json");
  });
  ASSERT_TRUE(server.bind_to_port("127.0.0.1", port));
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));

  __Config::worldClockUrl = "http://127.0.0.1:1";  // the build's: nobody there
  ::setenv("SKYREND_WORLD_CLOCK_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
  auto* clock = GameObject::Create("Clock")->AddComponent<WorldClock>();
  for (int i = 0; i < 2000 && !clock->timeFetched; ++i) {
    Frames(1);
    std::this_thread::sleep_for(microseconds(200));
  }
  server.stop();
  listener.join();
  ASSERT_TRUE(clock->timeFetched);
  // A single attempt shows that the build's address wasn't tried first.
  EXPECT_EQ(clock->attempts, 1);
  EXPECT_EQ(clock->timeStamp, sys_days(year(2024) / 5 / 6) + hours(7) + minutes(8));

  // Set but empty: no service, whatever the build says.
  ::setenv("SKYREND_WORLD_CLOCK_URL", "", 1);
  auto* quiet = GameObject::Create("Quiet")->AddComponent<WorldClock>();
  Frames(10);
  // The build's address is still set here, so 0 attempts shows that the empty variable overrides
  // it.
  EXPECT_EQ(quiet->attempts, 0);
}

namespace {
// An error status and an oversized answer are failures even with the time inside; each is asked
// again until a proper answer comes.
TEST_F(WorldClockTest, AnErrorStatusOrAnOversizedAnswerIsAskedAgain) {
  httplib::Server server;
  std::atomic<int> served{0};
  const std::string good = R"({"currentDateTime": "2021-03-04T05:06:07Z"})";
  server.Get(WorldClock::kPath, [&](const httplib::Request&, httplib::Response& res) {
    // Request 0 gets the good body with status 503, request 1 the good body followed by
    // kMaxAnswerBytes spaces and so over the limit, and request 2 the plain good body.
    const int n = served++;
    if (n == 0) res.status = 503;
    res.set_content(n == 1 ? good + std::string(WorldClock::kMaxAnswerBytes, ' ') : good, "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(milliseconds(1));
  __Config::worldClockUrl = "http://127.0.0.1:" + std::to_string(port);

  auto* clock = GameObject::Create("Clock")->AddComponent<WorldClock>();
  for (int i = 0; i < 4000 && !clock->timeFetched; ++i) {
    Frames(1);
    std::this_thread::sleep_for(microseconds(200));
  }
  server.stop();
  listener.join();
  ASSERT_TRUE(clock->timeFetched);
  EXPECT_EQ(clock->attempts, 3);
  // Unlike a refused connection, both bad answers came from the server, so attempts and served
  // requests agree.
  EXPECT_EQ(served.load(), 3);
}
}  // namespace
