#pragma once
// What the mission's fighting parts see of a flying airplane (MissionAirplane), over an
// AirplaneCtrl: its object, flight state, guns, camera, engine fire and upgrade levels.

#include <memory>

#include "mission/MissionContext.h"

namespace Quorvel {

class AirplaneCtrl;

std::unique_ptr<MissionAirplane> MakeMissionAirplane(AirplaneCtrl& airplane);

}  // namespace Quorvel
