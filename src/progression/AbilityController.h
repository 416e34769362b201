#pragma once
// An airplane's ability values (speed, armour, attack, weight, fuel): its base values plus what
// its upgrade levels add. Also the fuel bonus of the fuel-amount upgrade.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AbilityController : public engine::Component {
 public:
  // Set at the start of the first frame.
  static engine::Ref<AbilityController> instance;

  void Start() override;
  void OnDestroy() override;

  float GetAbilityValue(int airplaneId, int abilityId) const;
  // 0 at fuel level 1 up to 1 at the highest level.
  float GetUpgradedFuelValue(int airplaneId) const;

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel
