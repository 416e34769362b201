#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Quorvel {

class AirplaneCtrl;

// Feeds the camera's target group two framing points around the airplane: wider apart at speed, the
// front one lower when the nose is down.
class CameraSolverCtrl : public engine::Component {
 public:
  engine::Ref<engine::Transform> ClampPointLeft;
  engine::Ref<engine::Transform> ClampPointRight;
  float posOffsetX = 0;
  float minRangeRadius = 10;
  float maxRangeRadius = 15;

  // The mission hands it the camera's target group when it places the airplane.
  void Follow(engine::GameObject* cameraTargetGroup);
  void FixedUpdate() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("ClampPointLeft", &CameraSolverCtrl::ClampPointLeft)
        .Add("ClampPointRight", &CameraSolverCtrl::ClampPointRight)
        .Add("posOffsetX", &CameraSolverCtrl::posOffsetX)
        .Add("minRangeRadius", &CameraSolverCtrl::minRangeRadius)
        .Add("maxRangeRadius", &CameraSolverCtrl::maxRangeRadius);
  }

 private:
  friend struct CameraSolverCtrlTestAccess;
  engine::Ref<AirplaneCtrl> _player;
  float _lerpedPitch = 0;
};

}  // namespace Quorvel
