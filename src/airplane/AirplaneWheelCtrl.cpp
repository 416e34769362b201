/*
 * Keeps the wheel's picture in place, sets the strength of the airplane's wheel joints and rumbles
 * on a hard touchdown. Awake stores the picture's offset, Init supplies the airplane, and
 * FixedUpdate does nothing until both the airplane and the picture are there.
 */
#include "airplane/AirplaneWheelCtrl.h"

#include <algorithm>

#include "airplane/AirplaneCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "foundation/Accessibility.h"
#include "mission/SceneController.h"

namespace Quorvel {

void AirplaneWheelCtrl::Awake() {
  if (GraphicTransform) _initialGraphicOffset = GraphicTransform->position() - transform()->position();
}

void AirplaneWheelCtrl::Init(AirplaneCtrl* player) {
  _player = player;
  if (!player) return;
  _brakeForce = player->tyreBrakeForce;
  // Each lost attempt in a row makes the wheels sturdier.
  const int defeats = player->Mission() ? player->Mission()->GetDefeatCount() : 0;
  // A tyre force of 5000 after two defeats gives 25000 on every wheel joint of the airplane.
  for (auto* joint : player->gameObject()->GetComponents<engine::WheelJoint2D>())
    joint->set_breakForce(_brakeForce + static_cast<float>(defeats) * 10000.0f);
}

void AirplaneWheelCtrl::FixedUpdate() {
  AirplaneCtrl* player = _player.get();
  if (!player || player->isFailed || !GraphicTransform) return;
  // The offset is added in world axes, so the picture does not swing round as the wheel turns.
  GraphicTransform->set_position(transform()->position() + _initialGraphicOffset);
  constexpr float kHardSink = 3;  // world units a second downward
  const bool grounded = player->IsGrounded();
  // A sink rate of 6 rumbles at 6 / 9, about 0.67; from 9 upward it is full strength.
  if (grounded && !_wasGrounded && _sinkSpeed > kHardSink)
    Accessibility::Rumble(std::min(1.0f, _sinkSpeed / (3 * kHardSink)), 0.3f);
  _wasGrounded = grounded;
  // Read after the test above, so a touchdown is judged by the speed of the step before, not one
  // the contact has already reduced.
  if (engine::Rigidbody2D* rb = player->GetRB()) _sinkSpeed = -rb->velocity().y;
}

void AirplaneWheelCtrl::SetMaximumWheelBreakForce() {
  AirplaneCtrl* player = _player.get();
  if (!player) return;
  // Replaces the force set by Init, defeat bonus included, instead of adding to it.
  for (auto* joint : player->gameObject()->GetComponents<engine::WheelJoint2D>())
    joint->set_breakForce(player->tyreBrakeForce * 1000.0f);
}

}  // namespace Quorvel
