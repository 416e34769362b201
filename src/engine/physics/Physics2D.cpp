/*
 * Keeps a Box2D world in step with the engine's collider, rigidbody and wheel joint components.
 * Registering puts a component in a list or queue, and Flush later builds the fixtures, masses and
 * joints in that order. PhysicsStep flushes, copies moved transforms into the world, steps it,
 * writes the bodies back to their transforms and only then hands the collected contact events to
 * game code. Contacts ended by removing things outside the step take a second route, through
 * outsideExits_ and EndOutside. Callbacks can remove colliders and bodies, so the code after them
 * checks detach counts, generations and list membership before it goes on.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Reader.h"

namespace engine {

namespace {

enum Kind { kEnter, kStay, kExit };

// Attach stores the Collider2D pointer in the fixture's user data. Callers still test the result
// for null and treat such a fixture as having no collider.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// True when a transform from g up to (not including) stop changed after `since`.
inline bool ChainChanged(const GameObject* g, const GameObject* stop, uint64_t since) {
  // A stamp equal to since counts as already seen, so a caller can store the latest stamp right
  // after its own write and not be triggered by it.
  for (; g && g != stop; g = g->parent())
    if (g->transform()->changeStamp() > since) return true;
  return false;
}

bool SameAffine(const Affine2& x, const Affine2& y) {
  auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-5f * (1.0f + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
         near(x.ty, y.ty);
}

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
b2Vec2 B(Vec2 v) { return {v.x, v.y}; }

// World position and rotation (degrees) of a transform.
void WorldPose(const Transform* t, Vec2& pos, float& degrees) {
  // Scale is left out of the pose on purpose: Box2D bodies have none, so Attach bakes it into the
  // shape through the collider-to-body matrix instead.
  Affine2 m = t->localToWorld();
  pos = {m.tx, m.ty};
  degrees = t->rotation();
}

// A value that is neither Kinematic nor Static gives a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

// One object takes all three Box2D callback roles and passes them on to the module. Box2D keeps
// only raw pointers to it, so it has to stay alive while the world can still call back.
struct Physics2D::Hooks : b2ContactListener, b2ContactFilter, b2DestructionListener {
  Physics2D* p = nullptr;
  void BeginContact(b2Contact* c) override { p->OnBegin(c); }
  void EndContact(b2Contact* c) override { p->OnEnd(c); }
  // Box2D calls this for each contact it solves. Impulses are gathered only for contacts that just
  // began, so without a new solid contact since the last Dispatch the event search is skipped.
  void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override {
    if (p->solidEnters_ > 0) p->OnPostSolve(c, impulse);
  }
  // Reads the layers cached in the colliders, not those of the game objects, so a layer change
  // takes effect once PushTransforms has refreshed the cache. A fixture without a collider
  // collides with everything.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    return p->ShouldCollide(a->layer_, b->layer_);
  }
  // Called when Box2D removes a joint because one of its bodies is destroyed. The joint is freed
  // by Box2D itself, so only the pointers to it and the entries in both bodies' lists are dropped.
  void SayGoodbye(b2Joint* j) override {
    if (auto* wj = reinterpret_cast<WheelJoint2D*>(j->GetUserData().pointer)) {
      wj->joint_ = nullptr;
      if (wj->bodyA_) std::erase(wj->bodyA_->joints_, wj);
      if (wj->bodyB_) std::erase(wj->bodyB_->joints_, wj);
      wj->bodyA_ = wj->bodyB_ = nullptr;
    }
  }
  // Box2D calls this for fixtures that go down with their body, not for those passed to
  // DestroyFixture.
  void SayGoodbye(b2Fixture* f) override {
    if (Collider2D* c = ColliderOf(f)) c->fixture_ = nullptr;
  }
};

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), hooks_(std::make_unique<Hooks>()) {
  hooks_->p = this;
  world_->SetContactListener(hooks_.get());
  world_->SetContactFilter(hooks_.get());
  world_->SetDestructionListener(hooks_.get());
  // The default definition is a static body at the origin. CreateJoint uses it as the second body
  // of joints that have no connected body.
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  // Each row of the matrix is one layer's mask, so at first all layers collide with each other.
  std::fill(std::begin(matrix_), std::end(matrix_), kAllLayers);
  events_.reserve(64);
  outsideExits_.reserve(16);
}

// Clears the links that registered components hold into this module. An index of -1 marks them as
// unregistered.
Physics2D::~Physics2D() {
  // Components that somehow outlive the module must not reach into a deleted world.
  for (Collider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->physics_ = nullptr;
    c->index_ = -1;
    c->pairs_.clear();
  }
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    rb->body_ = nullptr;
    rb->physics_ = nullptr;
    rb->index_ = -1;
    rb->attached_.clear();
    rb->joints_.clear();
  }
  for (WheelJoint2D* j : joints_) {
    j->joint_ = nullptr;
    j->physics_ = nullptr;
    j->index_ = -1;
  }
  // Taken off before the members are destroyed, so that tearing down the world cannot call into a
  // module that is half gone.
  world_->SetDestructionListener(nullptr);
  world_->SetContactListener(nullptr);
}

// Creates the module on first use and gives its ownership to the engine. The static functions that
// go through here therefore bring a physics world into being, even when they only read a setting.
Physics2D& Physics2D::Get() {
  Engine& e = Engine::Get();
  if (auto* p = e.FindModule<Physics2D>()) return *p;
  return *static_cast<Physics2D*>(e.AdoptModule(std::make_unique<Physics2D>()));
}

// Looks without creating; the result is null when there is no engine or no physics module yet.
Physics2D* Physics2D::TryGet() {
  Engine* e = Engine::TryGet();
  return e ? e->FindModule<Physics2D>() : nullptr;
}

// Walks Box2D's own body list, so the result also holds the ground body and the static bodies made
// for colliders without a Rigidbody2D. Its size is not the number of rigidbodies.
std::vector<Physics2D::BodyState> Physics2D::BodyStates() {
  std::vector<BodyState> states;
  Physics2D* p = TryGet();
  if (!p) return states;
  for (const b2Body* b = p->world_->GetBodyList(); b; b = b->GetNext())
    states.push_back({V(b->GetPosition()), V(b->GetLinearVelocity()), b->GetAngle(), b->GetAngularVelocity(), b->IsAwake()});
  return states;
}

// ---- settings ----

Vec2 Physics2D::gravity() { return V(Get().world_->GetGravity()); }
void Physics2D::set_gravity(Vec2 g) {
  Physics2D& p = Get();
  p.world_->SetGravity(B(g));
  // Box2D does not integrate sleeping bodies, so without waking them they would stay where they
  // are under the new gravity.
  for (b2Body* b = p.world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(b->GetType() != b2_staticBody);
}

// The matrix is kept symmetric, so ShouldCollide gives the same answer whichever layer comes
// first. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5; with a equal to b both lines
// touch the same bit.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
    Log::Error("Physics2D::IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
               std::to_string(b) + ")");
    return;
  }
  Physics2D& p = Get();
  if (ignore) {
    p.matrix_[a] &= ~(1u << b);
    p.matrix_[b] &= ~(1u << a);
  } else {
    p.matrix_[a] |= 1u << b;
    p.matrix_[b] |= 1u << a;
  }
  p.RefilterLayers(a, b);
}

// An out-of-range layer reads as not ignored here, while GetLayerCollisionMask answers it with an
// empty mask.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return !Get().ShouldCollide(a, b);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return layer >= 0 && layer < Layers::kCount ? Get().matrix_[layer] : 0;
}

// Replaces the layer's whole row and mirrors each bit into the other rows. With layer 2 and mask
// 1, row 2 keeps only bit 0, row 0 gets bit 2, and the remaining rows lose bit 2.
void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer >= Layers::kCount) return;
  Physics2D& p = Get();
  for (int other = 0; other < Layers::kCount; ++other) {
    bool on = (mask >> other) & 1u;
    if (on) {
      p.matrix_[layer] |= 1u << other;
      p.matrix_[other] |= 1u << layer;
    } else {
      p.matrix_[layer] &= ~(1u << other);
      p.matrix_[other] &= ~(1u << layer);
    }
  }
  p.RefilterLayers(layer, -1);
}

// Box2D does not filter existing contacts again by itself, so pairs already in contact would
// ignore a matrix change without Refilter. A negative b means that all colliders are refiltered
// and a plays no part; otherwise only colliders on one of the two layers are.
void Physics2D::RefilterLayers(int a, int b) {
  for (Collider2D* c : colliders_)
    if (c->fixture_ && (b < 0 || c->layer_ == a || c->layer_ == b)) c->fixture_->Refilter();
}

// Reads the whole document into local copies and applies them only once all of it is valid, so a
// failing document changes nothing. The ignored pairs replace the earlier ones even when the
// document lists none, while gravity stays as it was unless given.
bool Physics2D::ApplySettings(const Json& doc, const std::string& file, std::string& error) {
  // Builds messages such as "file: field 'gravity': expected [x, y]"; an empty where leaves out
  // the field part.
  auto fail = [&](const std::string& where, const std::string& what) {
    error = file + ": " + (where.empty() ? "" : "field '" + where + "': ") + what;
    return false;
  };
  if (!doc.is_object()) return fail("", "physics settings must be an object");
  Vec2 g{0, -9.81f};
  bool hasGravity = false;
  uint32_t matrix[32];
  std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
  // Accepts a layer name or an integer index. The range check also keeps the shifts below defined,
  // and a fraction such as 3.5 is refused because it is not an integer.
  auto layerOf = [&](const Json& j, int& out) {
    if (j.is_string()) {
      out = Layers::FromName(j.get<std::string>());
      return out >= 0;
    }
    if (j.is_number_integer()) {
      out = j.get<int>();
      return out >= 0 && out < Layers::kCount;
    }
    return false;
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return fail(key, "expected [x, y]");
      g = {v[0].get<float>(), v[1].get<float>()};
      hasGravity = true;
    } else if (key == "ignoreLayerCollisions") {
      if (!v.is_array()) return fail(key, "expected a list of layer pairs");
      for (size_t i = 0; i < v.size(); ++i) {
        std::string where = key + "[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) return fail(where, "expected a pair of layers");
        int a = -1, b = -1;
        if (!layerOf(v[i][0], a)) return fail(where, "unknown layer " + v[i][0].dump());
        if (!layerOf(v[i][1], b)) return fail(where, "unknown layer " + v[i][1].dump());
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
      }
    } else {
      // A misspelt key is reported as an error instead of leaving a setting silently without
      // effect.
      return fail(key, "unknown field");
    }
  }
  // Nothing can fail from here on, so the module is touched only now.
  Physics2D& p = Get();
  if (hasGravity) set_gravity(g);
  std::copy(std::begin(matrix), std::end(matrix), p.matrix_);
  p.RefilterLayers(0, -1);
  return true;
}

bool Physics2D::LoadSettings(const std::string& assetPath, std::string& error) {
  std::string text;
  Json doc;
  if (!Assets::ReadText(assetPath, text, error)) return false;
  if (!ParseJson(text, assetPath, doc, error)) return false;
  return ApplySettings(doc, assetPath, error);
}

// ---- registration ----

void Physics2D::Register(Collider2D* c) {
  if (c->index_ >= 0) return;
  // The serial is given once and survives disabling and enabling again. It fixes which collider of
  // a pair is a, and it orders query results at equal distance.
  if (c->serial_ == 0) c->serial_ = ++nextSerial_;
  c->index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  // Makes Attach build a fixture instead of leaving early. The building waits for the next Flush.
  c->rebuild_ = true;
  Queue(c);
}

void Physics2D::Unregister(Collider2D* c) {
  if (c->index_ < 0) return;
  // Detaching runs exit callbacks, and one of them may unregister this same collider, which is why
  // the index is tested again afterwards.
  Detach(c);
  if (c->index_ < 0) return;  // a callback during the detach got here first
  size_t i = static_cast<size_t>(c->index_);
  // The last collider takes the freed slot, so removal does not shift the list. The index of c is
  // set to -1 after that, which keeps this right when c itself is the last one.
  colliders_[i] = colliders_.back();
  colliders_[i]->index_ = static_cast<int>(i);
  colliders_.pop_back();
  c->index_ = -1;
  if (c->queued_) {
    // Entries are set to null rather than erased, because Flush may be walking the queue by index
    // while a callback gets here.
    for (auto& q : queue_)
      if (q == c) q = nullptr;
    c->queued_ = false;
  }
}

// The queued_ flag keeps a collider from being queued twice, and unregistered colliders are not
// accepted at all.
void Physics2D::Queue(Collider2D* c) {
  if (c->queued_ || c->index_ < 0) return;
  c->queued_ = true;
  queue_.push_back(c);
}

// The Box2D body is made at once, from the transform's present placement and the stored settings.
// Its colliders, mass and joints follow in the next Flush.
void Physics2D::Register(Rigidbody2D* rb) {
  if (rb->index_ >= 0) return;
  Transform* t = rb->transform();
  Vec2 pos;
  float deg = 0;
  WorldPose(t, pos, deg);
  b2BodyDef def;
  def.type = ToB2(rb->bodyType_);
  def.position = B(pos);
  def.angle = deg * kDeg2Rad;
  def.linearVelocity = B(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_;
  def.linearDamping = rb->linearDrag_;
  def.angularDamping = rb->angularDrag_;
  def.gravityScale = rb->gravityScale_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&def);
  // Kept in degrees and beyond a full turn, as the reference that later angles are unwrapped
  // against.
  rb->writtenAngle_ = deg;
  rb->builtScale_ = t->lossyScale();
  rb->stepPoses_ = false;
  rb->index_ = static_cast<int>(bodies_.size());
  GameObject* go = rb->gameObject();
  // The current stamp marks the placement as already taken over, so PushTransforms does not copy
  // it again. The last field, nested, is worked out when Flush sorts the list.
  bodies_.push_back({rb, rb->body_, go, go->parent(), Transform::latestChangeStamp(),
                     rb->bodyType_ == RigidbodyType2D::Static, false});
  bodiesSorted_ = false;
  rb->massDirty_ = true;
  massQueue_.push_back(rb);
  // Colliders here and below may now belong to this body.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->index_ >= 0) Queue(c);
}

// Erases in place instead of swapping with the last entry, because the list has to stay sorted
// with parents first. The entries behind it get their new indices.
void Physics2D::Unregister(Rigidbody2D* rb) {
  if (rb->index_ < 0) return;
  DestroyBody(rb);
  bodies_.erase(bodies_.begin() + rb->index_);
  for (size_t i = static_cast<size_t>(rb->index_); i < bodies_.size(); ++i) bodies_[i].rb->index_ = static_cast<int>(i);
  rb->index_ = -1;
  std::erase(massQueue_, rb);
}

// Takes the body out of the world and requeues its colliders, which then find a body further up or
// become static. The entry in bodies_ stays, with a null body, until Unregister removes it.
void Physics2D::DestroyBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Out of reach first, so that nothing attaches to it while the exits below run game code.
  b2Body* body = rb->body_;
  rb->body_ = nullptr;
  BeginOutside();
  while (!rb->attached_.empty()) {
    Collider2D* c = rb->attached_.back();
    Detach(c);
    // Detach returns early for a collider with neither fixture nor body and leaves it in this
    // list. Dropping it here keeps the loop from running forever.
    if (!rb->attached_.empty() && rb->attached_.back() == c) rb->attached_.pop_back();
    c->rebuild_ = true;
    Queue(c);  // to a body further up, or static, unless it is leaving too
  }
  // Copied because DestroyJoint erases from rb->joints_ while the loop runs.
  std::vector<WheelJoint2D*> joints = rb->joints_;
  for (WheelJoint2D* j : joints) DestroyJoint(j);
  world_->DestroyBody(body);
  if (rb->index_ >= 0) bodies_[static_cast<size_t>(rb->index_)].body = nullptr;
  // A body that comes back (a pooled object) starts at rest.
  rb->velocity_ = {};
  rb->angularVelocity_ = 0;
  rb->movePositionPending_ = rb->moveRotationPending_ = false;
  EndOutside(nullptr);
}

// Only lists the joint. Flush tries to create it each time until both of its bodies are in the
// world.
void Physics2D::Register(WheelJoint2D* j) {
  if (j->index_ >= 0) return;
  j->index_ = static_cast<int>(joints_.size());
  joints_.push_back(j);
}

void Physics2D::Unregister(WheelJoint2D* j) {
  if (j->index_ < 0) return;
  DestroyJoint(j);
  size_t i = static_cast<size_t>(j->index_);
  joints_[i] = joints_.back();
  joints_[i]->index_ = static_cast<int>(i);
  joints_.pop_back();
  j->index_ = -1;
}

// ---- attachment ----

void Physics2D::Flush() {
  // Attach can run exit callbacks, and game code there may start a query, which flushes as well.
  // The inner call returns at once, and what it left queued is picked up by the loops below, which
  // read the size anew each round.
  if (flushing_) return;
  flushing_ = true;
  if (!bodiesSorted_) {
    // Parents before children, so that writing a child back uses its parent's new placement.
    for (BodyEntry& e : bodies_) {
      // The depth is the number of ancestors: 0 for a root object, 2 for a grandchild. An entry is
      // nested when some ancestor has a body in the world, which WriteBack needs for sleeping
      // bodies.
      int d = 0;
      e.nested = false;
      for (GameObject* g = e.go->parent(); g; g = g->parent()) {
        ++d;
        if (Rigidbody2D* above = g->GetComponent<Rigidbody2D>(); above && above->body_) e.nested = true;
      }
      e.rb->depth_ = d;
    }
    // WriteBack and BeginWorldDraw rely on this order. The sort is stable, so bodies of equal
    // depth keep the order they had.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](auto& x, auto& y) { return x.rb->depth_ < y.rb->depth_; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i].rb->index_ = static_cast<int>(i);
    bodiesSorted_ = true;
  }
  for (size_t i = 0; i < queue_.size(); ++i) {
    Collider2D* c = queue_[i];
    if (!c) continue;
    // Cleared before attaching, so that a callback inside Attach can queue the collider again.
    c->queued_ = false;
    Attach(c);
  }
  queue_.clear();
  for (size_t i = 0; i < massQueue_.size(); ++i) {
    Rigidbody2D* rb = massQueue_[i];
    // Runs after the colliders, since the mass comes from their fixtures. The flag may already be
    // clear when SetBodyType has applied the mass in the meantime.
    if (rb->massDirty_) ApplyMass(rb);
  }
  massQueue_.clear();
  for (size_t i = 0; i < joints_.size(); ++i) {
    WheelJoint2D* j = joints_[i];
    // Comes last because the joint's stiffness is derived from the masses of its bodies. A broken
    // joint is not made again.
    if (!j->joint_ && !j->broken_) CreateJoint(j);
  }
  flushing_ = false;
}

namespace {
// The nearest body in the world on the object or above it.
Rigidbody2D* BodyFor(GameObject* go) {
  // Bodies that are not simulated are passed over, so a collider under a disabled body belongs to
  // the next one up, or to none.
  for (GameObject* g = go; g; g = g->parent()) {
    Rigidbody2D* r = g->GetComponent<Rigidbody2D>();
    if (r && r->simulated()) return r;
  }
  return nullptr;
}
}  // namespace

// Puts a collider on the body it now belongs to, or on a static body of its own when there is none
// above it. An existing fixture in the wrong place or of the wrong shape is detached first.
void Physics2D::Attach(Collider2D* c) {
  GameObject* go = c->gameObject();
  Rigidbody2D* rb = BodyFor(go);
  if (!c->rebuild_ && c->fixture_ && c->rigidbody_ == rb) return;  // already where it belongs
  if (c->fixture_ || c->body_) {
    // Detach adds one to the counter. A larger growth means that callbacks detached something else
    // too, so c may be gone and rb out of date.
    uint64_t before = detachCount_;
    Detach(c);
    if (detachCount_ != before + 1) {
      // Its exits ran game code, which may have taken this collider or bodies away.
      if (!StillThere(c)) return;
      rb = BodyFor(go);
    }
  }
  c->rebuild_ = false;
  if (c->index_ < 0 || !c->isActiveAndEnabled()) return;

  Transform* t = c->transform();
  Affine2 m = t->localToWorld();
  b2Body* body = nullptr;
  Affine2 toBody;
  bool owns = false;
  if (rb) {
    Vec2 bp;
    float br = 0;
    WorldPose(rb->transform(), bp, br);
    // Maps the collider's local space into the body's space, which has no scale. For a body at
    // (10, 0) with scale 2 and a collider on the same object the translation cancels out and a
    // pure scale of 2 remains, so the shape is built twice as large.
    toBody = Affine2::TRS(bp, br, {1, 1}).Inverse() * m;
    body = rb->body_;
  } else {
    Vec2 p{m.tx, m.ty};
    float r = t->rotation();
    b2BodyDef def;
    // The definition's type is left at static. Sharing the collider's own position and rotation
    // keeps both out of toBody, so a later plain move needs only SetTransform and no new fixture.
    def.position = B(p);
    def.angle = r * kDeg2Rad;
    body = world_->CreateBody(&def);
    toBody = Affine2::TRS(p, r, {1, 1}).Inverse() * m;
    owns = true;
  }
  b2FixtureDef def;
  // Solid shapes get density 1 so that ApplyMass can read their common centre and inertia.
  // Triggers get 0 and so do not shift the centre of mass.
  def.density = c->isTrigger_ ? 0.0f : 1.0f;
  def.friction = c->friction_;
  def.restitution = c->bounciness_;
  def.isSensor = c->isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->layer_ = go->layer();
  std::string error;
  b2Fixture* f = c->CreateFixture(body, toBody, def, error);
  if (!f) {
    // Reported once per collider, since a queued collider comes through here again on later
    // attempts.
    if (!c->invalidReported_) {
      std::string type = c->typeName().empty() ? "collider" : c->typeName();
      Log::Error(go->path() + " (" + type + "): " + error + "; the collider takes no part in physics");
      c->invalidReported_ = true;
    }
    // Otherwise an empty static body would stay in the world with nothing pointing to it.
    if (owns) world_->DestroyBody(body);
    return;
  }
  c->fixture_ = f;
  c->body_ = body;
  c->ownsBody_ = owns;
  c->rigidbody_ = rb;
  // PushTransforms compares against this matrix to tell a mere move from a change that needs a new
  // fixture.
  c->built_ = toBody;
  // A collider with its own static body is watched up to the root. One on a child of a rigidbody
  // is watched only up to that body's object, and one on the body's own object not at all, since
  // it moves with the body.
  if (owns) Track(c, nullptr);
  else if (rb->gameObject() != go) Track(c, rb->gameObject());
  if (rb) {
    rb->attached_.push_back(c);
    if (!rb->massDirty_) {
      rb->massDirty_ = true;
      massQueue_.push_back(rb);
    }
  }
}

// Removes the fixture, and the static body if the collider owns one, and delivers the exits of the
// contacts that end. Game code may run before this returns, so callers have to check what they
// still hold.
void Physics2D::Detach(Collider2D* c) {
  if (!c->fixture_ && !c->body_) return;
  ++detachCount_;
  Untrack(c);
  BeginOutside();
  // While events are being delivered, some that name this collider may still wait in the queue;
  // they must be settled before it goes.
  if (dispatching_) Scrub(c);
  b2Body* body = c->body_;
  if (c->fixture_) {
    b2Fixture* f = c->fixture_;
    // Cleared before the fixture is destroyed, because that call ends contacts and enters OnEnd
    // while this function is still at work.
    c->fixture_ = nullptr;
    body->DestroyFixture(f);  // ends its contacts: exits are collected
  }
  // Pairs left without a Box2D contact (should not happen) end here too.
  while (!c->pairs_.empty()) {
    int idx = c->pairs_.back();
    Pair& p = pairs_[static_cast<size_t>(idx)];
    QueuedEvent e;
    e.a = p.a;
    e.b = p.b;
    e.trigger = p.trigger;
    bool announced = p.announced;
    FreePair(idx);
    if (announced) outsideExits_.push_back(e);
  }
  // Only a body made in Attach for this collider is destroyed; a rigidbody's body belongs to the
  // Rigidbody2D.
  if (c->ownsBody_ && body) world_->DestroyBody(body);
  c->body_ = nullptr;
  c->ownsBody_ = false;
  Rigidbody2D* rb = c->rigidbody_;
  if (rb) {
    std::erase(rb->attached_, c);
    if (!rb->massDirty_ && rb->body_) {
      rb->massDirty_ = true;
      massQueue_.push_back(rb);
    }
  }
  EndOutside(c);  // the body's object hears of the exits too
  // A callback may have attached the collider to another body meanwhile, and that new link must
  // not be cleared.
  if (c->rigidbody_ == rb) c->rigidbody_ = nullptr;
}

// Gives a dynamic body its configured mass while the shapes decide centre and inertia. For shape
// mass 2 with inertia 1 about c0 = (0, 0), a set mass of 6 and a centre at (1, 0), the inertia is
// 1 * 3 + 6 * 1 = 9 about the new centre and 9 + 6 = 15 about the body origin.
void Physics2D::ApplyMass(Rigidbody2D* rb) {
  rb->massDirty_ = false;
  b2Body* b = rb->body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // solid fixtures have density 1: gives the shape's centre and inertia
  float m0 = b->GetMass();
  b2Vec2 c0 = b->GetLocalCenter();
  // GetInertia is about the body origin, so the share of the centre's offset is taken off to get
  // it about c0.
  float i0 = b->GetInertia() - m0 * b2Dot(c0, c0);  // about c0
  float mass = std::max(rb->mass_, 1e-4f);
  b2Vec2 center = c0;
  Vec2 scale = rb->transform()->lossyScale();
  // A custom centre is given in the object's own units and has to be scaled, as the shapes were.
  if (rb->centerOfMass_.custom) center = {rb->centerOfMass_.value.x * scale.x, rb->centerOfMass_.value.y * scale.y};
  float inertia;
  if (m0 > 0) {
    b2Vec2 d = center - c0;
    inertia = i0 * (mass / m0) + mass * b2Dot(d, d);
  } else {
    // Half of mass times radius squared: 0.5 * 0.25 = 0.125.
    inertia = mass * 0.125f;  // no solid shape: as a disc of radius 0.5
  }
  b2MassData md;
  md.mass = mass;
  md.center = center;
  // b2MassData expects the inertia about the body origin, so the centre's offset is added back.
  md.I = inertia + mass * b2Dot(center, center);
  b->SetMassData(&md);
}

void Physics2D::SetBodyType(Rigidbody2D* rb, int type) {
  if (!rb->body_) return;
  // The exits delivered below may destroy this component; the reference tells afterwards whether
  // it still exists.
  Ref<Rigidbody2D> keep(rb);
  BeginOutside();
  rb->body_->SetType(ToB2(static_cast<RigidbodyType2D>(type)));  // ends the body's contacts
  if (rb->index_ >= 0) bodies_[static_cast<size_t>(rb->index_)].isStatic = type == static_cast<int>(RigidbodyType2D::Static);
  EndOutside(nullptr);
  // SetType makes Box2D work out the mass from the densities again, so the configured mass has to
  // be put back.
  if (keep && rb->body_) ApplyMass(rb);
}

// ---- joints ----

void Physics2D::CreateJoint(WheelJoint2D* j) {
  // Returns without a joint while a body is missing, and the next Flush tries again. A missing
  // Rigidbody2D component is logged once; one that merely has no Box2D body yet is waited for in
  // silence.
  Rigidbody2D* a = j->GetComponent<Rigidbody2D>();
  if (!a || !a->body_) {
    if (!a && !j->missingBodyReported_) {
      Log::Error(j->gameObject()->path() + " (WheelJoint2D): needs a Rigidbody2D on its object");
      j->missingBodyReported_ = true;
    }
    return;
  }
  Rigidbody2D* b = j->connectedBody_.get();
  // A reference that was set but no longer resolves differs from one never set. Only the latter
  // ties the joint to the ground body.
  if (j->connectedBody_.raw() && !b) return;  // the connected body is gone
  if (b && (!b->body_ || b == a)) return;
  b2Body* bodyA = a->body_;
  b2Body* bodyB = b ? b->body_ : ground_;
  Vec2 sa = a->transform()->lossyScale();
  Vec2 sb = b ? b->transform()->lossyScale() : Vec2{1, 1};
  b2Vec2 anchorA(j->anchor_.x * sa.x, j->anchor_.y * sa.y);
  if (j->autoConfigureConnectedAnchor_) {
    // Finds where the anchor lies on the other body, so the joint starts without a pull. The
    // result is stored in that object's unscaled units: local x 3 at scale 2 is kept as 1.5 and
    // becomes 3 again below. A zero scale is not divided by.
    b2Vec2 world = bodyA->GetWorldPoint(anchorA);
    b2Vec2 local = bodyB->GetLocalPoint(world);
    j->connectedAnchor_ = {sb.x != 0 ? local.x / sb.x : local.x, sb.y != 0 ? local.y / sb.y : local.y};
  }
  b2WheelJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = anchorA;
  def.localAnchorB = b2Vec2(j->connectedAnchor_.x * sb.x, j->connectedAnchor_.y * sb.y);
  float ax = j->suspension_.angle * kDeg2Rad;
  // The suspension axis is fixed in body A's space; an angle of 90 degrees gives (0, 1).
  def.localAxisA = b2Vec2(std::cos(ax), std::sin(ax));
  def.collideConnected = j->enableCollision_;
  def.enableMotor = j->useMotor_;
  def.motorSpeed = j->motor_.motorSpeed * kDeg2Rad;
  def.maxMotorTorque = j->motor_.maxMotorTorque;
  // Converts frequency and damping ratio using the two bodies' masses, which must therefore be
  // final by now.
  b2LinearStiffness(def.stiffness, def.damping, j->suspension_.frequency, j->suspension_.dampingRatio, bodyA, bodyB);
  def.userData.pointer = reinterpret_cast<uintptr_t>(j);
  j->joint_ = world_->CreateJoint(&def);
  j->bodyA_ = a;
  j->bodyB_ = b;
  // Listed on both bodies, so that taking away either one finds and destroys the joint.
  a->joints_.push_back(j);
  if (b) b->joints_.push_back(j);
}

// Can be called again, or after Box2D has already removed the joint, because each part is tested
// first. It does not touch broken_, so Flush makes the joint anew unless the caller marks it
// broken.
void Physics2D::DestroyJoint(WheelJoint2D* j) {
  if (j->bodyA_) std::erase(j->bodyA_->joints_, j);
  if (j->bodyB_) std::erase(j->bodyB_->joints_, j);
  j->bodyA_ = j->bodyB_ = nullptr;
  if (j->joint_) {
    b2Joint* joint = j->joint_;
    j->joint_ = nullptr;
    world_->DestroyJoint(joint);
  }
  j->reactionForce_ = 0;
}

// Compares each joint's reaction force of the last step with its limit. All overloaded joints are
// destroyed and marked before the first listener runs, so listeners see them all broken.
void Physics2D::CheckJoints(float dt) {
  float invDt = 1.0f / dt;
  for (WheelJoint2D* j : joints_) {
    if (!j->joint_) continue;
    j->reactionForce_ = j->joint_->GetReactionForce(invDt).Length();
    if (j->reactionForce_ > j->breakForce_) broken_.push_back(j);
  }
  if (broken_.empty()) return;
  // Held as references because a listener may destroy any of these joints, or their objects,
  // before its turn comes.
  std::vector<Ref<WheelJoint2D>> broken(broken_.begin(), broken_.end());
  broken_.clear();
  for (auto& ref : broken) {
    WheelJoint2D* j = ref.get();
    if (!j || !j->joint_) continue;
    DestroyJoint(j);
    j->broken_ = true;
  }
  for (auto& ref : broken) {
    WheelJoint2D* j = ref.get();
    if (!j || !j->broken_) continue;
    GameObject* go = j->gameObject();
    // The reference is tested before each component access, since the listener just called may
    // have destroyed the joint and its object with it.
    for (size_t i = 0; ref && i < go->components().size(); ++i) {
      Component* comp = go->components()[i].get();
      if (!comp->isActiveAndEnabled()) continue;
      if (auto* l = dynamic_cast<JointBreakListener2D*>(comp)) l->OnJointBreak2D(*j);
    }
    if (ref) engine::Destroy(j);
  }
}

// ---- the step ----

void Physics2D::PhysicsStep(float dt) {
  // Several values below are divided by dt.
  if (dt <= 0) return;
  Flush();
  PushTransforms();
  // PushTransforms queues colliders whose shape no longer fits their body. They are rebuilt now,
  // so that the step already uses the new shapes.
  if (HasQueue()) Flush();

  // Moves for one step: the velocity that reaches the target, raised by what the step's drag will
  // take off again (Box2D damps dynamic bodies before it integrates the placement).
  const bool moves = pendingMoves_ > 0;
  if (moves) {
    for (BodyEntry& e : bodies_) {
      Rigidbody2D* rb = e.rb;
      b2Body* b = e.body;
      if (e.isStatic || !(rb->movePositionPending_ || rb->moveRotationPending_)) continue;
      bool dynamic = b->GetType() == b2_dynamicBody;
      if (rb->movePositionPending_) {
        rb->moveSavedVelocity_ = V(b->GetLinearVelocity());
        // To get 1 unit further in a step of 0.02 the body needs a speed of 50. With a linear
        // damping of 0.5 the factor k is 1.01, so 50.5 is set and Box2D's damping brings it back
        // to 50.
        rb->moveAppliedVelocity_ = (rb->moveTarget_ - V(b->GetPosition())) / dt;
        float k = dynamic ? 1 + dt * b->GetLinearDamping() : 1.0f;
        b->SetLinearVelocity(B(rb->moveAppliedVelocity_ * k));
      }
      if (rb->moveRotationPending_) {
        rb->moveSavedAngular_ = b->GetAngularVelocity();
        rb->moveAppliedAngular_ = (rb->moveAngle_ - b->GetAngle()) / dt;
        float k = dynamic ? 1 + dt * b->GetAngularDamping() : 1.0f;
        b->SetAngularVelocity(rb->moveAppliedAngular_ * k);
      }
    }
  }

  RecordStepPoses(false);
  // Raised before the step, so that pairs beginning in it carry its number and Dispatch can leave
  // out their stay.
  ++step_;
  // While this is set, OnEnd puts exits in the event queue instead of preparing them for delivery
  // outside the step.
  inStep_ = true;
  world_->Step(dt, 8, 3);
  inStep_ = false;

  // After a move the body keeps its own velocity, damped as usual, plus what the step added to it.
  if (moves) {
    pendingMoves_ = 0;
    for (BodyEntry& e : bodies_) {
      Rigidbody2D* rb = e.rb;
      b2Body* b = e.body;
      if (!(rb->movePositionPending_ || rb->moveRotationPending_)) continue;
      bool dynamic = b->GetType() == b2_dynamicBody;
      if (rb->movePositionPending_) {
        rb->movePositionPending_ = false;
        float k = dynamic ? 1 + dt * b->GetLinearDamping() : 1.0f;
        Vec2 v = V(b->GetLinearVelocity());
        // Without damping, a saved velocity of (2, 0), an applied one of (50, 0) and a result of
        // (50, -0.2) leave (2, -0.2): the move's own speed is gone, the pull of gravity stays.
        b->SetLinearVelocity(B(rb->moveSavedVelocity_ / k + (v - rb->moveAppliedVelocity_)));
      }
      if (rb->moveRotationPending_) {
        rb->moveRotationPending_ = false;
        float k = dynamic ? 1 + dt * b->GetAngularDamping() : 1.0f;
        float w = b->GetAngularVelocity();
        b->SetAngularVelocity(rb->moveSavedAngular_ / k + (w - rb->moveAppliedAngular_));
      }
    }
  }

  // The transforms are written before any callback, so game code sees the new placements. The
  // poses are recorded after that, because they keep the stamp the write left behind. Joints break
  // last, from the forces of this step.
  WriteBack();
  RecordStepPoses(true);
  Dispatch();
  CheckJoints(dt);
}

// Before the step: where each drawn body starts (after game code's moves were taken over); after
// it: where the step left it, and the transform's stamp then.
void Physics2D::RecordStepPoses(bool after) {
  for (BodyEntry& e : bodies_) {
    Rigidbody2D* rb = e.rb;
    if (!rb->interpolate || e.isStatic || !e.body) continue;
    const Vec2 p = V(e.body->GetPosition());
    float deg = e.body->GetAngle() * kRad2Deg;
    // Unwraps the angle against the last written one, as WriteBack does, so that drawing does not
    // blend through a full turn.
    if (std::fabs(deg - rb->writtenAngle_) > 180.0f) deg -= 360.0f * std::round((deg - rb->writtenAngle_) / 360.0f);
    if (!after) {
      rb->stepFromPosition_ = p;
      rb->stepFromAngle_ = deg;
      continue;
    }
    rb->stepToPosition_ = p;
    rb->stepToAngle_ = deg;
    rb->stepStamp_ = e.go->transform()->changeStamp();
    rb->stepPoses_ = true;
  }
}

// Places interpolated bodies between their last two step poses for drawing only. EndWorldDraw has
// to follow and put the real placements back before game code or the next step reads them.
void Physics2D::BeginWorldDraw() {
  drawn_.clear();
  Engine* engine = Engine::TryGet();
  if (!engine || bodies_.empty()) return;
  const TimeState& time = engine->time();
  if (time.fixedDeltaTime <= 0) return;
  // The share of a fixed step that has built up since the last one: 0.005 of 0.02 gives 0.25, so
  // the body is drawn a quarter of the way from the start pose to the end pose.
  const float k = std::clamp(time.accumulator / time.fixedDeltaTime, 0.0f, 1.0f);
  for (BodyEntry& e : bodies_) {  // parents first, so that a child is placed under its drawn parent
    Rigidbody2D* rb = e.rb;
    if (!rb->interpolate || !rb->stepPoses_ || e.isStatic || !e.body) continue;
    Transform* t = e.go->transform();
    if (t->changeStamp() != rb->stepStamp_) continue;  // moved by game code since the step
    const Vec2 p = Vec2::Lerp(rb->stepFromPosition_, rb->stepToPosition_, k);
    const float deg = rb->stepFromAngle_ + (rb->stepToAngle_ - rb->stepFromAngle_) * k;
    const Vec3 local = t->localPosition();
    // Saved before the transform is overridden, for EndWorldDraw to restore.
    drawn_.push_back({t, local, t->localRotation()});
    if (Transform* pt = t->parent()) {
      const Vec2 l = pt->localToWorld().Inverse().Apply(p);
      t->SetDrawnLocalPlacement({l.x, l.y, local.z}, deg - pt->rotation());
    } else {
      t->SetDrawnLocalPlacement({p.x, p.y, local.z}, deg);
    }
  }
}

void Physics2D::EndWorldDraw() {
  // Undone in reverse order, children before their parents.
  for (size_t i = drawn_.size(); i-- > 0;) drawn_[i].t->SetDrawnLocalPlacement(drawn_[i].local, drawn_[i].degrees);
  drawn_.clear();
}

// Watches a collider's transform chain up to, but not including, stop; a null stop means up to the
// root. A collider already tracked has its entry replaced, and the current stamp marks its
// placement as seen.
void Physics2D::Track(Collider2D* c, GameObject* stop) {
  GameObject* go = c->gameObject();
  Tracked t{go, go->parent(), stop, Transform::latestChangeStamp(), c};
  if (c->tracked_ >= 0) {
    tracked_[static_cast<size_t>(c->tracked_)] = t;
    return;
  }
  c->tracked_ = static_cast<int>(tracked_.size());
  tracked_.push_back(t);
}

void Physics2D::Untrack(Collider2D* c) {
  if (c->tracked_ < 0) return;
  size_t i = static_cast<size_t>(c->tracked_);
  // The last entry fills the gap and learns its new index. The index of c is reset afterwards, so
  // this also holds when c was the last entry.
  tracked_[i] = tracked_.back();
  tracked_[i].c->tracked_ = static_cast<int>(i);
  tracked_.pop_back();
  c->tracked_ = -1;
}

// Declares the body's transform and its Box2D placement to be in agreement, so that the changes
// made so far do not count as moves by game code.
void Physics2D::MarkSynced(Rigidbody2D* rb) {
  if (rb->index_ >= 0) bodies_[static_cast<size_t>(rb->index_)].sync = Transform::latestChangeStamp();
}

namespace {
// The newest stamp from g up to (not including) stop, remembered for the last chain asked about:
// the objects of a stage share their parents, and their entries lie next to each other.
struct ChainStamps {
  const GameObject* parent = nullptr;
  const GameObject* stop = nullptr;
  uint64_t newest = 0;
  // Needed because null for both parent and stop is a real question, asked for root objects, and
  // would otherwise match the initial state.
  bool valid = false;
  uint64_t Of(const GameObject* g, const GameObject* s) {
    if (valid && g == parent && s == stop) return newest;
    parent = g;
    stop = s;
    valid = true;
    newest = 0;
    for (; g && g != s; g = g->parent()) newest = std::max(newest, g->transform()->changeStamp());
    return newest;
  }
};

// True when the object's own placement did not change after `since`. Its parent's child stamp
// answers for all the children at once, without touching the object (a stage's colliders share a
// few parents); only when some child of it changed is the object's own stamp read.
inline bool Unchanged(const GameObject* go, const GameObject* parent, uint64_t since) {
  if (parent && parent->transform()->childChangeStamp() <= since) return true;
  return go->transform()->changeStamp() <= since;
}
}  // namespace

// Takes over what game code moved since the last look. Plain moves are copied to the bodies, while
// changes of shape relative to the body only queue the colliders, so the caller has to flush
// afterwards.
void Physics2D::PushTransforms() {
  if (GameObject::layerChanges() != seenLayerChanges_) {
    seenLayerChanges_ = GameObject::layerChanges();
    for (Collider2D* c : colliders_) {
      if (!c->fixture_ || c->gameObject()->layer() == c->layer_) continue;
      c->layer_ = c->gameObject()->layer();
      // Lets Box2D judge the existing contacts and possible new pairs under the new layer.
      c->fixture_->Refilter();
    }
  }
  if (Transform::latestChangeStamp() == seenStamp_) return;  // nothing was moved since the last look
  ChainStamps chain;
  for (Tracked& t : tracked_) {
    if (Unchanged(t.go, t.parent, t.sync) && chain.Of(t.parent, t.stop) <= t.sync) continue;
    Collider2D* c = t.c;
    GameObject* go = t.go;
    t.parent = go->parent();  // a new parent marks the object itself, so it is found before this
    t.sync = Transform::latestChangeStamp();
    Affine2 m = go->transform()->localToWorld();
    if (c->ownsBody_) {
      float r = go->transform()->rotation();
      Vec2 p{m.tx, m.ty};
      // A fixture's shape is not rescaled in place, so a changed scale or skew calls for a new
      // one. If only the placement changed, the static body is moved and the fixture stays.
      if (!SameAffine(Affine2::TRS(p, r, {1, 1}).Inverse() * m, c->built_)) {
        c->rebuild_ = true;
        Queue(c);
      } else {
        c->body_->SetTransform(B(p), r * kDeg2Rad);
      }
    } else if (Rigidbody2D* rb = c->rigidbody_) {
      Vec2 bp;
      float br = 0;
      WorldPose(rb->transform(), bp, br);
      // When the body moved and carried the collider along, the relative matrix is the same and
      // nothing is done. Only a move against the body needs a rebuild.
      if (!SameAffine(Affine2::TRS(bp, br, {1, 1}).Inverse() * m, c->built_)) {
        c->rebuild_ = true;
        Queue(c);
      }
    }
  }
  chain.valid = false;
  for (BodyEntry& e : bodies_) {
    if (Unchanged(e.go, e.parent, e.sync) && chain.Of(e.parent, nullptr) <= e.sync) continue;
    e.parent = e.go->parent();
    Rigidbody2D* rb = e.rb;
    b2Body* b = e.body;
    Transform* t = rb->transform();
    Vec2 p;
    float deg = 0;
    WorldPose(t, p, deg);
    b2Vec2 bp = b->GetPosition();
    float rad = deg * kDeg2Rad;
    // Small differences come from the conversion between local and world space. Writing them to
    // the body would wake sleeping bodies and disturb resting contacts.
    if (std::fabs(bp.x - p.x) > 1e-5f * (1 + std::fabs(p.x)) || std::fabs(bp.y - p.y) > 1e-5f * (1 + std::fabs(p.y)) ||
        std::fabs(b->GetAngle() - rad) > 1e-6f) {
      b->SetTransform(B(p), rad);
      if (!e.isStatic) b->SetAwake(true);
      rb->writtenAngle_ = deg;
    }
    // Covers the colliders on the body's own object too, which are not tracked. The scale is baked
    // into their shapes, so all attached colliders are rebuilt.
    Vec2 s = t->lossyScale();
    if (std::fabs(s.x - rb->builtScale_.x) > 1e-6f || std::fabs(s.y - rb->builtScale_.y) > 1e-6f) {
      rb->builtScale_ = s;
      for (Collider2D* c : rb->attached_) {
        c->rebuild_ = true;
        Queue(c);
      }
    }
    e.sync = Transform::latestChangeStamp();
  }
  seenStamp_ = Transform::latestChangeStamp();
}

// Copies the bodies' placements to their transforms. Parents come first, so a child's local
// placement is worked out from the parent placement just written.
void Physics2D::WriteBack() {
  for (BodyEntry& e : bodies_) {
    if (e.isStatic) continue;
    b2Body* b = e.body;
    // A sleeping body has not moved, unless a body above it in the hierarchy was just written.
    if (!b->IsAwake() && !(e.nested && ChainChanged(e.parent, nullptr, e.sync))) continue;
    Rigidbody2D* rb = e.rb;
    b2Vec2 p = b->GetPosition();
    float deg = b->GetAngle() * kRad2Deg;
    // Keep the rotation continuous with what was written before.
    float prev = rb->writtenAngle_;
    // With 370 written before and 10 read now the difference is -360, so one turn is added and 370
    // is kept. Without this the transform would jump by a full turn.
    if (std::fabs(deg - prev) > 180.0f) deg -= 360.0f * std::round((deg - prev) / 360.0f);
    rb->writtenAngle_ = deg;
    Transform* t = e.go->transform();
    // Physics knows no depth, so the local z is carried over unchanged.
    float z = t->localPosition().z;
    if (!e.parent) {
      t->set_localPosition({p.x, p.y, z});
      t->set_localRotation(deg);
    } else {
      Transform* pt = e.parent->transform();
      Vec2 local = pt->localToWorld().Inverse().Apply({p.x, p.y});
      t->set_localPosition({local.x, local.y, z});
      t->set_localRotation(deg - pt->rotation());
    }
    // Marks these writes as seen, so that the next PushTransforms does not take them for moves by
    // game code.
    e.sync = Transform::latestChangeStamp();
  }
  seenStamp_ = Transform::latestChangeStamp();
}

// ---- contacts ----

int Physics2D::FindPair(Collider2D* a, Collider2D* b) const {
  // Expects the collider with the smaller serial as a, the order in which OnBegin stores pairs.
  // The shorter of the two lists is searched, which helps when one side is a large ground collider
  // with many contacts.
  const std::vector<int>& list = a->pairs_.size() <= b->pairs_.size() ? a->pairs_ : b->pairs_;
  for (int idx : list) {
    const Pair& p = pairs_[static_cast<size_t>(idx)];
    if (p.a == a && p.b == b) return idx;
  }
  return -1;
}

// Returns the slot for reuse and leaves its generation as it is. OnBegin raises the generation on
// reuse, so an event queued for the old pair no longer matches.
void Physics2D::FreePair(int idx) {
  Pair& p = pairs_[static_cast<size_t>(idx)];
  auto drop = [idx](std::vector<int>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == idx) {
        v[i] = v.back();
        v.pop_back();
        return;
      }
  };
  drop(p.a->pairs_);
  drop(p.b->pairs_);
  p.live = false;
  p.announced = false;
  p.contact = nullptr;
  p.a = p.b = nullptr;
  freePairs_.push_back(idx);
  --pairCount_;
}

void Physics2D::FillContact(b2Contact* contact, Collider2D* a, ContactData& out, bool withVelocity,
                            bool withImpulses) const {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Manifold* m = contact->GetManifold();
  // Box2D's fixture order need not match the pair's order by serial. The normal runs from fixture
  // A to fixture B, so it is turned where needed to point from a to the other collider.
  bool aIsA = ColliderOf(contact->GetFixtureA()) == a;
  Vec2 n = V(wm.normal);
  out.count = m->pointCount;
  out.normal = aIsA ? n : -n;
  for (int i = 0; i < m->pointCount && i < 2; ++i) {
    out.points[i] = V(wm.points[i]);
    // Without this flag the impulses already in out stay as they are, which keeps the sums
    // gathered by OnPostSolve.
    if (withImpulses) {
      out.normalImpulse[i] = m->points[i].normalImpulse;
      out.tangentImpulse[i] = m->points[i].tangentImpulse;
    }
  }
  if (withVelocity) {
    b2Body* ba = (aIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    b2Body* bb = (aIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    // Velocities are taken at the contact point, so spin counts as well. Without a point, the
    // centre of a's body stands in.
    b2Vec2 at = out.count > 0 ? B(out.points[0]) : ba->GetWorldCenter();
    out.relativeVelocity = V(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
  }
}

// Starts or extends the pair of two colliders. A chain can touch the same collider with several
// edges, each a contact of its own; they are counted, and only the first one queues an enter.
void Physics2D::OnBegin(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  if (a->serial_ > b->serial_) std::swap(a, b);
  int idx = FindPair(a, b);
  if (idx >= 0) {
    Pair& p = pairs_[static_cast<size_t>(idx)];
    ++p.count;
    if (!p.contact) p.contact = contact;
    return;
  }
  if (!freePairs_.empty()) {
    idx = freePairs_.back();
    freePairs_.pop_back();
  } else {
    idx = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[static_cast<size_t>(idx)];
  p.a = a;
  p.b = b;
  p.bodyA = a->body_;
  p.bodyB = b->body_;
  p.contact = contact;
  p.count = 1;
  // Tells this use of the slot apart from earlier ones when events are matched to pairs.
  ++p.generation;
  p.enteredStep = step_;
  p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  p.announced = false;
  p.live = true;
  a->pairs_.push_back(idx);
  b->pairs_.push_back(idx);
  ++pairCount_;
  QueuedEvent& e = events_.emplace_back();
  e.a = a;
  e.b = b;
  e.pair = idx;
  e.generation = p.generation;
  e.enter = true;
  e.trigger = p.trigger;
  if (!p.trigger) {
    e.contact = contact;
    FillContact(contact, a, e.data, true, false);  // the approach velocity, before the step resolves it
    // Switches on the gathering of impulses in PostSolve until Dispatch resets the count.
    ++solidEnters_;
  }
}

void Physics2D::OnEnd(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  if (a->serial_ > b->serial_) std::swap(a, b);
  int idx = FindPair(a, b);
  if (idx < 0) return;
  Pair& p = pairs_[static_cast<size_t>(idx)];
  // The pair may live on through another contact; PairContact looks for that one when it is
  // needed.
  if (p.contact == contact) p.contact = nullptr;
  if (--p.count > 0) return;
  QueuedEvent e;
  e.a = a;
  e.b = b;
  e.pair = idx;
  e.generation = p.generation;
  e.trigger = p.trigger;
  if (a->body_ && b->body_)
    e.data.relativeVelocity = V(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
  bool announced = p.announced;
  uint32_t gen = p.generation;
  FreePair(idx);
  // An exit from within the step queues behind its enter, so both arrive in order. Outside the
  // step, a pair whose enter was delivered gets its exit through EndOutside.
  if (inStep_) {
    events_.push_back(e);
  } else if (announced) {
    outsideExits_.push_back(e);
  } else {
    // Its enter has not been delivered yet: it never will be.
    for (size_t i = cursor_; i < events_.size(); ++i)
      if (events_[i].pair == idx && events_[i].generation == gen) events_[i].dead = true;
  }
}

void Physics2D::OnPostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // The impulses of a contact's first step, summed over the step's solves: a contact that begins in
  // the continuous (time of impact) pass keeps none in its manifold.
  for (size_t i = events_.size(); i-- > 0;) {
    QueuedEvent& e = events_[i];
    // Dispatch clears the contact pointers, so only enters still waiting can match. The search
    // starts with the newest, and a contact from an earlier step finds no event and adds nothing.
    if (e.contact != contact || !e.enter) continue;
    for (int k = 0; k < impulse->count && k < 2; ++k) {
      e.data.normalImpulse[k] += impulse->normalImpulses[k];
      e.data.tangentImpulse[k] += impulse->tangentImpulses[k];
    }
    return;
  }
}

// Returns the remembered contact or finds another one that touches between the same two fixtures,
// in either order. That is needed when the remembered contact ended while the pair still touches
// elsewhere.
b2Contact* Physics2D::PairContact(Pair& p) {
  if (p.contact) return p.contact;
  if (!p.a->fixture_ || !p.b->fixture_) return nullptr;
  for (b2ContactEdge* ce = p.a->body_->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if (!c->IsTouching()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if ((fa == p.a->fixture_ && fb == p.b->fixture_) || (fa == p.b->fixture_ && fb == p.a->fixture_)) {
      p.contact = c;
      return c;
    }
  }
  return nullptr;
}

void Physics2D::MakeCollision(const ContactData& d, Collider2D* self, Collider2D* other, bool selfIsA,
                              Collision2D& out) const {
  // The data is stored from a's view. With a stored normal of (1, 0), a receives (-1, 0) and b
  // receives (1, 0), each pointing towards the receiver; the relative velocity changes sign for b.
  float s = selfIsA ? 1.0f : -1.0f;
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->rigidbody_;
  out.otherRigidbody = self->rigidbody_;
  out.gameObject = other->gameObject();
  out.relativeVelocity = d.relativeVelocity * s;
  out.contactCount = d.count;
  for (int i = 0; i < d.count && i < 2; ++i) {
    out.contacts[i].point = d.points[i];
    out.contacts[i].normal = d.normal * -s;  // from the other side towards this one
    out.contacts[i].normalImpulse = d.normalImpulse[i];
    out.contacts[i].tangentImpulse = d.tangentImpulse[i];
  }
}

// Compares addresses without reading through the pointer, so it may be asked about a collider that
// has been deleted. It walks the whole list, which is why callers look at detachCount_ first.
bool Physics2D::StillThere(const Collider2D* c) const {
  return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
}

// Calls the components on the collider's object, then those on its body's object if that is
// another one. A false result means that one of the two colliders left during a callback and
// neither may be used again.
bool Physics2D::DeliverSide(Collider2D* self, Collider2D* other, int kind, bool trigger, const ContactData* data,
                            bool selfIsA) {
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (self->rigidbody_ && self->rigidbody_->gameObject() != objects[0]) objects[1] = self->rigidbody_->gameObject();
  Collision2D collision;
  bool built = false;
  for (GameObject* go : objects) {
    if (!go) continue;
    // The size and the entry are read anew each round, because a callback may add or remove
    // components.
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* comp = go->components()[i].get();
      if (kind == kStay && !(trigger ? comp->wantsTriggerStay() : comp->wantsCollisionStay())) continue;
      if (!comp->isActiveAndEnabled()) continue;
      uint64_t dc = detachCount_;
      if (trigger) {
        if (kind == kEnter) comp->OnTriggerEnter2D(*other);
        else if (kind == kStay) comp->OnTriggerStay2D(*other);
        else comp->OnTriggerExit2D(*other);
      } else {
        // Built for the first component that takes the call and shared by the rest, so a side with
        // no receiver costs nothing.
        if (!built) {
          static const ContactData empty;
          MakeCollision(data ? *data : empty, self, other, selfIsA, collision);
          built = true;
        }
        if (kind == kEnter) comp->OnCollisionEnter2D(collision);
        else if (kind == kStay) comp->OnCollisionStay2D(collision);
        else comp->OnCollisionExit2D(collision);
      }
      if (detachCount_ != dc && (!StillThere(self) || !StillThere(other))) return false;
    }
  }
  return true;
}

// Informs a's side first. If that removes either collider, b's side is not called for this event.
bool Physics2D::Deliver(Collider2D* a, Collider2D* b, int kind, bool trigger, const ContactData* data) {
  if (!DeliverSide(a, b, kind, trigger, data, true)) return false;
  return DeliverSide(b, a, kind, trigger, data, false);
}

void Physics2D::Scrub(Collider2D* c) {
  // Events of a collider that leaves while callbacks run: enters not yet delivered are dropped,
  // with the exits that would follow them; other exits go out now, while it still exists.
  for (size_t i = cursor_ + 1; i < events_.size(); ++i) {
    QueuedEvent& e = events_[i];
    if (e.dead || (e.a != c && e.b != c)) continue;
    e.dead = true;
    if (e.enter) {
      // Only the first exit after the dropped enter belongs to it; a later one may follow another
      // enter of the same two colliders.
      for (size_t k = i + 1; k < events_.size(); ++k)
        if (!events_[k].enter && events_[k].a == e.a && events_[k].b == e.b) {
          events_[k].dead = true;
          break;
        }
    } else {
      QueuedEvent copy = e;
      copy.dead = false;
      // The Detach that called this delivers the copy in its EndOutside, because the event names
      // the leaving collider.
      outsideExits_.push_back(copy);
    }
  }
}

// Inside a nested removal only the exits of the leaving collider go out, as it may not exist
// later. The others wait for the outermost call.
void Physics2D::EndOutside(Collider2D* leaving) {
  --outsideDepth_;
  for (size_t i = 0; i < outsideExits_.size(); ++i) {
    if (outsideExits_[i].dead) continue;
    if (outsideDepth_ > 0 && outsideExits_[i].a != leaving && outsideExits_[i].b != leaving) continue;
    // Marked as done and copied before delivery, since a callback can remove more, come back here
    // and make the list grow.
    outsideExits_[i].dead = true;
    QueuedEvent e = outsideExits_[i];
    Deliver(e.a, e.b, kExit, e.trigger, &e.data);
  }
  // Cleared only at the outermost level, because outer calls may still be walking the list by
  // index.
  if (outsideDepth_ == 0) outsideExits_.clear();
}

// Delivers the step's enters and exits in the order they occurred, then the stays.
void Physics2D::Dispatch() {
  dispatching_ = true;
  // Impulses and points of new contacts, read before any callback can change the world.
  for (QueuedEvent& e : events_) {
    // Refreshes points and normal only. The approach velocity from OnBegin and the impulses from
    // OnPostSolve are kept.
    if (e.enter && e.contact) FillContact(e.contact, e.a, e.data, false, false);
    e.contact = nullptr;
  }
  solidEnters_ = 0;
  // The cursor is a member so that Scrub and OnEnd can tell which events are still to come.
  for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
    if (events_[cursor_].dead) continue;
    QueuedEvent e = events_[cursor_];
    if (e.enter) {
      Pair& p = pairs_[static_cast<size_t>(e.pair)];
      // From now on the pair may receive stays and an exit. The generation check skips a pair that
      // ended within the step and whose slot now serves another.
      if (p.live && p.generation == e.generation) p.announced = true;
    }
    Deliver(e.a, e.b, e.enter ? kEnter : kExit, e.trigger, &e.data);
  }
  events_.clear();
  cursor_ = 0;

  // Stays, for pairs that touched before this step and are not asleep.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    if (!p.live || !p.announced || p.enteredStep == step_) continue;
    // One awake body is enough for a stay, so a collider resting on static ground still gets it
    // while its own body is awake.
    if (!p.bodyA->IsAwake() && !p.bodyB->IsAwake()) continue;
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    if (p.trigger) {
      Deliver(a, b, kStay, true, nullptr);
      continue;
    }
    // Looks for a listener on both objects first, so that contacts nobody follows are spared the
    // search and the manifold work.
    auto wants = [](Collider2D* c) {
      GameObject* objects[2] = {c->gameObject(), c->rigidbody_ ? c->rigidbody_->gameObject() : nullptr};
      for (int k = 0; k < 2; ++k) {
        if (!objects[k] || (k == 1 && objects[1] == objects[0])) continue;
        for (auto& comp : objects[k]->components())
          if (comp->wantsCollisionStay() && comp->isActiveAndEnabled()) return true;
      }
      return false;
    };
    if (!wants(a) && !wants(b)) continue;
    b2Contact* contact = PairContact(p);
    if (!contact) continue;
    ContactData d;
    FillContact(contact, a, d, true, true);
    Deliver(a, b, kStay, false, &d);
  }
  dispatching_ = false;
}

// ---- queries ----

int Physics2D::OverlapCircle(Vec2 point, float radius, std::vector<Collider2D*>& results, uint32_t layerMask) {
  results.clear();
  Physics2D& p = Get();
  // Lets colliders enabled since the last step be found. Transforms moved since then are not
  // pushed here, so the query sees the placements the world has now.
  p.Flush();
  if (radius < 0) return 0;
  using Hit = QueryHit;
  std::vector<Hit>& hits = p.hits_;
  hits.clear();
  b2CircleShape probe;
  // The probe is a bare point, and its distance to each shape is compared with the radius. A
  // collider that contains the point has distance 0 and is found even with radius 0.
  probe.m_radius = 0;
  probe.m_p.Set(point.x, point.y);
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  const b2BroadPhase& bp = p.world_->GetContactManager().m_broadPhase;
  struct Query {
    const b2BroadPhase* bp;
    const b2CircleShape* probe;
    float radius;
    uint32_t mask;
    std::vector<Hit>* hits;
    bool QueryCallback(int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      Collider2D* c = ColliderOf(f);
      // The layer is read from the object itself, so a change not yet pushed already counts.
      // Returning true lets the broad phase go on to the next candidate.
      if (!c || !((mask >> (c->gameObject()->layer() & 31)) & 1u)) return true;
      b2DistanceInput in;
      in.proxyA.Set(f->GetShape(), proxy->childIndex);
      in.proxyB.Set(probe, 0);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.SetIdentity();
      // Takes the shapes' own radii into account; without it a circle collider would be measured
      // from its centre.
      in.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      // The broad phase only compares boxes, so candidates near the corners of the square are
      // sorted out here.
      if (out.distance <= radius) hits->push_back({c, out.distance});
      return true;
    }
  } query{&bp, &probe, radius, layerMask, &hits};
  bp.Query(&query, box);
  // One entry per collider (a chain is met once per edge), nearest first, then creation order.
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    // Groups the hits by collider with the nearest first, so that unique keeps the smallest
    // distance: of 0.5 and 0.2 for one chain, 0.2 stays.
    return x.c->serial_ != y.c->serial_ ? x.c->serial_ < y.c->serial_ : x.d < y.d;
  });
  hits.erase(std::unique(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.c == y.c; }), hits.end());
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    // The serial settles equal distances, which makes the order the same on each call.
    return x.d != y.d ? x.d < y.d : x.c->serial_ < y.c->serial_;
  });
  for (const Hit& h : hits) results.push_back(h.c);
  return static_cast<int>(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  OverlapCircle(point, radius, out, layerMask);
  return out;
}

}  // namespace engine
