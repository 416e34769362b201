#include "airplane/GroundCheckCtrl.h"

#include "engine/physics/Collider2D.h"

namespace Quorvel {

void GroundCheckCtrl::Awake() {
  isGrounded = false;
  _groundInside = 0;
}

bool GroundCheckCtrl::_IsGround(const engine::Collider2D& c) const {
  return (groundLayerMask & (1u << c.layer())) != 0;
}

void GroundCheckCtrl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_IsGround(other)) ++_groundInside;
  // The tutorial's apply-brake hint starts here once the tutorial exists.
}

void GroundCheckCtrl::OnTriggerStay2D(engine::Collider2D&) { isGrounded = _groundInside > 0; }

void GroundCheckCtrl::OnTriggerExit2D(engine::Collider2D& other) {
  if (_IsGround(other) && _groundInside > 0) --_groundInside;
  isGrounded = false;  // until the next report of what is still inside
}

}  // namespace Quorvel
