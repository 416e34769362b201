#pragma once
// The ghost: while a mission is flown, the best earlier flight of it (the fastest victory, else the
// flight with the most kills, from the replay shelf) is drawn as a translucent airplane along the
// track its recording keeps. It is a picture only: no body, no collider, nothing the mission sees.
// The store's "ghosts" value 0 (GHOSTS on the replays window) turns ghosts off.
//
// A kept flight's "about" line carries its track: the player airplane every fifth of a second,
//   "track": [[milliseconds since the take-off, x cm, y cm, tenths of a degree], ...],
//   "picture": "sprites/airplane_1.json#airplane_1"
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/serial/JsonText.h"

namespace engine {
class GameObject;
}

namespace app {

struct TrackPoint {
  double t = 0;
  float x = 0, y = 0, degrees = 0;
};

// Where the track stands at `t` (between two points, in a straight line; the ends hold).
TrackPoint TrackAt(const std::vector<TrackPoint>& track, double t);
engine::Json TrackJson(const std::vector<TrackPoint>& track);
bool TrackFromJson(const engine::Json& json, std::vector<TrackPoint>& out);

class GhostFlight {
 public:
  // Looks for the best earlier flight of the mission; nothing is drawn when there is none.
  GhostFlight(int mission, double startTime);
  ~GhostFlight();
  GhostFlight(const GhostFlight&) = delete;
  GhostFlight& operator=(const GhostFlight&) = delete;

  // Once a frame: the ghost goes where its flight was at this time since the take-off.
  void Tick(double gameTime);
  bool shown() const { return static_cast<bool>(object_); }

 private:
  std::vector<TrackPoint> track_;
  double startTime_ = 0;
  long lastLogged_ = -1;
  engine::Ref<engine::GameObject> object_;
};

}  // namespace app
