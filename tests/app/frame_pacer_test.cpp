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
