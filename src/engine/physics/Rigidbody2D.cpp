/*
 * Gives game code a body's motion and mass, backed by a Box2D body while there is one and by the
 * transform and stored fields otherwise. Physics2D is told of the component on enable and disable;
 * setters keep the value here and pass it on when a body exists. Teleports write transform and
 * body together, while MovePosition and MoveRotation only record a target for the step. Mass
 * readings first flush pending attachments, so even const getters can change the physics state.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/serial/FieldCodec.h"

namespace engine {

namespace {
constexpr std::pair<std::string_view, RigidbodyType2D> kBodyTypes[] = {
    {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}};
b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
}  // namespace

// The argument's value is unused; its type alone picks this overload.
std::span<const std::pair<std::string_view, RigidbodyType2D>> EnumEntries(RigidbodyType2D) { return kBodyTypes; }

// A failed read returns before custom is set, so a bad value does not switch an automatic centre
// to a custom one.
bool FieldCodec<CenterOfMass2D>::Read(const Json& j, CenterOfMass2D& v, ReadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!FieldCodec<Vec2>::Read(j, v.value, ctx)) return false;
  v.custom = true;
  return true;
}

void FieldCodec<CenterOfMass2D>::Write(const CenterOfMass2D& v, Json& j) {
  if (v.custom) FieldCodec<Vec2>::Write(v.value, j);
  else j = nullptr;
}

Rigidbody2D::~Rigidbody2D() {
  // Covers a component destroyed while still registered; index_ starts at -1, so one that never
  // registered is skipped.
  if (physics_ && index_ >= 0) physics_->Unregister(this);
}

void Rigidbody2D::Awake() { physics_ = &Physics2D::Get(); }

void Rigidbody2D::OnEnable() {
  if (!physics_) physics_ = &Physics2D::Get();
  physics_->Register(this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Unregister(this);
}

void Rigidbody2D::set_bodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (body_) physics_->SetBodyType(this, static_cast<int>(type));
}

Vec2 Rigidbody2D::position() const { return body_ ? V(body_->GetPosition()) : transform()->position().xy(); }

void Rigidbody2D::set_position(Vec2 p) {
  Transform* t = transform();
  // The body knows only x and y, so the object's z is carried over.
  t->set_position({p.x, p.y, t->position().z});
  if (!body_) return;
  body_->SetTransform(B(p), body_->GetAngle());
  if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
  movePositionPending_ = false;
  // Marks the new placement as already in the body, since both sides were just set.
  physics_->MarkSynced(this);
}

float Rigidbody2D::rotation() const {
  if (!body_) return transform()->rotation();
  float deg = body_->GetAngle() * kRad2Deg;
  // Box2D's angle grows without wrapping, so whole turns are removed to land nearest the last
  // written angle: 725 with 10 written differs by 715, rounds to 2 turns and reads 5.
  if (std::fabs(deg - writtenAngle_) > 180.0f) deg -= 360.0f * std::round((deg - writtenAngle_) / 360.0f);
  return deg;
}

void Rigidbody2D::set_rotation(float degrees) {
  transform()->set_rotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
  writtenAngle_ = degrees;
  moveRotationPending_ = false;
  physics_->MarkSynced(this);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : velocity_; }

// With a body, velocity_ is left untouched; it only holds the value while there is none.
void Rigidbody2D::set_velocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(B(v));
  else velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRad2Deg;
}

void Rigidbody2D::set_angularVelocity(float degreesPerSecond) {
  float w = degreesPerSecond * kDeg2Rad;
  if (body_) body_->SetAngularVelocity(w);
  else angularVelocity_ = w;
}

void Rigidbody2D::MovePosition(Vec2 p) {
  // Velocity cannot move a static body, so it teleports, as does an object without a body.
  if (!body_ || bodyType_ == RigidbodyType2D::Static) {
    set_position(p);
    return;
  }
  // Counts the body once even when both a move and a turn are pending, so this test must come
  // before the flag is set.
  if (!movePositionPending_ && !moveRotationPending_) ++physics_->pendingMoves_;
  movePositionPending_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_ || bodyType_ == RigidbodyType2D::Static) {
    set_rotation(degrees);
    return;
  }
  if (!movePositionPending_ && !moveRotationPending_) ++physics_->pendingMoves_;
  moveRotationPending_ = true;
  // Relative to the body's own (unwrapped) angle, so that a turn never goes the long way round
  // because the two disagree by whole turns.
  moveAngle_ = body_->GetAngle() + (degrees - rotation()) * kDeg2Rad;
}

void Rigidbody2D::set_mass(float m) {
  mass_ = m;
  if (body_) physics_->ApplyMass(this);
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (centerOfMass_.custom) return centerOfMass_.value;
  if (!body_) return {};
  if (queued()) physics_->Flush();
  Vec2 c = V(body_->GetLocalCenter());
  Vec2 s = transform()->lossyScale();
  // The body's centre has the object's scale in it: 3 at scale 2 gives 1.5 locally. A zero scale
  // skips the division.
  return {s.x != 0 ? c.x / s.x : c.x, s.y != 0 ? c.y / s.y : c.y};
}

void Rigidbody2D::set_centerOfMass(Vec2 local) {
  centerOfMass_ = {local, true};
  if (body_) physics_->ApplyMass(this);
}

void Rigidbody2D::ResetCenterOfMass() {
  centerOfMass_ = {};
  if (body_) physics_->ApplyMass(this);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (!body_) return transform()->TransformPoint(centerOfMass_.value);
  if (queued()) physics_->Flush();
  return V(body_->GetWorldCenter());
}

float Rigidbody2D::inertia() const {
  if (!body_) return 0;
  if (queued()) physics_->Flush();
  b2Vec2 c = body_->GetLocalCenter();
  // Box2D reports inertia about the body's origin, so the parallel axis term is taken off: 14 with
  // mass 2 and centre (1, 2) gives 14 - 2 * 5 = 4.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::set_linearDrag(float d) {
  linearDrag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::set_angularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::set_gravityScale(float s) {
  // An unchanged scale returns early, so setting it every frame does not keep a resting body
  // awake.
  if (s == gravityScale_) return;
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    if (bodyType_ == RigidbodyType2D::Dynamic) body_->SetAwake(true);
  }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Without a body the force is dropped, not stored for later. The true passed below wakes a
  // sleeping body.
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B(force), true);
  else body_->ApplyForceToCenter(B(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B(force), B(worldPoint), true);
  else body_->ApplyForce(B(force), B(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  // Without a body the spin is ignored and every point gets the stored linear velocity.
  return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(worldPoint))) : velocity_;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

const std::vector<Collider2D*>& Rigidbody2D::attachedColliders() const {
  // Flushing first brings in colliders still waiting to attach; the reference is to the live list,
  // so later attachments change it.
  if (physics_) physics_->Flush();
  return attached_;
}

// The queue is shared by the whole world, so another body's pending collider also makes this true.
bool Rigidbody2D::queued() const { return massDirty_ || (physics_ && physics_->HasQueue()); }

}  // namespace engine
