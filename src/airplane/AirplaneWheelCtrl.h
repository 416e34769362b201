#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace engine {
class Transform;
}

namespace Quorvel {

class AirplaneCtrl;

// A physical wheel with its picture; sets how hard the wheel joints hold.
class AirplaneWheelCtrl : public engine::Component {
 public:
  engine::Ref<engine::Transform> GraphicTransform;

  void Awake() override;
  void FixedUpdate() override;
  void Init(AirplaneCtrl* player);
  void SetMaximumWheelBreakForce();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("GraphicTransform", &AirplaneWheelCtrl::GraphicTransform);
  }

 private:
  engine::Ref<AirplaneCtrl> _player;
  float _brakeForce = 10;
  engine::Vec3 _initialGraphicOffset{};
  // A hard landing rumbles the pad: how fast the airplane was sinking the step before it touched.
  bool _wasGrounded = true;
  float _sinkSpeed = 0;
};

}  // namespace Quorvel
