#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

namespace Quorvel {

// A component that acts on its object's rigid body once per physics step.
class BaseRigidBodyCtrl : public engine::Component {
 public:
  // First activation: looks up the body of this object.
  void Awake() override;
  virtual void HandlePhysics() {}
  void FixedUpdate() override;

 protected:
  engine::Ref<engine::Rigidbody2D> _rb;
};

}  // namespace Quorvel
