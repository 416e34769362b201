#pragma once
// Starts one mission straight away (skipping the menus) once the main scene is up, optionally with
// the test pilot at the controls, and reports how it ended. The result window pays the rewards and
// continues the flight after a fuel-station stop; in a scene without that window (bare test scenes)
// the run does both itself. Used by `skyrend --mission N`, the end-to-end tests and the benchmarks.

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/TimerScheduler.h"
#include "mission/SeatPlan.h"

namespace Quorvel {

class SceneController;

class MissionRun {
 public:
  struct Result {
    bool victory = false;
    int mission = 0;
    float distanceKm = 0;
    int kills = 0;
    int coins = 0;
    double seconds = 0;  // game time from the load to the end
    int refuels = 0;
    // Two players: the mode ("coop", "versus"), empty for one.
    std::string mode;
    // Versus: the downs each seat scored.
    std::array<int, 2> score{0, 0};
  };

  // The next campaign mission ("wins" + 1), read when the run begins.
  static constexpr int kNextMission = 0;

  // `players` airplanes from the one runway (2 with a mode: "coop"; "versus" flies the arena), a
  // test pilot in every seat with `autopilot` (the normal strength in versus).
  MissionRun(int mission, bool autopilot, int players = 1, std::string mode = {});
  // The seats as planned: the mission places a computer seat's airplane with the test pilot (co-op,
  // one player) or the dogfighter at its strength (versus, which flies the arena whatever `mission`
  // says).
  MissionRun(int mission, SeatPlan plan);
  ~MissionRun();
  MissionRun(const MissionRun&) = delete;
  MissionRun& operator=(const MissionRun&) = delete;

  // Once a frame, after the engine's frame, with the main scene's mission controller (nullptr
  // while there is none).
  void Tick(SceneController* controller);

  bool started() const { return _started; }
  bool finished() const { return _finished; }
  // Set when the mission cannot start (nothing to fly); the run is then finished.
  const std::string& error() const { return _error; }
  const Result& result() const { return _result; }
  // "result: VICTORY mission=1 distance=1.5 kills=0 coins=60 seconds=48.3"
  static std::string ResultLine(const Result& result);

 private:
  void Begin();
  void OnResult(bool victory);

  int _mission;
  SeatPlan _plan;
  bool _started = false, _finished = false, _ended = false;
  // A fuel-station stop that the result window continues; the new airplane gets the pilot.
  bool _awaitingContinuation = false;
  double _startTime = 0, _endTime = 0;
  engine::Ref<SceneController> _controller;
  int _listener = 0;
  engine::TimerHandle _refuelTimer = 0;
  std::string _error;
  Result _result;
};

}  // namespace Quorvel
