#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A driver that reports vsync but returns from every present at once: the pacer takes over.
TEST(FramePacer, HoldsTheRateWhenAReportedVsyncDoesNotWait) {
  app::FramePacer pacer;
  for (int i = 0; i < 40 && pacer.trustsVsync(); ++i) pacer.EndFrame(60, true);
  EXPECT_FALSE(pacer.trustsVsync());
}

// Presents that take the display's period keep the pacer out of the way.
TEST(FramePacer, LeavesAWaitingVsyncToHoldTheRate) {
  app::FramePacer pacer;
  for (int i = 0; i < 35; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(17));  // the present waited for the display
    pacer.EndFrame(60, true);
  }
  EXPECT_TRUE(pacer.trustsVsync());
}

// A wait made before the present is the frame's only one: EndFrame after it returns at once, and
// a frame whose present did not come (a kept picture) still waits at its end.
TEST(FramePacer, AWaitBeforeThePresentIsTheFramesOnlyWait) {
  using namespace std::chrono;
  using Clock = app::FramePacer::Clock;
  app::FramePacer pacer;
  pacer.EndFrame(60, false);  // the first frame sets the count
  const Clock::time_point start = Clock::now();
  pacer.BeforePresent(60, false);
  const Clock::time_point presented = Clock::now();
  pacer.EndFrame(60, false);
  const Clock::time_point ended = Clock::now();
  EXPECT_GE(presented - start, milliseconds(10));
  EXPECT_LT(ended - presented, milliseconds(10));
  pacer.EndFrame(60, false);
  EXPECT_GE(Clock::now() - ended, milliseconds(10));
}

// A trusted vsynced present waits for the display itself: no wait before it.
TEST(FramePacer, AWaitingVsyncGetsNoWaitBeforeThePresent) {
  using namespace std::chrono;
  app::FramePacer pacer;
  pacer.EndFrame(60, true);
  const auto start = app::FramePacer::Clock::now();
  pacer.BeforePresent(60, true);
  EXPECT_LT(app::FramePacer::Clock::now() - start, milliseconds(10));
}

}  // namespace

namespace {

// On time, each frame ends one period after the last deadline; a frame that ran more than a period
// late (a loading step) ends at once and the count starts again from it.
TEST(FramePacer, ALateFrameEndsAtOnceAndTheCountStartsAgain) {
  using namespace std::chrono;
  using T = app::FramePacer::Clock::time_point;
  app::FramePacer pacer;
  const T t0 = T{} + seconds(100);
  const auto period = nanoseconds(1'000'000'000 / 60);
  EXPECT_EQ(pacer.NextDeadline(60, t0), t0);                                      // the first frame
  EXPECT_EQ(pacer.NextDeadline(60, t0 + milliseconds(5)), t0 + period);           // 5 ms of work: waits
  EXPECT_EQ(pacer.NextDeadline(60, t0 + period + milliseconds(16)), t0 + 2 * period);  // just in time
  const T late = t0 + 2 * period + milliseconds(30);                              // 30 ms of loading
  EXPECT_EQ(pacer.NextDeadline(60, late), late);
  EXPECT_EQ(pacer.NextDeadline(60, late + milliseconds(2)), late + period);
}

}  // namespace
