#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneCtrl;

// The airplane's damage model. Only what the flight reacts to lives here so far: the failure flags
// that stop thrust or weaken the stick. Hits on parts come with the weapons.
class AirplaneDamageCtrl : public engine::Component {
 public:
  engine::Event<> OnDamageAction;
  bool isLandingGearFailed = false, isPropellerFailed = false, isWingLeftFailed = false,
       isWingRightFailed = false, isElevatorLeftFailed = false, isEvevatorRightFailed = false,
       isGunFailed = false, isFuelTankFailed = false, isEngineFailed = false,
       isElevatorLinkageFailed = false, isPilotFailed = false;

  // Clears every flag for a fresh flight.
  void Init(AirplaneCtrl* player);

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  engine::Ref<AirplaneCtrl> _player;
};

}  // namespace Quorvel
