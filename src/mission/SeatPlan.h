#pragma once
// Who sits in each seat of a match: the menus' seat screen and the command line fill it, the
// mission run places one airplane per seat from it. One seat is the campaign as it always was.

#include <vector>

namespace Quorvel {

enum class PlayMode { Solo, Coop, Versus };

// A human at a device, or the computer at one of three strengths.
enum class SeatPilot { Human, Easy, Normal, Hard };

struct Seat {
  SeatPilot pilot = SeatPilot::Human;
  // The airplane the seat flies; -1 is the hangar's selected one.
  int airplaneId = -1;
  // A human's device: -1 is the seat's own keyboard set, else the index of the pad that took it.
  int pad = -1;
};

struct SeatPlan {
  PlayMode mode = PlayMode::Solo;
  std::vector<Seat> seats{Seat{}};
};

}  // namespace Quorvel
