#pragma once
// Keeps every flight of a run on the replay shelf (foundation/ReplayShelf.h). The whole run is
// recorded from its start (that is what makes a flight replayable: the replay plays the run up to
// the flight at headless speed); when a flight ends with its result, the recording so far is saved
// as a whole recording of its own, with an "about" line saying which flight it holds:
//   {"about": {"flight": {"mission": 2, "victory": true, "seconds": 56.6, "kills": 1, "start": 912, "date": "...",
//              "track": [...], "picture": "...", "layer": "...", "order": 100}}}
// (the track as app/GhostFlight.h has it). While a flight is under way the ghost of the mission's
// best earlier flight flies with it.
#include <memory>
#include <string>
#include <vector>

#include "app/GhostFlight.h"
#include "engine/core/Event.h"
#include "engine/input/Replay.h"

namespace Quorvel {
class SceneController;
}

namespace app {

// Whether the run keeps its flights shows on screen (the result window's WATCH REPLAY), so it is a
// setting that changes the simulation: a replay shows what its run showed.
void RegisterKeepingSetting();

class FlightLog {
 public:
  explicit FlightLog(engine::InputRecorder& recorder);
  ~FlightLog();
  FlightLog(const FlightLog&) = delete;
  FlightLog& operator=(const FlightLog&) = delete;

  // Once a frame, after the engine's frame.
  void Tick();
  int saved() const { return saved_; }

 private:
  void OnResult(bool victory);
  void Follow(Quorvel::SceneController& sc);

  engine::InputRecorder& recorder_;
  Quorvel::SceneController* watched_ = nullptr;
  int listener_ = 0;
  bool flying_ = false;   // a flight is under way (until its result)
  bool started_ = false;  // the mission controller's missionStarted at the last tick
  // A fuel-station stop: the same flight goes on with a new airplane.
  bool continuing_ = false;
  long startFrame_ = 0;
  double startTime_ = 0;
  int saved_ = 0;
  // The flight's track and its airplane's picture, kept with it for the ghosts of later flights.
  std::vector<TrackPoint> track_;
  std::string picture_, layer_;
  int order_ = 0;
  std::unique_ptr<GhostFlight> ghost_;
};

}  // namespace app
