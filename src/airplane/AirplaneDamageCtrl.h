#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
// Complete for the field table of damageableParts.
#include "airplane/DamageablePartCtrl.h"

namespace Quorvel {

class AirplaneCtrl;
class DamageablePartCtrl;

// The airplane's damage model: one health per part id; a part at 0 is destroyed for the flight and
// raises the flag the flight model reacts to.
class AirplaneDamageCtrl : public engine::Component {
 public:
  std::vector<engine::Ref<DamageablePartCtrl>> damageableParts;
  engine::Event<> OnDamageAction;
  bool isLandingGearFailed = false, isPropellerFailed = false, isWingLeftFailed = false,
       isWingRightFailed = false, isElevatorLeftFailed = false, isEvevatorRightFailed = false,
       isGunFailed = false, isFuelTankFailed = false, isEngineFailed = false,
       isElevatorLinkageFailed = false, isPilotFailed = false;
  std::map<int, int> healths;
  // What the airplane last struck hard enough to end the flight ("a barn"), empty before.
  std::string crashedInto;

  // Fresh health for every part record from the airplane's upgrade levels; clears every flag.
  void Init(AirplaneCtrl* player);
  void OnDamagePart(DamageablePartCtrl& part, int hitPoints);
  void OnHitOther(DamageablePartCtrl& part);
  int GetHealth(int partId) const;
  void Update() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("damageableParts", &AirplaneDamageCtrl::damageableParts);
  }

 private:
  AirplaneCtrl* _player = nullptr;  // set by Init; the airplane owns this component
};

}  // namespace Quorvel
