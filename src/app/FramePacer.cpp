#include "app/FramePacer.h"

#include <thread>

namespace app {

namespace {
// Presents this much shorter than the period mean the driver does not wait for the display.
constexpr double kShortShare = 0.75;
constexpr int kShortFramesToDistrust = 30;
}  // namespace

FramePacer::Clock::time_point FramePacer::NextDeadline(int fps, Clock::time_point now) {
  const Clock::duration period = std::chrono::nanoseconds(1'000'000'000 / (fps > 0 ? fps : 60));
  // The first frame has no deadline to hold; a late one starts the count again from now.
  if (deadline_ == Clock::time_point{} || now > deadline_ + period) {
    deadline_ = now;
    return now;
  }
  deadline_ += period;
  return deadline_;
}

void FramePacer::Wait(int fps) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point deadline = NextDeadline(fps, now);
  if (deadline > now) std::this_thread::sleep_until(deadline);
}

void FramePacer::Restart() { deadline_ = {}; }

void FramePacer::EndFrame(int fps, bool vsyncedPresent) {
  const Clock::time_point now = Clock::now();
  const bool measured = lastEnd_ != Clock::time_point{};
  const double seconds = std::chrono::duration<double>(now - lastEnd_).count();
  if (vsyncedPresent && trustVsync_) {
    if (measured && seconds < kShortShare / (fps > 0 ? fps : 60) && ++shortFrames_ >= kShortFramesToDistrust)
      trustVsync_ = false;
    deadline_ = now;  // the display keeps the time
  }
  if (!vsyncedPresent || !trustVsync_) Wait(fps);
  lastEnd_ = Clock::now();
}

}  // namespace app
