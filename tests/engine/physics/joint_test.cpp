/*
 * Hangs weights and rolls a wheeled hull on wheel joints, steps the physics and then reads
 * positions, joint forces and break callbacks. Hang builds the rig that the first two tests share,
 * while the third assembles its own vehicle. In both setups the anchor matches the starting offset
 * between the two bodies, so the suspension starts unstretched and what is measured later comes
 * from the loads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::PhysicsTest;

namespace {
// Keeps the joint's address for comparison only: the component is gone by the time the test looks,
// so the pointer must not be followed.
struct BreakListener : Component, JointBreakListener2D {
  std::vector<WheelJoint2D*> broken;
  void OnJointBreak2D(WheelJoint2D& joint) override { broken.push_back(&joint); }
};

// A weight of mass 1 hanging on a wheel joint from a static hanger; at rest the joint carries m g.
struct Hanging {
  GameObject* hanger;
  GameObject* weight;
  WheelJoint2D* joint;
  BreakListener* listener;
};
// Rigs differ in x, which keeps a falling weight clear of its neighbours when several hang in one
// world.
Hanging Hang(PhysicsTest& t, float x, float breakForce) {
  (void)t;
  Hanging h;
  h.hanger = GameObject::Create("Hanger");
  h.hanger->transform()->set_position({x, 10, 0});
  h.hanger->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
  h.weight = GameObject::Create("Weight");
  h.weight->transform()->set_position({x, 8, 0});
  h.weight->AddComponent<Rigidbody2D>();
  h.weight->AddComponent<CircleCollider2D>();
  h.joint = h.hanger->AddComponent<WheelJoint2D>();
  h.joint->set_connectedBody(h.weight->GetComponent<Rigidbody2D>());
  // Relative to the hanger: 10 - 2 = 8, the height where the weight starts.
  h.joint->set_anchor({0, -2});
  h.joint->set_breakForce(breakForce);
  h.listener = h.hanger->AddComponent<BreakListener>();
  return h;
}
}  // namespace

TEST_F(PhysicsTest, WheelJointBreaksAboveItsBreakForceOnly) {
  struct Case {
    float breakForce;
    // 8.5 and 11.5 bracket the load of 9.81; the upper one must also withstand any overshoot while
    // the spring settles.
    bool breaks;
  } cases[] = {{5, true}, {8.5f, true}, {11.5f, false}, {50, false}};
  std::vector<Hanging> rigs;
  std::vector<Ref<WheelJoint2D>> refs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    rigs.push_back(Hang(*this, 10.0f * static_cast<float>(i), cases[i].breakForce));
    // Taken before stepping, because a Ref turns false once its joint is destroyed, which the
    // plain pointer in the rig cannot show.
    refs.emplace_back(rigs.back().joint);
  }
  Steps(100);
  for (size_t i = 0; i < rigs.size(); ++i) {
    const Hanging& h = rigs[i];
    float y = h.weight->transform()->position().y;
    if (cases[i].breaks) {
      ASSERT_EQ(h.listener->broken.size(), 1u) << "break force " << cases[i].breakForce;
      EXPECT_EQ(h.listener->broken[0], refs[i].raw());
      EXPECT_FALSE(refs[i]) << "the joint component is gone";
      // At 0.02 s a step, 100 steps of free fall cover about 19.6 units, from 8 to about -11.6.
      EXPECT_LT(y, -10) << "the weight fell";
    } else {
      EXPECT_TRUE(h.listener->broken.empty()) << "break force " << cases[i].breakForce;
      ASSERT_TRUE(refs[i]);
      EXPECT_NEAR(refs[i]->reactionForce(), 9.81f, 0.1f);  // the weight, once the spring settled
      EXPECT_NEAR(y, 8, 0.2f);
    }
  }
}

TEST_F(PhysicsTest, WheelJointAnchorMovesWhileRunning) {
  Hanging h = Hang(*this, 0, std::numeric_limits<float>::infinity());
  JointSuspension2D stiff;
  stiff.frequency = 8;
  stiff.dampingRatio = 1;
  h.joint->set_suspension(stiff);
  Steps(50);
  float before = h.weight->transform()->position().y;
  EXPECT_NEAR(before, 8, 0.05f);
  h.joint->set_anchor({0, -3});  // the landing gear lowers the wheel
  Steps(50);
  // The sag under the weight is the same at both anchors, so it cancels and just the anchor's own
  // move of 1 remains.
  EXPECT_NEAR(h.weight->transform()->position().y, before - 1, 0.05f);
  EXPECT_EQ(h.joint->anchor(), (Vec2{0, -3}));
  // Sag of a spring is g / (2 pi f)^2, with the mass cancelled out: about 0.0039 at 8 Hz, negative
  // because the weight hangs below the anchor.
  EXPECT_NEAR(h.joint->jointTranslation(), -9.81f / std::pow(2 * kPi * 8, 2.0f), 0.01f);
}

TEST_F(PhysicsTest, WheeledBodyRollsOnAGroundChain) {
  Ground(0, -20, 200, 1);
  GameObject* hull = Body("Hull", {0, 1.6f});
  hull->AddComponent<BoxCollider2D>()->set_size({3, 0.6f});
  auto* rb = hull->GetComponent<Rigidbody2D>();
  rb->set_mass(10);
  std::vector<GameObject*> wheels;
  for (float x : {-1.0f, 1.0f}) {
    GameObject* w = Body(x < 0 ? "Rear" : "Front", {x, 0.5f}, hull->transform());
    w->AddComponent<CircleCollider2D>()->set_radius(0.5f);
    auto* j = hull->AddComponent<WheelJoint2D>();
    j->set_connectedBody(w->GetComponent<Rigidbody2D>());
    // 1.6 - 1.1 = 0.5, the height of the wheel's centre.
    j->set_anchor({x, -1.1f});
    j->set_breakForce(1000);
    wheels.push_back(w);
  }
  Steps(50);
  EXPECT_GT(hull->transform()->position().y, 1.0f);  // resting on its wheels
  for (int i = 0; i < 150; ++i) {
    // Applied again before each step for a steady push; on the hull's mass of 10 it gives at most
    // 6 units per second squared.
    rb->AddForce({60, 0});
    Steps(1);
  }
  EXPECT_GT(rb->position().x, 15);
  EXPECT_NEAR(rb->rotation(), 0, 5);
  EXPECT_GT(hull->transform()->position().y, 1.0f);
  // Rolling to the right turns a wheel clockwise, hence the negative sign.
  EXPECT_LT(wheels[0]->GetComponent<Rigidbody2D>()->angularVelocity(), -90);  // rolling, not sliding
  EXPECT_EQ(hull->GetComponents<WheelJoint2D>().size(), 2u);
  for (auto* j : hull->GetComponents<WheelJoint2D>()) EXPECT_TRUE(j->simulated());
  // The wheels are children of the hull and still sit under it in the hierarchy's terms.
  EXPECT_NEAR(wheels[1]->transform()->position().x - hull->transform()->position().x, 1, 0.1f);
}
