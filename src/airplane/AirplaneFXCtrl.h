/*
 * Declares the component that starts fire effects at two markers and keeps them in one list; Init
 * and OnDestroy both clear that list, so recorded effects neither carry over into a new flight nor
 * stay behind with the component gone.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class Transform;
}

namespace Quorvel {

class FXItemCtrl;

// Engine fire and rocket fire attached to the airplane.
class AirplaneFXCtrl : public engine::Component {
 public:
  engine::Ref<engine::Transform> EngineFirePos;
  engine::Ref<engine::Transform> RocketFirePos;

  void Init();
  void ShowEngineFire();
  void ShowRocketFire();
  void ClearAllFX();
  void OnDestroy() override { ClearAllFX(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("EngineFirePos", &AirplaneFXCtrl::EngineFirePos).Add("RocketFirePos", &AirplaneFXCtrl::RocketFirePos);
  }

 private:
  std::vector<engine::Ref<FXItemCtrl>> _fxInstances;
};

}  // namespace Quorvel
