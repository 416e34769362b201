#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"

class b2Body;

namespace engine {

class Physics2D;
class Collider2D;
class WheelJoint2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
std::span<const std::pair<std::string_view, RigidbodyType2D>> EnumEntries(RigidbodyType2D);

// Force: continuous, for the coming step. Impulse: a change of momentum at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// The centre of mass as a field: automatic (from the solid colliders) until one is given.
struct CenterOfMass2D {
  Vec2 value;
  bool custom = false;
};
template <>
struct FieldCodec<CenterOfMass2D> {
  // null: automatic; [x, y]: in the object's local space.
  static bool Read(const Json& j, CenterOfMass2D& v, ReadContext& ctx);
  static void Copy(const CenterOfMass2D& s, CenterOfMass2D& d, const CopyMap&) { d = s; }
  static void Write(const CenterOfMass2D& v, Json& j);
};

// A 2D rigid body on its object. Its position is the object's world position, its rotation the
// object's world rotation in degrees. Each physics step the body takes over a placement that game
// code gave the transform since the last step, then writes its simulated placement back.
// Drag works per step as v *= 1 / (1 + dt * drag), after gravity (times the gravity scale) and forces.
// The mass is the body's total mass; the solid colliders only shape how it is spread.
// Box2D moves a body at most 2 units per step (100 units per second at 50 steps per second).
// While the component is disabled, or once it is destroyed, its colliders join a body further up or
// become static; a body that comes back starts at rest.
// With interpolate on, the picture shows the body (and what hangs under it) between its placements
// before and after the last step, by how far the game's time has run into the next one, so that
// motion is smooth when frames and steps do not line up. Only drawing sees that placement; a body
// that game code moved since the step is drawn where it was put.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  bool interpolate = false;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void set_bodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  Vec2 position() const;
  // Moves the body and its object at once (a teleport).
  void set_position(Vec2 p);
  float rotation() const;  // degrees
  void set_rotation(float degrees);
  Vec2 velocity() const;
  void set_velocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void set_angularVelocity(float degreesPerSecond);

  // Moves to the position / turns to the angle over the next step, through velocity, so that the
  // body pushes what is in the way; afterwards its own velocity is what it was plus what the step
  // added (gravity, contacts), so the move leaves no lasting speed.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);

  float mass() const { return mass_; }
  void set_mass(float m);
  // In the object's local space.
  Vec2 centerOfMass() const;
  void set_centerOfMass(Vec2 local);
  // Back to the centre of the solid colliders.
  void ResetCenterOfMass();
  Vec2 worldCenterOfMass() const;
  // Rotational inertia about the centre of mass.
  float inertia() const;

  float linearDrag() const { return linearDrag_; }
  void set_linearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void set_gravityScale(float s);

  // A force acts at the centre of mass during the next step; an impulse changes the velocity now.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Velocity of a world point fixed to the body.
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  bool IsAwake() const;
  void WakeUp();
  bool simulated() const { return body_ != nullptr; }
  // Colliders attached to this body (after the pending attachments are made).
  const std::vector<Collider2D*>& attachedColliders() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("bodyType", &Rigidbody2D::bodyType_).Add("mass", &Rigidbody2D::mass_);
    f.Add("linearDrag", &Rigidbody2D::linearDrag_).Add("angularDrag", &Rigidbody2D::angularDrag_);
    f.Add("gravityScale", &Rigidbody2D::gravityScale_).Add("centerOfMass", &Rigidbody2D::centerOfMass_);
    f.Add("interpolate", &Rigidbody2D::interpolate);
  }

 private:
  friend class Physics2D;
  friend class Collider2D;
  friend class WheelJoint2D;
  // Attachments or mass changes are waiting for the next flush.
  bool queued() const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  CenterOfMass2D centerOfMass_;
  // Kept while the body is not in the world.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // radians per second

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  int index_ = -1;
  int depth_ = 0;
  float writtenAngle_ = 0;  // degrees, last written to the transform (keeps rotation continuous)
  Vec2 builtScale_{1, 1};
  bool massDirty_ = false;
  bool movePositionPending_ = false, moveRotationPending_ = false;
  Vec2 moveTarget_;
  float moveAngle_ = 0;  // radians
  Vec2 moveSavedVelocity_, moveAppliedVelocity_;
  float moveSavedAngular_ = 0, moveAppliedAngular_ = 0;
  std::vector<Collider2D*> attached_;
  std::vector<WheelJoint2D*> joints_;  // joints using this body (either side)
  // Placements before and after the last step (world position, degrees), for drawing.
  Vec2 stepFromPosition_, stepToPosition_;
  float stepFromAngle_ = 0, stepToAngle_ = 0;
  uint64_t stepStamp_ = 0;  // the transform's change stamp after the step wrote it
  bool stepPoses_ = false;
};

}  // namespace engine
