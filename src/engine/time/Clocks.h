#pragma once

namespace engine {

struct TimeState;
class TimerScheduler;
class Random;

// The clocks of the running engine, set by the engine whenever it becomes the current one (all null
// without one). Time's free functions read them (Time::deltaTime, ScheduleTimer, Random::Global and Presentation), so
// time needs nothing of the engine that drives it.
struct Clocks {
  TimeState* time = nullptr;
  TimerScheduler* timers = nullptr;
  Random* random = nullptr;
  Random* presentationRandom = nullptr;

  static Clocks& Current();
};

}  // namespace engine
