/*
 * Checks how Rigidbody2D and the colliders behave under the fixed step, mostly by stepping a small
 * scene and comparing it with numbers worked out by hand or by a loop in the test. Steps runs
 * frames of kDt = 0.02 s, one physics step each, so a speed of 1 moves a body 0.02 units per step.
 * Changes from game code are made between steps: some show at once, while others are checked after
 * the next step. Gravity is a global setting, so tests that need exact positions without a fall
 * set it to zero first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"
#include "engine/serial/Instantiate.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::PhysicsTest;

TEST_F(PhysicsTest, GravityScaleScalesTheFall) {
  const float scales[] = {1.0f, 0.5f, 0.0f, -1.0f};
  std::vector<Rigidbody2D*> bodies;
  for (float s : scales) {
    // The bodies share one spot but have no colliders, so they cannot push each other apart.
    auto* rb = Body("b", {0, 0})->GetComponent<Rigidbody2D>();
    rb->set_gravityScale(s);
    bodies.push_back(rb);
  }
  // 25 steps are half a second: the full drop is 9.81 * 0.0004 * 325 = 1.275 and the final speed
  // 4.905. The continuous formula g t^2 / 2 would give 1.226, far outside the tolerance.
  const int n = 25;
  Steps(n);
  // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n(n+1)/2.
  float full = 9.81f * kDt * kDt * n * (n + 1) / 2;
  for (size_t i = 0; i < bodies.size(); ++i) {
    float drop = -bodies[i]->transform()->position().y;
    EXPECT_NEAR(drop, scales[i] * full, 1e-4f) << "gravity scale " << scales[i];
    EXPECT_NEAR(bodies[i]->velocity().y, -scales[i] * 9.81f * kDt * n, 1e-4f);
  }
  EXPECT_NEAR(-bodies[1]->position().y / -bodies[0]->position().y, 0.5f, 1e-5f);

  // New gravity must reach bodies that already exist. The first body goes from -4.905 to -5.305,
  // and its position moves by the new velocity, not the old one.
  Physics2D::set_gravity({0, -20});
  float y = bodies[0]->position().y, v = bodies[0]->velocity().y;
  Steps(1);
  EXPECT_NEAR(bodies[0]->velocity().y, v - 20 * kDt, 1e-4f);
  EXPECT_NEAR(bodies[0]->position().y, y + (v - 20 * kDt) * kDt, 1e-4f);
}

TEST_F(PhysicsTest, DragDividesVelocityEveryStep) {
  // The first case has no drag and must keep its velocity unchanged. The second divides by 1.01
  // and 1.04 per step, so after ten steps 10 becomes about 9.05 and the spin of 90 about 60.8. The
  // last one adds gravity, which makes the order of gravity and drag visible.
  struct Case {
    float linear, angular, gravity;
    int steps;
  } cases[] = {{0, 0, 0, 10}, {0.5f, 2, 0, 10}, {3, 0.05f, 0, 50}, {1, 0, -10, 5}};
  for (const Case& c : cases) {
    Physics2D::set_gravity({0, c.gravity});
    auto* rb = Body("b", {0, 0})->GetComponent<Rigidbody2D>();
    rb->set_linearDrag(c.linear);
    rb->set_angularDrag(c.angular);
    rb->set_velocity({10, 0});
    rb->set_angularVelocity(90);
    Steps(c.steps);
    // v = (v + g dt) / (1 + dt drag) per step: gravity first, then drag.
    Vec2 v{10, 0};
    float w = 90;
    for (int i = 0; i < c.steps; ++i) {
      v = (v + Vec2{0, c.gravity} * kDt) * (1 / (1 + kDt * c.linear));
      w = w / (1 + kDt * c.angular);
    }
    EXPECT_NEAR(rb->velocity().x, v.x, 1e-4f) << "drag " << c.linear;
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-4f) << "drag " << c.linear;
    EXPECT_NEAR(rb->angularVelocity(), w, 1e-3f) << "angular drag " << c.angular;
    // Destroy takes effect at the end of a frame, so one step is run to remove the body before the
    // next case starts.
    Destroy(rb->gameObject());
    Steps(1);
  }
}

TEST_F(PhysicsTest, NothingMovesWhileTimeScaleIsZero) {
  auto* rb = Ball("ball", {0, 10})->GetComponent<Rigidbody2D>();
  rb->set_velocity({3, 0});
  Steps(5);
  Vec3 at = rb->transform()->position();
  Vec2 v = rb->velocity();
  Time::set_timeScale(0);
  // Added while no physics step runs, so neither this force nor gravity may show in the velocity.
  // The comparisons below are exact because nothing is integrated.
  rb->AddForce({100, 100});
  Steps(20);
  EXPECT_EQ(rb->transform()->position(), at);
  EXPECT_EQ(rb->velocity(), v);
  Time::set_timeScale(1);
  Steps(1);
  EXPECT_GT(rb->transform()->position().x, at.x);
}

TEST_F(PhysicsTest, BodiesFollowPlacementsSetByGameCode) {
  Physics2D::set_gravity({0, 0});
  GameObject* stage = GameObject::Create("Stage");
  stage->transform()->set_position({100, 0, 0});
  // Body sets the world position after parenting, so the plane's local position under the stage is
  // (10, 5).
  GameObject* plane = Body("Plane", {110, 5}, stage->transform());
  auto* rb = plane->GetComponent<Rigidbody2D>();
  rb->set_velocity({1, 0});
  // Ten steps at speed 1 add 0.2, in world and in local coordinates alike, since the stage is only
  // shifted.
  Steps(10);
  EXPECT_NEAR(plane->transform()->position().x, 110.2f, 1e-4f);  // written back through the parent
  EXPECT_NEAR(plane->transform()->localPosition().x, 10.2f, 1e-4f);

  // Placing the transform moves the body at the next step, which then also integrates: x is 0 +
  // 0.02.
  plane->transform()->set_position({0, 50, 0});  // a revive
  plane->transform()->set_rotation(30);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 0.02f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 50, 1e-4f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);  // a teleport keeps the velocity

  // The stage goes from 100 to 200, which takes the plane from 0.02 to 100.02, and the step adds
  // another 0.02.
  stage->transform()->set_position({200, 0, 0});  // moving the parent carries the body along
  Steps(1);
  EXPECT_NEAR(rb->position().x, 100.04f, 1e-3f);

  rb->set_position({-5, -5});  // through the body: the object follows at once
  EXPECT_NEAR(plane->transform()->position().x, -5, 1e-4f);
  Steps(1);
  EXPECT_NEAR(plane->transform()->position().x, -4.98f, 1e-4f);

  // Static colliders (no body) moved by game code are found at their new place: moved themselves,
  // through their parent, or by a new parent.
  GameObject* village = GameObject::Create("Village");
  // Has no collider, so it never turns up in the queries below and serves just as a new parent.
  GameObject* fort = GameObject::Create("Fort");
  fort->transform()->set_position({300, 0, 0});
  GameObject* hut = Box("Hut", {0, 0}, {1, 1});
  hut->transform()->SetParent(village->transform());
  GameObject* well = Box("Well", {5, 0}, {1, 1});
  well->transform()->SetParent(village->transform());
  Steps(1);
  // True when exactly one collider lies at the point and it belongs to the expected object. A copy
  // left at the old place, or a second one at the new place, makes it fail.
  auto only = [](Vec2 at, GameObject* expected) {
    auto found = Physics2D::OverlapCircleAll(at, 0.1f);
    return found.size() == 1 && found[0]->gameObject() == expected;
  };
  EXPECT_TRUE(only({5, 0}, well));
  hut->transform()->set_position({40, 0, 0});
  Steps(1);
  EXPECT_TRUE(only({40, 0}, hut));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
  EXPECT_TRUE(only({5, 0}, well));
  // Neither child is touched itself: their world places follow from the parent, (40, 0) to (40,
  // 100) and (5, 0) to (5, 100).
  village->transform()->set_position({0, 100, 0});
  Steps(1);
  EXPECT_TRUE(only({40, 100}, hut));
  EXPECT_TRUE(only({5, 100}, well));
  // With the local position kept, the new parent at x = 300 puts the well at 300 + 5 = 305 and
  // drops the village's y of 100.
  well->transform()->SetParent(fort->transform(), false);  // keeps its local (5, 0)
  Steps(1);
  EXPECT_TRUE(only({305, 0}, well));
  EXPECT_TRUE(only({40, 100}, hut));
}

TEST_F(PhysicsTest, ForcesImpulsesAndMass) {
  Physics2D::set_gravity({0, 0});
  GameObject* light = Body("light", {0, 0});
  light->AddComponent<BoxCollider2D>();
  GameObject* heavy = Body("heavy", {10, 0});
  heavy->AddComponent<BoxCollider2D>();
  auto* l = light->GetComponent<Rigidbody2D>();
  auto* h = heavy->GetComponent<Rigidbody2D>();
  h->set_mass(4);
  // The same force on masses 1 and 4 gives 10 * 0.02 = 0.2 and a quarter of that, 0.05.
  l->AddForce({10, 0});
  h->AddForce({10, 0});
  Steps(1);
  EXPECT_NEAR(l->velocity().x, 10 * kDt, 1e-5f);  // a = F / m for one step
  EXPECT_NEAR(h->velocity().x, 10 * kDt / 4, 1e-5f);
  Steps(1);  // a force lasts one step
  EXPECT_NEAR(h->velocity().x, 10 * kDt / 4, 1e-5f);
  // An impulse changes the velocity at once, with no step between: 8 / 4 = 2.
  h->AddForce({0, 8}, ForceMode2D::Impulse);
  EXPECT_NEAR(h->velocity().y, 2, 1e-5f);

  // A compound body: the child's collider moves the centre of mass; a force there does not turn it.
  GameObject* plane = Body("plane", {0, 20});
  // The plane has no collider of its own, so the wing's box alone sets the centre of mass, at (2,
  // 0).
  GameObject* wing = GameObject::Create("wing", plane->transform());
  wing->transform()->set_localPosition({2, 0, 0});
  wing->AddComponent<BoxCollider2D>();
  auto* rb = plane->GetComponent<Rigidbody2D>();
  rb->set_mass(3);
  Steps(1);
  EXPECT_EQ(rb->attachedColliders().size(), 1u);
  EXPECT_EQ(wing->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  EXPECT_NEAR(rb->centerOfMass().x, 2, 1e-4f);
  rb->AddForce({0, 30});
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 30 * kDt / 3, 1e-5f);
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4f);
  // An explicit centre replaces the one computed from the shapes. AddForce acts through the
  // current centre, so moving it must not bring in a turn.
  rb->set_centerOfMass({0, 0});
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-4f);
  rb->AddForce({0, 30});  // now off the centre of the shape: the wing still does not matter
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4f);
  // Two pushes of 30 * 0.02 / 3 = 0.2 each add up to 0.4, so changing the centre did not disturb
  // the linear velocity.
  EXPECT_NEAR(rb->velocity().y, 2 * 30 * kDt / 3, 1e-5f);
}

TEST_F(PhysicsTest, MoveRotationTurnsForOneStepOnly) {
  Physics2D::set_gravity({0, 0});
  for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    GameObject* g = Body("b", {0, 0});
    g->AddComponent<BoxCollider2D>();
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->set_bodyType(type);
    rb->set_angularDrag(1);
    rb->set_angularVelocity(10);
    Steps(1);
    // The step above has damped the dynamic body's spin to 10 / 1.02, so it is set again to start
    // both types from 10.
    rb->set_angularVelocity(10);
    // Read back rather than assumed, because the first step turned the two types by slightly
    // different angles.
    float r0 = rb->rotation();
    rb->MoveRotation(r0 + 30);
    rb->MovePosition({1, 1});  // within the 2 units a Box2D body can move in a step
    Steps(1);
    // The target is reached in full on both types. Were the move damped like ordinary spin, the
    // dynamic body would turn 30 / 1.02 = 29.4 degrees.
    EXPECT_NEAR(rb->rotation(), r0 + 30, 1e-3f);
    EXPECT_NEAR(g->transform()->rotation(), r0 + 30, 1e-3f);
    EXPECT_NEAR(rb->position().x, 1, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1, 1e-4f);
    // The spin it had (damped as any step damps it), not the move's.
    float spin = type == RigidbodyType2D::Dynamic ? 10 / (1 + kDt) : 10;
    EXPECT_NEAR(rb->angularVelocity(), spin, 1e-3f);
    // Covering 1 unit in one step takes a speed of 50, which must not be left on the body
    // afterwards.
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    Destroy(g);
    Steps(1);
  }
}

TEST_F(PhysicsTest, BodyTypeChanges) {
  GameObject* g = Ball("ball", {0, 0});
  auto* rb = g->GetComponent<Rigidbody2D>();
  Steps(5);
  EXPECT_LT(rb->velocity().y, 0);
  rb->set_bodyType(RigidbodyType2D::Static);
  // Read after the change to static, so the check is that the fall stops here, whatever speed the
  // ball had.
  float y = rb->position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(rb->position().y, y);
  rb->set_bodyType(RigidbodyType2D::Kinematic);
  // A kinematic body still moves by its own velocity: 2 * 0.02 * 5 = 0.2 along x.
  rb->set_velocity({2, 0});
  Steps(5);
  EXPECT_FLOAT_EQ(rb->position().y, y);  // no gravity on a kinematic body
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
  rb->set_bodyType(RigidbodyType2D::Dynamic);
  rb->set_velocity({0, 0});
  Steps(5);
  EXPECT_LT(rb->position().y, y);
  // The mass is still 1 after passing through the static and kinematic types.
  EXPECT_FLOAT_EQ(rb->mass(), 1);
}

TEST_F(PhysicsTest, PrefabFieldsAndInstantiate) {
  // The joint refers to "Wheel" by name before the document reaches that child, so the reference
  // can be resolved only once the whole tree is known. The wheel carries one collider of each
  // remaining shape.
  WriteAsset("prefabs/cart.json", R"({
    "name": "Cart", "layer": 3,
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "linearDrag": 0.5, "angularDrag": 1,
       "gravityScale": 0.25, "centerOfMass": [0, -0.5]},
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0, 1], "isTrigger": true, "friction": 0.1},
      {"type": "WheelJoint2D", "connectedBody": {"ref": "Wheel"}, "anchor": [1, -1],
       "suspension": {"frequency": 4, "dampingRatio": 0.5}, "breakForce": 100}],
    "children": [{"name": "Wheel", "transform": {"position": [1, -1]},
      "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25},
                     {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
                     {"type": "EdgeCollider2D", "points": [[0, 0], [3, 0]]}]}]})");
  std::string err;
  GameObject* tmpl = Assets::LoadPrefab("prefabs/cart.json", err);
  ASSERT_TRUE(tmpl) << err;
  GameObject* cart = Instantiate(*tmpl, nullptr, true);
  auto* rb = cart->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->linearDrag(), 0.5f);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.25f);
  EXPECT_EQ(rb->centerOfMass(), (Vec2{0, -0.5f}));
  auto* box = cart->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), (Vec2{2, 1}));
  auto* joint = cart->GetComponent<WheelJoint2D>();
  GameObject* wheel = cart->transform()->Find("Wheel")->gameObject();
  EXPECT_EQ(joint->connectedBody(), wheel->GetComponent<Rigidbody2D>());  // remapped into the copy
  EXPECT_FLOAT_EQ(joint->suspension().frequency, 4);
  EXPECT_FLOAT_EQ(joint->breakForce(), 100);
  // The joint and the colliders are checked for being simulated after a step has run.
  Steps(1);
  EXPECT_TRUE(joint->simulated());
  EXPECT_TRUE(box->simulated());
  EXPECT_EQ(box->layer(), 3);
  // The box is 2 by 1 with an offset of (0, 1) on a cart at the origin, so its bounds are centred
  // on y = 1. The cart is kinematic and does not fall during the step.
  Rect b = box->bounds();
  EXPECT_NEAR(b.width, 2, 0.05f);
  EXPECT_NEAR(b.y + b.height / 2, 1, 0.05f);
  EXPECT_TRUE(wheel->GetComponent<PolygonCollider2D>()->simulated());
  EXPECT_TRUE(wheel->GetComponent<EdgeCollider2D>()->simulated());
  EXPECT_TRUE(errors.empty());

  // A value outside the enum must fail the whole load, with an error that names the file, the
  // field and the value.
  WriteAsset("prefabs/bad.json", R"({"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Flying"}]})");
  EXPECT_FALSE(Assets::LoadPrefab("prefabs/bad.json", err));
  EXPECT_NE(err.find("prefabs/bad.json"), std::string::npos) << err;
  EXPECT_NE(err.find("bodyType"), std::string::npos) << err;
  EXPECT_NE(err.find("Flying"), std::string::npos) << err;
}

TEST_F(PhysicsTest, GeometryThatMakesNoShapeIsReportedAndLeftOut) {
  GameObject* stage = GameObject::Create("Stage");
  GameObject* a = GameObject::Create("FlatBox", stage->transform());
  // Zero width leaves no area.
  a->AddComponent<BoxCollider2D>()->set_size({0, 1});
  GameObject* b = GameObject::Create("Line", stage->transform());
  // The three points lie on one line, so their hull has no area either.
  b->AddComponent<PolygonCollider2D>()->set_points({{0, 0}, {1, 1}, {2, 2}});
  GameObject* c = GameObject::Create("Dot", stage->transform());
  // The points are 0.001 apart, too close together to count as an edge.
  c->AddComponent<EdgeCollider2D>()->set_points({{1, 1}, {1, 1.001f}});
  GameObject* d = GameObject::Create("Hook", stage->transform());
  d->AddComponent<PolygonCollider2D>()->set_points({{0, 0}, {2, 0}, {1, 0.2f}, {1, 2}});  // concave
  GameObject* e = GameObject::Create("Shrunk", stage->transform());
  // A zero scale shrinks the circle's radius to nothing, although the radius field itself is
  // valid.
  e->transform()->set_localScale({0, 0, 1});
  e->AddComponent<CircleCollider2D>();
  // Three steps but five errors: each collider is reported once, not again on each step.
  Steps(3);
  ASSERT_EQ(errors.size(), 5u);
  for (const char* path : {"Stage/FlatBox (BoxCollider2D)", "Stage/Line (PolygonCollider2D)", "Stage/Dot (EdgeCollider2D)",
                           "Stage/Hook (PolygonCollider2D)", "Stage/Shrunk (CircleCollider2D)"}) {
    bool found = false;
    // rfind with position 0 tests for a prefix, so a line has to begin with the object's path and
    // the collider type.
    for (auto& line : errors) found |= line.rfind(path, 0) == 0;
    EXPECT_TRUE(found) << path;
  }
  EXPECT_FALSE(a->GetComponent<BoxCollider2D>()->simulated());
  EXPECT_FALSE(b->GetComponent<PolygonCollider2D>()->simulated());
  EXPECT_FALSE(c->GetComponent<EdgeCollider2D>()->simulated());
  EXPECT_TRUE(d->GetComponent<PolygonCollider2D>()->simulated());  // its hull
  // Changing the size makes the collider try again at the next step, and success adds no further
  // error.
  a->GetComponent<BoxCollider2D>()->set_size({1, 1});  // fixed
  Steps(1);
  EXPECT_TRUE(a->GetComponent<BoxCollider2D>()->simulated());
  EXPECT_EQ(errors.size(), 5u);
}

TEST_F(PhysicsTest, CollidersFollowTheirBody) {
  Physics2D::set_gravity({0, 0});
  GameObject* plane = Body("Plane", {0, 0});
  GameObject* gear = GameObject::Create("Gear", plane->transform());
  gear->transform()->set_localPosition({1, -1, 0});
  auto* box = gear->AddComponent<BoxCollider2D>();
  auto* rb = plane->GetComponent<Rigidbody2D>();
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(box->bounds().Center().y, -1, 1e-3f);
  // The gear's new offset is turned with the plane: (1, -2) rotated by 90 degrees becomes (2, 1).
  gear->transform()->set_localPosition({1, -2, 0});  // moved on the body by game code
  plane->transform()->set_rotation(90);
  Steps(1);
  EXPECT_NEAR(box->bounds().Center().x, 2, 1e-3f);
  EXPECT_NEAR(box->bounds().Center().y, 1, 1e-3f);

  rb->set_enabled(false);  // its collider stays, as a static one
  EXPECT_FALSE(rb->simulated());
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_TRUE(box->simulated());
  EXPECT_NEAR(box->bounds().Center().x, 2, 1e-3f);
  // The collider goes back to the body. Velocity is in world axes, so the plane's 90 degree turn
  // does not matter and ten steps move the box from x = 2 to 2.2.
  rb->set_enabled(true);
  rb->set_velocity({1, 0});
  Steps(10);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(box->bounds().Center().x, 2.2f, 1e-3f);

  // A body added to an object whose colliders were static takes them over.
  GameObject* crate = Box("Crate", {10, 0}, {1, 1});
  // Makes the crate's collider a static one in the world before the body is added.
  Steps(1);
  auto* crateBody = crate->AddComponent<Rigidbody2D>();
  crateBody->set_velocity({0, 1});
  // Gravity is still zero here, so five steps at speed 1 lift the box by exactly 0.1.
  Steps(5);
  EXPECT_EQ(crate->GetComponent<BoxCollider2D>()->attachedRigidbody(), crateBody);
  EXPECT_NEAR(crate->GetComponent<BoxCollider2D>()->bounds().Center().y, 0.1f, 1e-3f);
}
