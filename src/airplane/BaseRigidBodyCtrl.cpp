/*
 * Looks up the rigid body once at Awake and passes each physics step to HandlePhysics only while
 * that body exists, so overrides run with _rb set.
 */
#include "airplane/BaseRigidBodyCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quorvel {

void BaseRigidBodyCtrl::Awake() { _rb = GetComponent<engine::Rigidbody2D>(); }

void BaseRigidBodyCtrl::FixedUpdate() {
  if (_rb) HandlePhysics();
}

}  // namespace Quorvel
