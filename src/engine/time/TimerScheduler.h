#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using TimerHandle = uint64_t;

// One-shot timers on game time (stand still at time scale 0) or real time, with cancellable handles.
class TimerScheduler {
 public:
  TimerHandle Schedule(float seconds, std::function<void()> action, bool useRealTime = false);
  bool Cancel(TimerHandle handle);
  bool IsPending(TimerHandle handle) const;
  void CancelAll();
  // Fires due timers in order of due time, then of scheduling.
  void Tick(double gameTime, double realTime);
  size_t count() const { return timers_.size(); }

 private:
  struct Timer {
    TimerHandle id;
    double due;
    bool realTime;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  TimerHandle nextId_ = 0;
  double gameNow_ = 0, realNow_ = 0;
};

// Free helper on the current engine.
TimerHandle ScheduleTimer(float seconds, std::function<void()> action, bool useRealTime = false);
bool CancelTimer(TimerHandle handle);

}  // namespace engine
