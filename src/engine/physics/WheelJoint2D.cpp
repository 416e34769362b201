/*
 * Holds the settings of a sprung wheel joint and passes changes on to the Box2D joint while one
 * exists. The setters store their value even when joint_ is null, so nothing set early is lost.
 * Anchor, spring and motor changes go straight into the running joint; a new connected body,
 * collision flag or axis angle goes through Rebuild, which has Physics2D destroy it.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

WheelJoint2D::~WheelJoint2D() {
  if (physics_ && index_ >= 0) physics_->Unregister(this);
}

void WheelJoint2D::Awake() { physics_ = &Physics2D::Get(); }

void WheelJoint2D::OnEnable() {
  if (!physics_) physics_ = &Physics2D::Get();
  physics_->Register(this);
}

void WheelJoint2D::OnDisable() {
  if (physics_) physics_->Unregister(this);
}

void WheelJoint2D::Rebuild() {
  if (physics_ && joint_) physics_->DestroyJoint(this);  // made again at the next step
}

void WheelJoint2D::set_connectedBody(Rigidbody2D* body) {
  connectedBody_ = Ref<Rigidbody2D>(body);
  Rebuild();
}

void WheelJoint2D::set_anchor(Vec2 local) {
  anchor_ = local;
  if (!joint_ || !bodyA_) return;
  // A Box2D body carries no scale, so the anchor is scaled here: (0.5, -1) under scale (2, 2)
  // becomes (1, -2).
  Vec2 s = bodyA_->transform()->lossyScale();
  // Box2D has no setter for the anchor, but the joint reads it afresh every step; writing the
  // member keeps the joint's warm-started impulses, which remaking it would lose.
  const_cast<b2Vec2&>(Wheel(joint_)->GetLocalAnchorA()) = b2Vec2(local.x * s.x, local.y * s.y);
  // The solver skips sleeping bodies, so without waking them a moved anchor would have no visible
  // effect.
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::set_connectedAnchor(Vec2 local) {
  connectedAnchor_ = local;
  if (!joint_) return;
  Vec2 s = bodyB_ ? bodyB_->transform()->lossyScale() : Vec2{1, 1};
  const_cast<b2Vec2&>(Wheel(joint_)->GetLocalAnchorB()) = b2Vec2(local.x * s.x, local.y * s.y);
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::set_enableCollision(bool value) {
  if (value == enableCollision_) return;
  enableCollision_ = value;
  Rebuild();
}

void WheelJoint2D::set_suspension(const JointSuspension2D& s) {
  // Must be compared before suspension_ is overwritten; Box2D fixes the axis when the joint is
  // created.
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (!joint_) return;
  if (axisChanged) {
    Rebuild();
    return;
  }
  float stiffness = 0, damping = 0;
  // For two bodies of mass 1 the effective mass is 0.5, so 2 Hz and ratio 0.7 give a stiffness of
  // about 79 and a damping of about 8.8.
  b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, joint_->GetBodyA(), joint_->GetBodyB());
  Wheel(joint_)->SetStiffness(stiffness);
  Wheel(joint_)->SetDamping(damping);
}

void WheelJoint2D::set_useMotor(bool value) {
  useMotor_ = value;
  if (joint_) Wheel(joint_)->EnableMotor(value);
}

void WheelJoint2D::set_motor(const JointMotor2D& m) {
  motor_ = m;
  if (!joint_) return;
  Wheel(joint_)->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
  Wheel(joint_)->SetMaxMotorTorque(m.maxMotorTorque);
}

float WheelJoint2D::jointTranslation() const { return joint_ ? Wheel(joint_)->GetJointTranslation() : 0.0f; }

}  // namespace engine
