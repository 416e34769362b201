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
