#include "airplane/AirplaneDamageCtrl.h"

#include "airplane/AirplaneCtrl.h"

namespace Quorvel {

void AirplaneDamageCtrl::Init(AirplaneCtrl* player) {
  _player = player;
  isLandingGearFailed = isPropellerFailed = isWingLeftFailed = isWingRightFailed = false;
  isElevatorLeftFailed = isEvevatorRightFailed = isGunFailed = isFuelTankFailed = false;
  isEngineFailed = isElevatorLinkageFailed = isPilotFailed = false;
}

}  // namespace Quorvel
