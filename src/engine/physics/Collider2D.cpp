/*
 * Turns a collider's fields into a Box2D fixture and keeps the two in step. Setters that alter
 * geometry call ShapeChanged, which flags the fixture and queues the collider; Physics2D later
 * works off that queue and calls CreateFixture with a matrix from the object's local space into
 * the body's frame. The box, circle, polygon and edge versions check their transformed points
 * there and either add a fixture or give a reason. Getters that depend on the attachment flush the
 * queue first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Twice the signed area of a polygon.
float Area2(const std::vector<b2Vec2>& v) {
  float a = 0;
  for (size_t i = 0; i < v.size(); ++i) a += b2Cross(v[i], v[(i + 1) % v.size()]);
  return a;
}

// Points that can make a Box2D polygon: 3 to 8, not all on a line.
bool PolygonShape(const std::vector<b2Vec2>& pts, b2PolygonShape& shape, std::string& error) {
  if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) {
    error = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, it has " +
            std::to_string(pts.size());
    return false;
  }
  float extent = 0;
  for (auto& p : pts) extent = std::max(extent, std::max(std::fabs(p.x - pts[0].x), std::fabs(p.y - pts[0].y)));
  // Box2D welds points closer than half the linear slop and needs an area; check first, since it
  // would otherwise fall back to a unit box without a word.
  float maxCross = 0;
  for (size_t i = 1; i < pts.size(); ++i)
    for (size_t k = i + 1; k < pts.size(); ++k)
      maxCross = std::max(maxCross, std::fabs(b2Cross(pts[i] - pts[0], pts[k] - pts[0])));
  // extent catches points bunched together, maxCross catches points on one line. For (0,0), (1,0),
  // (2,0) extent is 2 but the cross products are 0, so the shape is refused.
  if (extent < b2_linearSlop || maxCross < b2_linearSlop * b2_linearSlop) {
    error = "the shape has no area";
    return false;
  }
  shape.Set(pts.data(), static_cast<int32>(pts.size()));
  return true;
}

}  // namespace

Collider2D::~Collider2D() {
  if (physics_ && index_ >= 0) physics_->Unregister(this);
}

void Collider2D::Awake() { physics_ = &Physics2D::Get(); }

void Collider2D::OnEnable() {
  if (!physics_) physics_ = &Physics2D::Get();
  physics_->Register(this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->Unregister(this);
}

void Collider2D::ShapeChanged() {
  // New geometry gets its own error line if it is invalid too, so the flag is cleared even while
  // the collider is not registered.
  invalidReported_ = false;
  if (physics_ && index_ >= 0) {
    rebuild_ = true;
    physics_->Queue(this);
  }
}

void Collider2D::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider2D::set_offset(Vec2 value) {
  offset_ = value;
  ShapeChanged();
}

void Collider2D::set_friction(float value) {
  friction_ = value;
  // Goes straight to the fixture without a rebuild; with no fixture yet, Attach copies the field
  // later. Box2D keeps the old mixed friction on contacts that already exist.
  if (fixture_) fixture_->SetFriction(value);
}

void Collider2D::set_bounciness(float value) {
  bounciness_ = value;
  if (fixture_) fixture_->SetRestitution(value);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A queued collider may still point at its former body. Working off the queue can detach
  // colliders and so run exit callbacks in game code from inside this getter; during a flush the
  // nested call returns at once and the present value is given.
  if (queued_ && physics_) physics_->Flush();
  return rigidbody_;
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

const std::string& Collider2D::tag() const {
  static const std::string none;
  return gameObject() ? gameObject()->tag() : none;
}

bool Collider2D::CompareTag(std::string_view t) const { return gameObject() && gameObject()->CompareTag(t); }

Rect Collider2D::bounds() const {
  if (queued_ && physics_) physics_->Flush();
  if (!fixture_) return {};
  const b2Shape* shape = fixture_->GetShape();
  const b2Transform& xf = fixture_->GetBody()->GetTransform();
  b2AABB box;
  shape->ComputeAABB(&box, xf, 0);
  for (int32 i = 1; i < shape->GetChildCount(); ++i) {
    b2AABB child;
    shape->ComputeAABB(&child, xf, i);
    box.Combine(child);
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

// ---- shapes ----

void BoxCollider2D::set_size(Vec2 value) {
  size_ = value;
  ShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) {
  if (!(size_.x > 0 && size_.y > 0)) {
    error = "size must be above 0 (it is " + Num(size_.x) + " x " + Num(size_.y) + ")";
    return nullptr;
  }
  Vec2 h = size_ * 0.5f;
  std::vector<b2Vec2> pts;
  for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
    pts.push_back(B(toBody.Apply(offset() + c)));
  b2PolygonShape shape;
  if (!PolygonShape(pts, shape, error)) return nullptr;
  def.shape = &shape;
  return body->CreateFixture(&def);
}

void CircleCollider2D::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) {
  // The columns of toBody give the scale of both axes whatever the rotation. Box2D has no
  // ellipses, so the larger one counts: radius 0.5 under a scale of 2 by 3 becomes 1.5.
  float sx = std::sqrt(toBody.a * toBody.a + toBody.c * toBody.c);
  float sy = std::sqrt(toBody.b * toBody.b + toBody.d * toBody.d);
  float r = radius_ * std::max(sx, sy);
  if (!(r > 0)) {
    error = "radius must be above 0 (it is " + Num(r) + " after scaling)";
    return nullptr;
  }
  b2CircleShape shape;
  shape.m_p = B(toBody.Apply(offset()));
  shape.m_radius = r;
  def.shape = &shape;
  return body->CreateFixture(&def);
}

void PolygonCollider2D::set_points(std::vector<Vec2> value) {
  points_ = std::move(value);
  concaveReported_ = false;
  ShapeChanged();
}

b2Fixture* PolygonCollider2D::CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) {
  std::vector<b2Vec2> pts;
  for (Vec2 p : points_) pts.push_back(B(toBody.Apply(offset() + p)));
  b2PolygonShape shape;
  if (!PolygonShape(pts, shape, error)) return nullptr;
  // A concave outline works as its hull; say so once, since the shape is not what was drawn.
  float area = Area2(pts);
  bool convex = true;
  // A corner is concave when it turns against the winding, so multiplying by the area's sign
  // serves both directions: a clockwise unit square has area -2 and corner crosses of -1, giving
  // +2. The small margin forgives rounding on straight corners.
  for (size_t i = 0; i < pts.size() && convex; ++i) {
    b2Vec2 e1 = pts[(i + 1) % pts.size()] - pts[i];
    b2Vec2 e2 = pts[(i + 2) % pts.size()] - pts[(i + 1) % pts.size()];
    if (b2Cross(e1, e2) * area < -1e-7f) convex = false;
  }
  if (!convex && !concaveReported_) {
    concaveReported_ = true;
    Log::Error(gameObject()->path() + " (PolygonCollider2D): the outline is not convex; its convex hull is used");
  }
  def.shape = &shape;
  return body->CreateFixture(&def);
}

void EdgeCollider2D::set_points(std::vector<Vec2> value) {
  points_ = std::move(value);
  ShapeChanged();
}

b2Fixture* EdgeCollider2D::CreateFixture(b2Body* body, const Affine2& toBody, b2FixtureDef& def, std::string& error) {
  std::vector<b2Vec2> pts;
  pts.reserve(points_.size());
  for (Vec2 p : points_) {
    b2Vec2 v = B(toBody.Apply(offset() + p));
    // Compared with the last point kept, so a run of tiny steps adds up until it is long enough.
    // Box2D asserts on chain points this close.
    if (!pts.empty() && b2DistanceSquared(v, pts.back()) <= b2_linearSlop * b2_linearSlop) continue;
    pts.push_back(v);
  }
  if (pts.size() < 2) {
    error = "an edge needs 2 points at least " + Num(b2_linearSlop) + " apart";
    return nullptr;
  }
  // Box2D's chains are solid towards the right of their direction; ours towards the left (unless
  // the object is mirrored, which turns left into right).
  if (toBody.a * toBody.d - toBody.b * toBody.c > 0) std::reverse(pts.begin(), pts.end());
  size_t n = pts.size();
  // The ghost points beyond both ends continue the end segments in a straight line. Points (0,0),
  // (1,0) are reversed to (1,0), (0,0), so prev is (2,0) and next is (-1,0).
  b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
  b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
  b2ChainShape shape;
  shape.CreateChain(pts.data(), static_cast<int32>(n), prev, next);
  def.shape = &shape;
  return body->CreateFixture(&def);
}

}  // namespace engine
