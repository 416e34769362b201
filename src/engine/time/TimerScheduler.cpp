/*
 * Runs one-shot timers from an unsorted list, with Tick supplying both clocks and firing what is
 * due. Due times are absolute and start from the readings the last Tick stored, so a delay counts
 * from that Tick, not from the moment of the call. The free functions use the current engine's
 * scheduler.
 */
#include "engine/time/TimerScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/time/Clocks.h"

namespace engine {

TimerHandle TimerScheduler::Schedule(float seconds, std::function<void()> action, bool useRealTime) {
  // After a Tick at game time 10, a delay of 2 is due at 12; a negative delay counts as 0. Ids
  // start at 1.
  Timer t{++nextId_, (useRealTime ? realNow_ : gameNow_) + std::max(0.0f, seconds), useRealTime, std::move(action)};
  timers_.push_back(std::move(t));
  return nextId_;
}

bool TimerScheduler::Cancel(TimerHandle handle) {
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == handle; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  return true;
}

bool TimerScheduler::IsPending(TimerHandle handle) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == handle; });
}

void TimerScheduler::CancelAll() { timers_.clear(); }

void TimerScheduler::Tick(double gameTime, double realTime) {
  gameNow_ = gameTime;
  realNow_ = realTime;
  // Fire one at a time: an action may schedule or cancel other timers.
  while (true) {
    // The search starts afresh each round, since an action that changes timers_ invalidates
    // iterators. A timer it schedules with no delay is already due and fires in this same Tick.
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      double now = it->realTime ? realTime : gameTime;
      if (it->due > now) continue;
      if (best == timers_.end() || it->due < best->due || (it->due == best->due && it->id < best->id)) best = it;
    }
    if (best == timers_.end()) return;
    // Taken out and erased before the call, so the running action is not destroyed by changes to
    // timers_, and its own handle is no longer pending.
    auto action = std::move(best->action);
    timers_.erase(best);
    if (action) action();
  }
}

namespace {
TimerScheduler& Timers() {
  TimerScheduler* t = Clocks::Current().timers;
  assert(t && "no engine is running");
  return *t;
}
}  // namespace

TimerHandle ScheduleTimer(float seconds, std::function<void()> action, bool useRealTime) {
  return Timers().Schedule(seconds, std::move(action), useRealTime);
}
bool CancelTimer(TimerHandle handle) { return Timers().Cancel(handle); }

}  // namespace engine
