/*
 * Turns the body's velocity and the pilot's controls into speed readings and drag.
 * UpdateCharacteristics stores the four flags, then computes speed before drag, because the drag
 * sum and the angular drag both use the fresh forwardSpeed. Init must come first: it supplies the
 * body, the base drag and the speed ceiling.
 */
#include "airplane/AirplaneCharacteristicsCtrl.h"

#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace Quorvel {

float AirplaneCharacteristicsCtrl::DragTerms(float startDrag, float forwardSpeed, float dragFactor, bool brake,
                                             bool gear, bool tookOff, bool grounded, float rawThrottle,
                                             float backPull, float rotation) {
  float brakeTerm = (brake && grounded) ? 0.5f : 0.0f;
  // Gear raised on the runway before take-off drags.
  float gearTerm = (gear || tookOff) ? 0.0f : 0.45f;
  // With a start drag of 0.05, speed 20 and factor 0.01, the sum is 0.25; idle throttle makes it
  // 0.60, and braking on the ground 1.10, which CalculateDrag cuts to 1.
  float d = gearTerm + brakeTerm + forwardSpeed * dragFactor + startDrag;
  if (rawThrottle <= 0.05f) d += 0.35f;
  // backPull is negative here, so subtracting it raises drag: -0.4 adds 0.4.
  if (brake && backPull <= -0.1f) d -= backPull;
  // Signed: 45 degrees adds 0.25, -45 takes 0.25 away.
  d += rotation / 90.0f * 0.5f;
  return d;
}

void AirplaneCharacteristicsCtrl::Init(engine::Rigidbody2D* rb, BaseAirplaneInputCtrl* input, AirplaneDamageCtrl* damage) {
  _rb = rb;
  _input = input;
  _damage = damage;
  // A component used again keeps the drag of the template as it was first seen.
  if (rb && _startDrag == -1 && _startAngularDrag == -1) {
    // CalculateDrag overwrites the body's values, so reading them again on a later Init would take
    // a computed drag as the base.
    _startDrag = rb->linearDrag();
    _startAngularDrag = rb->angularDrag();
  }
  _maxMps = maxMph / mpsToMph;
}

void AirplaneCharacteristicsCtrl::UpdateCharacteristics(bool brakeActivated, bool landingGearActivated, bool isTookOff,
                                                        bool isGrounded) {
  if (!_rb) return;
  _brakeActivated = brakeActivated;
  _landingGearActivated = landingGearActivated;
  _isTookOff = isTookOff;
  _isGrounded = isGrounded;
  CalculateForwardSpeed();
  CalculateDrag();
}

void AirplaneCharacteristicsCtrl::CalculateForwardSpeed() {
  engine::Vec2 nose = engine::Rotate({1, 0}, _rb->rotation());
  // Sliding backwards counts as speed 0, not as a negative speed.
  forwardSpeed = engine::Mathf::Clamp(engine::Vec2::Dot(_rb->velocity(), nose), 0.0f, _maxMps);
  mph = engine::Mathf::Clamp(forwardSpeed * mpsToMph, 0.0f, maxMph);
  kmh = mph * mphToKmh;
  _normalizeMph = maxMph == 0 ? 0.0f : engine::Mathf::Clamp01(mph / maxMph);
}

void AirplaneCharacteristicsCtrl::CalculateDrag() {
  const float rawThrottle = _input ? _input->Throttle() : 0.0f;
  const float backPull = _input ? _input->BackPull() : 0.0f;
  // Attitude as seen from level flight, whatever turns the body has made.
  const float rotation = engine::Mathf::DeltaAngle(0, _rb->rotation());
  float d = DragTerms(_startDrag, forwardSpeed, dragFactor, _brakeActivated, _landingGearActivated, _isTookOff,
                      _isGrounded, rawThrottle, backPull, rotation);
  _rb->set_linearDrag(engine::Mathf::Clamp01(d));
  // Scales with speed, so a body at rest has no angular drag.
  _rb->set_angularDrag(forwardSpeed * _startAngularDrag);
}

}  // namespace Quorvel
