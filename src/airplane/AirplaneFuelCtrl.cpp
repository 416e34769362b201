#include "airplane/AirplaneFuelCtrl.h"

namespace Quorvel {

float AirplaneFuelCtrl::ComputeMaxFuel(float bonus, float maxFuelValue, bool isHigerPlane, int mission) {
  float maxFuel = bonus + maxFuelValue;
  // In the first campaign an older airplane never carries a whole leg's fuel.
  if (!isHigerPlane && maxFuel >= 100 && mission < 22) return 70;
  if (maxFuel <= 0) return 28;
  return maxFuel;
}

}  // namespace Quorvel
