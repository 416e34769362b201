#include "airplane/GroundCheckCtrl.h"

#include "engine/physics/Collider2D.h"

namespace Quorvel {

void GroundCheckCtrl::Awake() { isGrounded = false; }

void GroundCheckCtrl::OnTriggerEnter2D(engine::Collider2D&) {
  // The tutorial's apply-brake hint starts here once the tutorial exists.
}

void GroundCheckCtrl::OnTriggerStay2D(engine::Collider2D& other) {
  // With several colliders inside, the last report of the step wins.
  isGrounded = (groundLayerMask & (1u << other.layer())) != 0;
}

void GroundCheckCtrl::OnTriggerExit2D(engine::Collider2D&) { isGrounded = false; }

}  // namespace Quorvel
