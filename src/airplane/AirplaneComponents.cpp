#include "airplane/AirplaneComponents.h"

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneEngineCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/AutopilotCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CameraController.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/GroundCheckCtrl.h"
#include "airplane/LandingIndicatorCtrl.h"
#include "airplane/PlayerShootBaseCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "engine/serial/Registry.h"

namespace Quorvel {

void RegisterAirplaneComponents() {
  // The types join the registry as their physics and presentation parts arrive.
}

}  // namespace Quorvel
