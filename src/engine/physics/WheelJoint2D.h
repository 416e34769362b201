#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

class b2Joint;

namespace engine {

class Physics2D;
class Rigidbody2D;
class WheelJoint2D;

// The spring along the suspension axis. The axis is at `angle` degrees in the body's frame (90: the
// body's up). Frequency in Hz and damping ratio are turned into a stiffness and a damping from the
// masses of the two bodies when the joint is made (or the suspension is set).
struct JointSuspension2D {
  float frequency = 2;
  float dampingRatio = 0.7f;
  float angle = 90;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("frequency", &JointSuspension2D::frequency).Add("dampingRatio", &JointSuspension2D::dampingRatio);
    f.Add("angle", &JointSuspension2D::angle);
  }
};

// Motor on the wheel's rotation: speed in degrees per second, torque limit.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("motorSpeed", &JointMotor2D::motorSpeed).Add("maxMotorTorque", &JointMotor2D::maxMotorTorque);
  }
};

// How a joint's owner hears that it broke: every active, enabled component on the joint's object that
// also derives from this gets OnJointBreak2D after the step in which the joint broke. The joint has
// already left the simulation then, and the WheelJoint2D component is destroyed at the end of the frame.
class JointBreakListener2D {
 public:
  virtual ~JointBreakListener2D() = default;
  virtual void OnJointBreak2D(WheelJoint2D& joint) = 0;
};

// A wheel on a suspension: joins the Rigidbody2D on this object to connectedBody (or to a fixed point
// of the world when there is none). The wheel turns freely and slides along the suspension axis
// against the spring. Anchors are in each object's local space; with autoConfigureConnectedAnchor the
// connected anchor is taken, when the joint is made, as the point of the connected body under the
// anchor. The anchor may be moved while the joint runs (landing gear). After a step in which the
// force the joint exerted exceeds breakForce, the joint is removed and its owner told.
class WheelJoint2D : public Component {
 public:
  ~WheelJoint2D() override;

  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void set_connectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 local);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void set_connectedAnchor(Vec2 local);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void set_autoConfigureConnectedAnchor(bool value) { autoConfigureConnectedAnchor_ = value; }
  bool enableCollision() const { return enableCollision_; }
  void set_enableCollision(bool value);
  const JointSuspension2D& suspension() const { return suspension_; }
  void set_suspension(const JointSuspension2D& s);
  bool useMotor() const { return useMotor_; }
  void set_useMotor(bool value);
  const JointMotor2D& motor() const { return motor_; }
  void set_motor(const JointMotor2D& m);
  float breakForce() const { return breakForce_; }
  void set_breakForce(float force) { breakForce_ = force; }

  // Force the joint exerted in the last step (0 when it is not in the world).
  float reactionForce() const { return reactionForce_; }
  // Offset of the wheel along the suspension axis from the anchor.
  float jointTranslation() const;
  bool broken() const { return broken_; }
  bool simulated() const { return joint_ != nullptr; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("connectedBody", &WheelJoint2D::connectedBody_).Add("anchor", &WheelJoint2D::anchor_);
    f.Add("connectedAnchor", &WheelJoint2D::connectedAnchor_);
    f.Add("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor_);
    f.Add("enableCollision", &WheelJoint2D::enableCollision_).Add("suspension", &WheelJoint2D::suspension_);
    f.Add("useMotor", &WheelJoint2D::useMotor_).Add("motor", &WheelJoint2D::motor_);
    f.Add("breakForce", &WheelJoint2D::breakForce_);
  }

 private:
  friend class Physics2D;
  void Rebuild();

  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
  bool enableCollision_ = false;
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  float breakForce_ = std::numeric_limits<float>::infinity();

  Physics2D* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  Rigidbody2D* bodyA_ = nullptr;  // the bodies the joint was made with
  Rigidbody2D* bodyB_ = nullptr;
  int index_ = -1;
  bool queued_ = false;
  bool broken_ = false;
  bool missingBodyReported_ = false;
  float reactionForce_ = 0;
};

}  // namespace engine
