#pragma once
// Holds a frame rate over whole frames: each frame ends on a deadline one period after the last one,
// so the time spent anywhere in the frame counts. Most of the wait sleeps; the last half millisecond,
// where a sleep could overshoot, yields until the deadline.
#include <chrono>

namespace app {

class FramePacer {
 public:
  // Waits until one period (1 / fps seconds) after the previous frame's deadline. A frame that ran
  // later than a whole period starts the count again instead of hurrying the next ones.
  void Wait(int fps);

 private:
  std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace app
