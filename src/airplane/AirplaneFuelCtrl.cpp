/*
 * Runs the fuel down by progress along the leg rather than by time or throttle. Init sets the
 * range in percent of a leg and fills the tank; Burn then works out the percentage flown and the
 * share left, and clears hasFuel when that share is gone.
 */
#include "airplane/AirplaneFuelCtrl.h"

#include "airplane/AirplaneCtrl.h"
#include "engine/core/Transform.h"
#include "foundation/Config.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/AbilityController.h"

namespace Quorvel {

// The result is above zero in every case, so Burn can divide by it. A bonus of 20 and a mission
// value of 85 make 105, which an older airplane has cut to 70 before mission 22.
float AirplaneFuelCtrl::ComputeMaxFuel(float bonus, float maxFuelValue, bool isHigerPlane, int mission) {
  float maxFuel = bonus + maxFuelValue;
  // In the first campaign an older airplane never carries a whole leg's fuel.
  if (!isHigerPlane && maxFuel >= 100 && mission < 22) return 70;
  if (maxFuel <= 0) return 28;
  return maxFuel;
}

void AirplaneFuelCtrl::Init(AirplaneCtrl* parent, float maxFuelValue) {
  _parent = parent;
  float bonus = 0;
  if (AbilityController::instance && parent)
    bonus = AbilityController::instance->GetUpgradedFuelValue(static_cast<int>(parent->itemId)) * 100;
  SceneController* sc = parent ? parent->Mission() : nullptr;
  const int mission = sc ? sc->currentMission : 0;
  _maxFuel = ComputeMaxFuel(bonus, maxFuelValue, parent ? parent->isHigerPlane : true, mission);
  _currentFuelNormalised = 1;
  hasFuel = true;
  _flown = 0;
  _tracking = false;
}

void AirplaneFuelCtrl::Burn() {
  if (!hasFuel) return;
  SceneController* sc = _parent ? _parent->Mission() : nullptr;
  float pct = 0;
  if (const VersusMatch* versus = sc && _parent ? sc->versus() : nullptr) {
    const float x = _parent->transform()->position().x;
    // The first call after Init only records the position, as there is no earlier one to measure
    // from.
    float dx = _tracking ? x - _lastX : 0;
    _lastX = x;
    _tracking = true;
    // With a period of 1000, going from 990 to 10 gives -980, corrected to 20. A smaller step back
    // is neither counted nor refunded.
    if (dx < -versus->period() / 2) dx += versus->period();  // once round the ring
    if (dx > 0) _flown += dx;
    const float leg = versus->Ahead(versus->RunwayX(0), versus->RunwayX(1));
    pct = leg > 0 ? _flown / leg * 100 : 0;
  } else if (sc && sc->stage && _parent) {
    pct = sc->stage->GetCurrentMissionPercentage(_parent->transform()->position().x);
  }
  _currentFuelNormalised = 1 - pct / _maxFuel;
  if (_currentFuelNormalised <= 0 && __Config::env != Data::ENVIRONMENT::VIDEO_RECORDING) {
    // Burn returns at once from now on, so the message is shown once.
    hasFuel = false;
    if (MissionContext* context = _parent ? _parent->missionContext() : nullptr)
      context->ShowInstantMessage("OUT OF FUEL", 3);
  }
}

float AirplaneFuelCtrl::GetCurrentFuelNormalisedValue() const {
  return _parent && _parent->Mission() ? _currentFuelNormalised : 1.0f;
}

}  // namespace Quorvel
