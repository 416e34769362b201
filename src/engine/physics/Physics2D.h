#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/serial/Field.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
struct b2ContactImpulse;

namespace engine {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// The 2D physics of one Engine: owns the Box2D world and runs one step per fixed step, after the
// FixedUpdates: bring in placements that game code set, step (8 velocity, 3 position iterations),
// write placements back, deliver the contact and trigger callbacks queued during the step, then
// break overloaded joints. Callbacks never run inside Box2D; they go to the components of each
// collider's object and of its body's object (only active, enabled ones):
//   - OnTriggerEnter2D/Stay2D/Exit2D when either collider is a trigger, OnCollisionEnter2D/Stay2D/
//     Exit2D otherwise; enter and exit once per pair of colliders however many edges of a chain touch;
//     stay every later step while they touch, except while both bodies sleep (nothing changes then).
//   - A collider that leaves the simulation (disabled, deactivated, destroyed, reshaped) sends the
//     exits of its pairs at that moment, while it still exists.
// Layers meet according to a 32x32 collision matrix (all pairs collide until told otherwise); it
// applies to triggers too. Queries see the placements of the last step.
// Created on first use by the physics components, or by Get().
class Physics2D : public EngineModule {
 public:
  Physics2D();
  ~Physics2D() override;

  // The current engine's physics, created when there is none yet.
  static Physics2D& Get();
  static Physics2D* TryGet();

  static Vec2 gravity();
  static void set_gravity(Vec2 g);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);
  // Settings from JSON: {"gravity": [x, y], "ignoreLayerCollisions": [["Player", "Bullet"], [8, 9]]}.
  // The pairs listed are the whole list: every other pair of layers collides; gravity stays as it is
  // when not given. Layers by name or number. On error nothing changes and the message names the
  // file and the place.
  static bool ApplySettings(const Json& doc, const std::string& file, std::string& error);
  // The same from a file of the asset folder.
  static bool LoadSettings(const std::string& assetPath, std::string& error);

  // Colliders on the mask's layers that overlap the circle, each once, nearest first (distance from
  // the centre to the shape, 0 inside it), ties in the order the colliders were first enabled.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
  // The same into a caller's list (cleared first); returns the count.
  static int OverlapCircle(Vec2 point, float radius, std::vector<Collider2D*>& results, uint32_t layerMask = kAllLayers);

  // Runs one step now, as the engine does each fixed step.
  void PhysicsStep(float dt) override;
  // Bodies with interpolate on are drawn between their last two placements.
  void BeginWorldDraw() override;
  void EndWorldDraw() override;

  // Every body of the world, in the world's own order: what two games in step must agree on.
  struct BodyState {
    Vec2 position, velocity;
    float angle = 0, angularVelocity = 0;
    bool awake = false;
  };
  static std::vector<BodyState> BodyStates();

  // For tests and benchmarks.
  b2World& world() { return *world_; }
  size_t touchingPairs() const { return pairCount_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class WheelJoint2D;
  struct Hooks;
  struct Pair {
    Collider2D* a = nullptr;  // lower serial
    Collider2D* b = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    b2Contact* contact = nullptr;  // one touching contact of the pair, or nullptr (find one)
    int count = 0;                 // touching Box2D contacts (chain edges count apiece)
    uint32_t generation = 0;
    uint64_t enteredStep = 0;
    bool trigger = false;
    bool announced = false;  // its enter was delivered
    bool live = false;
  };
  struct ContactData {
    int count = 0;
    Vec2 points[2];
    Vec2 normal;  // from a to b
    float normalImpulse[2] = {0, 0}, tangentImpulse[2] = {0, 0};
    Vec2 relativeVelocity;  // b relative to a
  };
  // A collider whose placement on its body can change: one with a static body of its own, or one on
  // a child object of its body. Kept in one dense list so that the per-step check stays cheap.
  struct Tracked {
    GameObject* go;
    GameObject* parent;
    GameObject* stop;  // the body's object (its placement does not matter), or nullptr
    uint64_t sync;     // transform stamps up to this are reflected in the fixture
    Collider2D* c;
  };
  struct BodyEntry {
    Rigidbody2D* rb;
    b2Body* body;
    GameObject* go;
    GameObject* parent;
    uint64_t sync;
    bool isStatic;
    bool nested;  // has a body above it in the hierarchy
  };
  struct QueryHit {
    Collider2D* c;
    float d;
  };
  struct QueuedEvent {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;
    int pair = -1;
    uint32_t generation = 0;
    bool enter = false;
    bool trigger = false;
    bool dead = false;
    ContactData data;
  };

  // Collider and body bookkeeping, called by the components.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Queue(Collider2D* c);
  void Register(Rigidbody2D* rb);
  void Unregister(Rigidbody2D* rb);
  void Register(WheelJoint2D* j);
  void Unregister(WheelJoint2D* j);
  void QueueJoint(WheelJoint2D* j);
  // Makes the pending attachments, rebuilds and joints.
  void Flush();
  bool HasQueue() const { return !queue_.empty() || !massQueue_.empty(); }
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  void DestroyBody(Rigidbody2D* rb);
  void ApplyMass(Rigidbody2D* rb);
  void CreateJoint(WheelJoint2D* j);
  void DestroyJoint(WheelJoint2D* j);
  void SetBodyType(Rigidbody2D* rb, int type);
  void Track(Collider2D* c, GameObject* stop);
  void Untrack(Collider2D* c);
  void MarkSynced(Rigidbody2D* rb);

  // Step phases.
  void PushTransforms();
  void WriteBack();
  void RecordStepPoses(bool after);
  void Dispatch();
  void CheckJoints(float dt);

  // Contacts.
  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  int FindPair(Collider2D* a, Collider2D* b) const;
  void FreePair(int index);
  void FillContact(b2Contact* contact, Collider2D* a, ContactData& out, bool withVelocity, bool withImpulses) const;
  void OnPostSolve(b2Contact* contact, const b2ContactImpulse* impulse);
  b2Contact* PairContact(Pair& p);
  void MakeCollision(const ContactData& d, Collider2D* self, Collider2D* other, bool selfIsA, Collision2D& out) const;
  // Delivers an enter/exit/stay to both sides; false when a callback took a collider away.
  bool Deliver(Collider2D* a, Collider2D* b, int kind, bool trigger, const ContactData* data);
  bool DeliverSide(Collider2D* self, Collider2D* other, int kind, bool trigger, const ContactData* data, bool selfIsA);
  bool StillThere(const Collider2D* c) const;
  // Exits of colliders leaving the world outside the step are delivered when the change is done.
  void BeginOutside() { ++outsideDepth_; }
  void EndOutside(Collider2D* leaving);
  void Scrub(Collider2D* c);

  bool ShouldCollide(int layerA, int layerB) const { return (matrix_[layerA & 31] >> (layerB & 31)) & 1u; }
  void RefilterLayers(int layerA, int layerB);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Hooks> hooks_;
  b2Body* ground_ = nullptr;  // joints without a connected body hang on it
  uint32_t matrix_[32];
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> queue_;
  std::vector<BodyEntry> bodies_;  // parents before children
  std::vector<Tracked> tracked_;
  std::vector<Rigidbody2D*> massQueue_;
  bool bodiesSorted_ = true;
  std::vector<WheelJoint2D*> joints_;
  std::vector<WheelJoint2D*> jointQueue_;
  std::vector<WheelJoint2D*> broken_;
  std::vector<Pair> pairs_;
  std::vector<int> freePairs_;
  size_t pairCount_ = 0;
  std::vector<QueuedEvent> events_;
  std::vector<QueuedEvent> outsideExits_;
  std::vector<QueryHit> hits_;
  struct DrawnPlacement {
    Transform* t;
    Vec3 local;
    float degrees;
  };
  std::vector<DrawnPlacement> drawn_;  // logic placements to put back after drawing, in the order changed
  size_t cursor_ = 0;  // event being delivered
  int solidEnters_ = 0;  // solid enters queued in this step, waiting for their impulses
  bool inStep_ = false;
  bool dispatching_ = false;
  bool flushing_ = false;
  int outsideDepth_ = 0;
  uint64_t step_ = 0;
  uint64_t seenStamp_ = ~0ull;  // Transform::latestChangeStamp() when placements were last compared
  uint64_t seenLayerChanges_ = 0;
  int pendingMoves_ = 0;
  uint64_t detachCount_ = 0;
  uint32_t nextSerial_ = 0;
};

}  // namespace engine
