/*
 * Measures a physics step through the engine's layer and compares it with the same step on bare
 * Box2D. Shared helper functions supply positions and the driving force to LayerWorld and
 * RawWorld, and each world counts its own steps to know which way to push. One benchmark times the
 * layer alone; the other steps both worlds in turn and divides the totals. A change to a body,
 * shape or joint in one world must be repeated in the other, or the ratio compares different work.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

using namespace engine;

// A stage-sized world built twice, once through our physics layer and once on Box2D directly, with
// the same bodies, shapes, masses and drags: a 10,000-unit ground chain, 200 static boxes, 100
// dynamic boxes resting on the ground and one body on two wheel joints driven to and fro.
namespace {

constexpr float kDt = 0.02f;
constexpr int kGroundPoints = 2001;  // every 5 units
constexpr float kStageLength = 10000;

// The two waves stay within 4.5 units of zero and their slope never passes about 0.1, so the
// ground is gently rolling.
float GroundHeight(float x) { return 3 * std::sin(x / 80) + 1.5f * std::sin(x / 23); }
// Places run from x = 25 to 9975, inside the stage. The boxes are 2 high, so a centre 1.2 up
// leaves 0.2 below them at the middle.
Vec2 ObstacleAt(int i) { float x = 25 + 50.0f * i; return {x, GroundHeight(x) + 1.2f}; }
// Crates start at x = 40, 140 and so on, at least 15 from the nearest obstacle centre, and drop
// about one unit to the ground.
Vec2 CrateAt(int i) { float x = 40 + 100.0f * i; return {x, GroundHeight(x) + 1.5f}; }
constexpr float kHullX = 60;
float HullY() { return GroundHeight(kHullX) + 3.5f; }
constexpr float kWheelX[2] = {-1, 1};
constexpr float kWheelDrop = 1.1f;  // wheel centres below the hull's
// Integer division flips the sign every 400 steps, which is 8 seconds: steps 0 to 399 push right,
// 400 to 799 left.
float Drive(long step) { return (step / 400) % 2 == 0 ? 150.0f : -150.0f; }

std::vector<Vec2> GroundPoints() {
  std::vector<Vec2> pts;
  for (int i = 0; i < kGroundPoints; ++i) {
    float x = kStageLength * i / (kGroundPoints - 1);
    pts.push_back({x, GroundHeight(x)});
  }
  return pts;
}

struct LayerWorld {
  // Built by the member initialiser because the constructor body creates objects straight away and
  // needs an engine by then.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Physics2D* physics = nullptr;
  Rigidbody2D* hull = nullptr;
  GameObject* camera = nullptr;
  long steps = 0;

  LayerWorld() {
    camera = GameObject::Create("Camera");
    GameObject* stage = GameObject::Create("Stage");
    GameObject* ground = GameObject::Create("Ground", stage->transform());
    ground->AddComponent<EdgeCollider2D>()->set_points(GroundPoints());
    GameObject* obstacles = GameObject::Create("Obstacles", stage->transform());
    for (int i = 0; i < 200; ++i) {
      GameObject* g = GameObject::Create("Obstacle", obstacles->transform());
      Vec2 p = ObstacleAt(i);
      g->transform()->set_position({p.x, p.y, 0});
      g->AddComponent<BoxCollider2D>()->set_size({2, 2});
    }
    GameObject* items = GameObject::Create("Items", stage->transform());
    for (int i = 0; i < 100; ++i) {
      GameObject* g = GameObject::Create("Crate", items->transform());
      Vec2 p = CrateAt(i);
      g->transform()->set_position({p.x, p.y, 0});
      // Size and mass are left at the layer's defaults; RawWorld has to spell out matching values,
      // a 1 by 1 box with density 1.
      g->AddComponent<Rigidbody2D>();
      g->AddComponent<BoxCollider2D>();
    }
    GameObject* plane = GameObject::Create("Airplane");
    plane->transform()->set_position({kHullX, HullY(), 0});
    hull = plane->AddComponent<Rigidbody2D>();
    hull->set_mass(10);
    plane->AddComponent<BoxCollider2D>()->set_size({3, 0.6f});
    for (float wx : kWheelX) {
      GameObject* w = GameObject::Create("Wheel", plane->transform());
      w->transform()->set_localPosition({wx, -kWheelDrop, 0});
      w->AddComponent<Rigidbody2D>();
      w->AddComponent<CircleCollider2D>()->set_radius(0.5f);
      auto* j = plane->AddComponent<WheelJoint2D>();
      j->set_connectedBody(w->GetComponent<Rigidbody2D>());
      // The anchor equals the wheel's local position, so the joint starts with its two ends
      // together.
      j->set_anchor({wx, -kWheelDrop});
      j->set_breakForce(1e6f);
    }
    physics = &Physics2D::Get();
  }
  void Step() {
    // Game code moves something every step (here a camera following the airplane), so the layer
    // always has to look for placements set from outside.
    Vec2 p = hull->position();
    camera->transform()->set_position({p.x, p.y, -10});
    hull->AddForce({Drive(steps++), 0});
    // The physics is stepped directly, not through Engine::Frame, so the rest of a frame stays out
    // of the figure.
    physics->PhysicsStep(kDt);
  }
};

struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  b2Body* hull = nullptr;
  long steps = 0;

  b2Body* Static(Vec2 at) {
    b2BodyDef def;
    def.position.Set(at.x, at.y);
    return world.CreateBody(&def);
  }
  b2Body* Dynamic(Vec2 at) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;  // the layer's default angular drag
    return world.CreateBody(&def);
  }
  static void Fixture(b2Body* b, const b2Shape& shape, float density) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = 0.4f;
    b->CreateFixture(&def);
  }

  RawWorld() {
    std::vector<Vec2> pts = GroundPoints();
    std::vector<b2Vec2> v;
    // Chain edges collide on one side only, to the right of their direction. Running from high x
    // to low x makes that side face up.
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) v.push_back({it->x, it->y});  // solid from above
    b2ChainShape chain;
    size_t n = v.size();
    // The extra end points continue the first and last edges in a straight line, at x = 10005 and
    // x = -5, so the chain's ends behave as if the ground went on.
    chain.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
    Fixture(Static({0, 0}), chain, 0);
    for (int i = 0; i < 200; ++i) {
      b2PolygonShape box;
      // SetAsBox takes half sizes, so 1 and 1 match the layer's 2 by 2 box.
      box.SetAsBox(1, 1);
      Fixture(Static(ObstacleAt(i)), box, 1);
    }
    for (int i = 0; i < 100; ++i) {
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      Fixture(Dynamic(CrateAt(i)), box, 1);
    }
    hull = Dynamic({kHullX, HullY()});
    b2PolygonShape body;
    body.SetAsBox(1.5f, 0.3f);
    // Density is mass over area: 10 / 1.8 is about 5.56, which gives the hull the mass of 10 set
    // in LayerWorld.
    Fixture(hull, body, 10 / (3 * 0.6f));
    for (float wx : kWheelX) {
      b2Body* w = Dynamic({kHullX + wx, HullY() - kWheelDrop});
      b2CircleShape wheel;
      wheel.m_radius = 0.5f;
      // The wheel's area is pi times 0.25, so this density makes its mass 1.
      Fixture(w, wheel, 1 / (b2_pi * 0.25f));
      b2WheelJointDef def;
      def.bodyA = hull;
      def.bodyB = w;
      def.localAnchorA.Set(wx, -kWheelDrop);
      def.localAnchorB.SetZero();
      def.localAxisA.Set(0, 1);
      // Turns a 2 Hz spring with damping ratio 0.7 into stiffness and damping. It reads the masses
      // of both bodies, so their fixtures must be attached first.
      b2LinearStiffness(def.stiffness, def.damping, 2, 0.7f, hull, w);
      world.CreateJoint(&def);
    }
  }
  void Step() {
    // The last argument wakes the hull, since a sleeping body would ignore the force.
    hull->ApplyForceToCenter(b2Vec2(Drive(steps++), 0), true);
    world.Step(kDt, 8, 3);
  }
};

constexpr int kWarmup = 250;  // the crates come to rest

// One step of the stage world through the layer.
void physics_step_us(benchmark::State& state) {
  LayerWorld w;
  for (int i = 0; i < kWarmup; ++i) w.Step();
  for (auto _ : state) w.Step();
}
BENCHMARK(physics_step_us)->Unit(benchmark::kMicrosecond);

// The same step through the layer divided by the world stepped on Box2D directly, interleaved so
// that both see the same machine state.
void physics_overhead_ratio(benchmark::State& state) {
  LayerWorld layer;
  RawWorld raw;
  // Both worlds take the same number of warm-up steps, so their step counters, and with them the
  // push direction, agree when timing starts.
  for (int i = 0; i < kWarmup; ++i) {
    layer.Step();
    raw.Step();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration layerTime{}, rawTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    layer.Step();
    auto t1 = Clock::now();
    raw.Step();
    auto t2 = Clock::now();
    layerTime += t1 - t0;
    rawTime += t2 - t1;
  }
  // A value of 1 would mean the layer costs nothing extra; 60 ms against 50 ms in total gives 1.2.
  state.counters["physics_overhead_ratio"] =
      std::chrono::duration<double>(layerTime).count() / std::chrono::duration<double>(rawTime).count();
  state.counters["raw_step_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / state.iterations();
}
BENCHMARK(physics_overhead_ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
