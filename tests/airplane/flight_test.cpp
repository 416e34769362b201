// The airplane on a runway and in the air, with the physics engine: standing, the take-off roll,
// the landing test, and whole flights by the test pilot.
#include <gtest/gtest.h>

#include <algorithm>

#include "airplane/AutopilotCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/FlightFixture.h"
#include "airplane/GroundCheckCtrl.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"

using namespace Quorvel;
using airplanetest::FlightTest;

namespace {

TEST_F(FlightTest, StandsOnTheRunwayWithBrakesOn) {
  AirplaneCtrl* plane = Load();
  ASSERT_TRUE(plane);
  Frames(120);
  EXPECT_TRUE(plane->IsGrounded());
  EXPECT_TRUE(plane->IsBrakeActivated());
  EXPECT_LT(Speed(), 0.05f);
  EXPECT_NEAR(Where().y, 0, 0.2f);
}

// Resting with the ground check on the ground and on an obstacle at once: still grounded, so the
// landing test can end the flight (the reports of the two come in no useful order).
TEST_F(FlightTest, GroundedWhileAnObstacleShareTheGroundCheck) {
  AirplaneCtrl* plane = Load();
  ASSERT_TRUE(plane);
  Frames(120);
  ASSERT_TRUE(plane->IsGrounded());
  auto* check = plane->gameObject()->GetComponentInChildren<GroundCheckCtrl>();
  ASSERT_TRUE(check);
  engine::GameObject* trap = engine::GameObject::Create("TankTrap");
  trap->set_layer(engine::Layers::FromName("Obstacle"));
  trap->transform()->set_position(check->transform()->position());
  trap->AddComponent<engine::BoxCollider2D>()->set_size({0.3f, 0.3f});
  Frames(30);
  EXPECT_TRUE(plane->IsGrounded());
  engine::Destroy(trap);
  Frames(30);
  EXPECT_TRUE(plane->IsGrounded());
}

// Every airplane, flown by the test pilot from runway 0 to the fuel station at 2000: it takes off,
// climbs, lands inside the landing zone and comes to rest there.
class EveryAirplane : public FlightTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryAirplane, TakesOffCruisesAndLandsOnTheNextRunway) {
  AirplaneCtrl* plane = Load(GetParam());
  ASSERT_TRUE(plane);
  auto* pilot = plane->gameObject()->AddComponent<AutopilotCtrl>();
  float highest = 0;
  for (int i = 0; i < 60 * 150 && results.empty(); ++i) {
    Frames(1);
    highest = std::max(highest, Where().y);
  }
  ASSERT_FALSE(results.empty()) << "no result within 150 s; pilot phase " << static_cast<int>(pilot->phase());
  EXPECT_TRUE(results[0]);
  EXPECT_TRUE(plane->IsLanded());
  EXPECT_EQ(plane->GetCurrentRunwayIndex(), 1);
  EXPECT_TRUE(sc->IsVictoryByFuelStation());
  EXPECT_NEAR(Where().x, 2000, 40);
  EXPECT_GT(highest, 10) << "it flew";
  EXPECT_FALSE(plane->isFailed);
  for (auto* joint : plane->gameObject()->GetComponents<engine::WheelJoint2D>())
    EXPECT_FALSE(joint->broken()) << "a wheel tore off";
  EXPECT_EQ(plane->gameObject()->GetComponents<engine::WheelJoint2D>().size(), 2u);
}

// A group of riflemen on the way: the pilot leads the drop from its speed and height, so one tap of
// the bomb key lands among them; the guns stay cold (no rounds), so the bomb did the killing.
TEST_F(FlightTest, TheTestPilotLeadsOneBombIntoAGroupOnTheWay) {
  AirplaneCtrl* plane = Load();
  ASSERT_TRUE(plane && plane->MissileLauncher && plane->PlayerShoot);
  plane->MissileLauncher->totalCount = 3;
  plane->PlayerShoot->totalCount = 0;
  std::vector<engine::Ref<EnemyBaseCtrl>> group;
  for (float x : {1000.0f, 1003.0f, 1006.0f}) {
    auto* g = engine::GameObject::Create("soldier");
    g->set_layer(engine::Layers::FromName("Enemy"));
    g->transform()->set_position({x, 0.6f, 0});
    g->AddComponent<engine::BoxCollider2D>()->set_size({0.6f, 1.2f});
    auto* target = g->AddComponent<BulletTargetCtrl>();
    target->isEnemy = true;
    auto* e = g->AddComponent<EnemyBaseCtrl>();
    e->configId = Data::SceneItemIDs::SOLDIER;
    e->BulletTarget = target;
    e->Init();
    group.emplace_back(e);
  }
  auto* pilot = plane->gameObject()->AddComponent<AutopilotCtrl>();
  for (int i = 0; i < 60 * 60 && Where().x < 1080; ++i) Frames(1);
  ASSERT_GE(Where().x, 1080) << "pilot phase " << static_cast<int>(pilot->phase());
  int killed = 0;
  for (auto& e : group) killed += !e || e->isKilled();
  EXPECT_EQ(killed, 3);
  EXPECT_EQ(plane->MissileLauncher->firedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Airplanes, EveryAirplane,
                         ::testing::Values(88, 134, 173, 135, 136, 174, 137, 138, 175, 139, 140));

}  // namespace
