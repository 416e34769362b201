#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneCtrl;

// The fuel gauge. Fuel measures distance: it lasts for _maxFuel percent of the current leg.
class AirplaneFuelCtrl : public engine::Component {
 public:
  bool hasFuel = true;

  void Init(AirplaneCtrl* parent, float maxFuelValue);
  void Burn();
  float GetCurrentFuelNormalisedValue() const;
  void SetMaxFuel() { _maxFuel = 110; }

  // _maxFuel for a mission: bonus (percent) + the mission's fuel, cut to 70 for an older airplane in
  // the first campaign, 28 when nothing is left.
  static float ComputeMaxFuel(float bonus, float maxFuelValue, bool isHigerPlane, int mission);

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  friend struct AirplaneFuelCtrlTestAccess;
  engine::Ref<AirplaneCtrl> _parent;
  float _currentFuelNormalised = 1;
  float _maxFuel = 100;
  // Versus: the ring has no end to measure from, so the fuel goes by the distance flown.
  float _flown = 0, _lastX = 0;
  bool _tracking = false;
};

}  // namespace Quorvel
