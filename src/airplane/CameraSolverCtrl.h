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
// front one lower when the nose is down. A third point, when the template and the group have one,
// lies on the ground below the airplane (at most groundFrameHeight below it), so that the ground and
// what stands on it stay in view at the heights a leg is flown; the rig zooms out to frame it.
class CameraSolverCtrl : public engine::Component {
 public:
  engine::Ref<engine::Transform> ClampPointLeft;
  engine::Ref<engine::Transform> ClampPointRight;
  float posOffsetX = 0;
  float minRangeRadius = 10;
  float maxRangeRadius = 15;
  engine::Ref<engine::Transform> GroundPoint;
  float groundFrameHeight = 0;  // 0: the ground is not framed
  float groundPointWeight = 1;
  // Kept in view round the ground point: the ground stays clear of the controls along the bottom.
  float groundMargin = 2;

  // The mission hands it the camera's target group when it places the airplane.
  void Follow(engine::GameObject* cameraTargetGroup);
  void FixedUpdate() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("ClampPointLeft", &CameraSolverCtrl::ClampPointLeft)
        .Add("ClampPointRight", &CameraSolverCtrl::ClampPointRight)
        .Add("posOffsetX", &CameraSolverCtrl::posOffsetX)
        .Add("minRangeRadius", &CameraSolverCtrl::minRangeRadius)
        .Add("maxRangeRadius", &CameraSolverCtrl::maxRangeRadius)
        .Add("GroundPoint", &CameraSolverCtrl::GroundPoint)
        .Add("groundFrameHeight", &CameraSolverCtrl::groundFrameHeight)
        .Add("groundPointWeight", &CameraSolverCtrl::groundPointWeight)
        .Add("groundMargin", &CameraSolverCtrl::groundMargin);
  }

 private:
  friend struct CameraSolverCtrlTestAccess;
  engine::Ref<AirplaneCtrl> _player;
  float _lerpedPitch = 0;
};

}  // namespace Quorvel
