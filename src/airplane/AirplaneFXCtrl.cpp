#include "airplane/AirplaneFXCtrl.h"

namespace Quorvel {

void AirplaneFXCtrl::Init() {
  ClearAllFX();
  _fxInstances.clear();
}

void AirplaneFXCtrl::ShowEngineFire() {
  // "FXSmokeFire" at EngineFirePos, attached to the airplane, once the effects controller exists.
}

void AirplaneFXCtrl::ShowRocketFire() {
  // "FXRocketFire" at RocketFirePos, attached to the airplane, once the effects controller exists.
}

void AirplaneFXCtrl::ClearAllFX() { _fxInstances.clear(); }

}  // namespace Quorvel
