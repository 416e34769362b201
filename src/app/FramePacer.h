#pragma once
// Holds a frame rate over whole frames: each frame ends on a deadline one period after the last one,
// so the time spent anywhere in the frame counts. The wait sleeps: a sleep that overshoots (by tens of
// microseconds, more on a loaded machine) delays that frame, not the ones after it, whose deadlines
// keep their places.
//
// A vsynced present at the asked rate holds it by itself, and then the pacer only watches: a driver
// may report vsync and not wait (a virtual display), and once frames that presented come in
// clearly shorter than the period, the pacer holds the rate itself from then on.
#include <chrono>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits until one period (1 / fps seconds) after the previous frame's deadline. A frame that ran
  // later than a whole period ends at once and starts the count again: it neither waits a period
  // more nor hurries the next ones.
  void Wait(int fps);
  // The deadline Wait holds for a frame ending at `now` (now itself when it ends at once).
  Clock::time_point NextDeadline(int fps, Clock::time_point now);

  // Ends a frame: waits unless a present that waits for the display (presented with vsync at fps
  // per second) already held it.
  void EndFrame(int fps, bool vsyncedPresent);
  bool trustsVsync() const { return trustVsync_; }
  // After a pause of the loop's own (a still picture waiting for input): the next frame has no
  // deadline to hold and the count starts again from its end.
  void Restart();

 private:
  Clock::time_point deadline_{};
  Clock::time_point lastEnd_{};
  bool trustVsync_ = true;
  int shortFrames_ = 0;
};

}  // namespace app
