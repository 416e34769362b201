#include "app/FramePacer.h"

#include <thread>

namespace app {

void FramePacer::Wait(int fps) {
  using Clock = std::chrono::steady_clock;
  const Clock::duration period = std::chrono::nanoseconds(1'000'000'000 / (fps > 0 ? fps : 60));
  const Clock::time_point now = Clock::now();
  if (deadline_ == Clock::time_point{} || now > deadline_ + period) deadline_ = now;
  deadline_ += period;
  const Clock::time_point wake = deadline_ - std::chrono::microseconds(500);
  if (wake > now) std::this_thread::sleep_until(wake);
  while (Clock::now() < deadline_) std::this_thread::yield();
}

}  // namespace app
