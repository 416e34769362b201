// Rules of the flight model that need no physics: drag terms, lift, thrust, fuel reach, controls,
// the landing arrow and the camera shake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneEngineCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CameraController.h"
#include "airplane/LandingIndicatorCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "engine/EngineFixture.h"

using namespace Quorvel;
using enginetest::EngineTest;

namespace {

struct DragCase {
  const char* what;
  bool brake, gear, tookOff, grounded;
  float rawThrottle, backPull, rotation, expected;
};

TEST(FlightDrag, TermsAddUpAsTheFlightModelSays) {
  // startDrag 0.1, forward speed 10, drag factor 0.01: base 0.2.
  const DragCase cases[] = {
      {"cruise, throttle open", false, true, true, false, 1, 0, 0, 0.2f},
      {"raw throttle exactly 0.05 is idle", false, true, true, false, 0.05f, 0, 0, 0.55f},
      {"raw throttle just above 0.05 is not", false, true, true, false, 0.051f, 0, 0, 0.2f},
      {"brakes on the ground", true, true, false, true, 1, 0, 0, 0.7f},
      {"brakes in the air do nothing", true, true, true, false, 1, 0, 0, 0.2f},
      {"gear raised before take-off", false, false, false, true, 1, 0, 0, 0.65f},
      {"gear raised after take-off", false, false, true, false, 1, 0, 0, 0.2f},
      {"back-pull -0.1 while braking adds 0.1", true, true, false, true, 1, -0.1f, 0, 0.8f},
      {"back-pull -0.09 while braking adds nothing", true, true, false, true, 1, -0.09f, 0, 0.7f},
      {"back-pull without brakes adds nothing", false, true, true, false, 1, -0.8f, 0, 0.2f},
      {"nose up 45 adds 0.25", false, true, true, false, 1, 0, 45, 0.45f},
      {"nose down 18 removes 0.1", false, true, true, false, 1, 0, -18, 0.1f},
  };
  for (const auto& c : cases) {
    float d = AirplaneCharacteristicsCtrl::DragTerms(0.1f, 10, 0.01f, c.brake, c.gear, c.tookOff, c.grounded,
                                                     c.rawThrottle, c.backPull, c.rotation);
    EXPECT_NEAR(d, c.expected, 1e-5f) << c.what;
  }
}

TEST(FlightLift, GravityScaleFromSpeedAttitudeAndCeiling) {
  engine::Curve lift = engine::Curve::EaseInOut(0, 0, 1, 1);
  const float inf = std::numeric_limits<float>::infinity();
  // Standing still the speed term is 1: (1 + 1.15 - a) / 2.
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(0, 0, 15, lift, 0, inf), 1.075f, 1e-5f);
  // Fast and level: only 1.15 / 2 is left.
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 0, 15, lift, 0, inf), 0.575f, 1e-5f);
  // Nose up at maxAngle takes the whole curve; beyond it the curve holds its end.
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 15, 15, lift, 0, inf), 0.075f, 1e-5f);
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 30, 15, lift, 0, inf), 0.075f, 1e-5f);
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(5, 7.5f, 15, lift, 0, inf), (0.5f + 1.15f - 0.5f) / 2,
              1e-4f);
  // At the ceiling exactly: +0.3; 150 above it: +0.6; just below: nothing.
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 0, 15, lift, 400, 400), 0.875f, 1e-5f);
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 0, 15, lift, 550, 400), 1.175f, 1e-5f);
  EXPECT_NEAR(TestCharacteristicsCtrl::FlyingGravityScale(30, 0, 15, lift, 399.9f, 400), 0.575f, 1e-5f);
}

TEST(FlightFuel, ReachOfTheTanks) {
  // An older airplane in the first campaign is cut to 70; from mission 22 it keeps what it has.
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(0, 150, false, 21), 70);
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(0, 150, false, 22), 150);
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(0, 100, true, 5), 100);
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(0, 99, false, 5), 99);
  // The fuel upgrade's bonus counts toward the cut.
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(50, 60, false, 3), 70);
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(50, 60, true, 3), 110);
  // Nothing left gives fuel for 28 % of the leg.
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(0, 0, true, 3), 28);
  EXPECT_EQ(AirplaneFuelCtrl::ComputeMaxFuel(10, -40, false, 3), 28);
}

TEST(FlightDanger, RocketBatteriesAheadSoundTheSiren) {
  const int battery = static_cast<int>(Data::SceneItemIDs::ROCKET_LAUNCHER_4);
  const int other = static_cast<int>(Data::SceneItemIDs::ROCKET_LAUNCHER_2);
  // At 1000: three batteries within 150 ahead; one exactly 150 ahead, one behind, one of another kind.
  const std::vector<std::pair<int, float>> enemies = {
      {battery, 1010}, {battery, 1100}, {battery, 1149.9f}, {battery, 1150}, {battery, 990}, {other, 1050}};
  EXPECT_EQ(AirplaneCtrl::CountRocketLaunchersAhead(1000, enemies), 3);
  EXPECT_EQ(AirplaneCtrl::CountRocketLaunchersAhead(1050, enemies), 3) << "1100, 1149.9 and 1150";
  EXPECT_EQ(AirplaneCtrl::CountRocketLaunchersAhead(1120, enemies), 2);
}

class FlightParts : public EngineTest {};

TEST_F(FlightParts, EngineThrustAlongItsRightVector) {
  auto* go = engine::GameObject::Create("Engine");
  go->transform()->set_rotation(90);
  auto* e = go->AddComponent<AirplaneEngineCtrl>();
  e->maxForce = 100;
  e->powerCurve = engine::Curve::Linear(0, 0, 1, 1);
  engine::Vec3 half = e->CalculateForce(0.5f, false, false);
  EXPECT_NEAR(half.x, 0, 1e-4f);
  EXPECT_NEAR(half.y, 50, 1e-4f);
  EXPECT_NEAR(e->CalculateForce(2.0f, false, false).y, 100, 1e-4f);  // throttle clamped to 1
  EXPECT_NEAR(e->CalculateForce(1, true, false).y, 150, 1e-3f);
  // Rocket and hold booster together: x4, not x6.
  EXPECT_NEAR(e->CalculateForce(1, true, true).y, 400, 1e-3f);
  EXPECT_NEAR(e->CalculateForce(-1, false, true).y, 0, 1e-4f);
}

struct FixedPilot : engine::Component, AirplanePilot {
  AirplaneAxes axes;
  void ReadAxes(AirplaneAxes& out) override { out = axes; }
};

TEST_F(FlightParts, StickyThrottleFollowsTheDemandOverSeconds) {
  auto* go = engine::GameObject::Create("Airplane");
  auto* input = go->AddComponent<BaseAirplaneInputCtrl>();
  auto* pilot = go->AddComponent<FixedPilot>();
  input->SetPilot(pilot);
  input->Init();
  pilot->axes.throttle = 1;
  pilot->axes.vertical = 0.25f;
  Frames(60);
  EXPECT_NEAR(input->stickyThrottle(), 0.39f, 0.006f);
  EXPECT_FLOAT_EQ(input->Throttle(), 1);
  EXPECT_FLOAT_EQ(input->Pitch(), 0.25f);
  Frames(60);
  EXPECT_NEAR(input->stickyThrottle(), 0.63f, 0.006f);
  // Without a pilot (and no keys held) the demand drops to 0 and the sticky throttle eases down.
  input->SetPilot(nullptr);
  Frames(1);
  EXPECT_FLOAT_EQ(input->Throttle(), 0);
  EXPECT_LT(input->stickyThrottle(), 0.63f);
  // A destroyed pilot gives the controls back as well.
  input->SetPilot(pilot);
  engine::Destroy(pilot);
  Frames(2);
  EXPECT_FLOAT_EQ(input->Throttle(), 0);
}

TEST_F(FlightParts, BackPullCountsOnlyToTheLeftAndFlapsToggle) {
  auto* input = engine::GameObject::Create("Airplane")->AddComponent<BaseAirplaneInputCtrl>();
  input->backPull = -0.05f;
  EXPECT_EQ(input->BackPull(), 0);
  input->backPull = -0.5f;
  EXPECT_EQ(input->BackPull(), -0.5f);
  input->backPull = 0.7f;
  EXPECT_EQ(input->BackPull(), 0);
  input->ToggleFlap();
  EXPECT_EQ(input->Flaps(), 1);
  input->ToggleFlap();
  EXPECT_EQ(input->Flaps(), 0);
}

TEST_F(FlightParts, LandingArrowShowsBetween50And200Ahead) {
  auto* indicator = engine::GameObject::Create("Indicator")->AddComponent<LandingIndicatorCtrl>();
  auto* arrow = engine::GameObject::Create("Arrow", indicator->transform());
  indicator->Arrow = arrow;
  Frames(1);
  EXPECT_FALSE(arrow->activeSelf()) << "no landing position";
  struct { float ahead; bool shown; } cases[] = {{60, true}, {40, false}, {250, false}, {200, true}, {50, false}};
  for (auto c : cases) {
    indicator->SetLandingPosition({c.ahead, 0, 0});
    Frames(1);
    EXPECT_EQ(arrow->activeSelf(), c.shown) << c.ahead;
  }
  indicator->SetLandingPosition({100, 100, 0});
  Frames(1);
  EXPECT_NEAR(indicator->transform()->rotation(), 45, 1e-3f);
}

TEST_F(FlightParts, CameraShakeFadesAndANewShakeReplacesTheOld) {
  auto* cam = engine::GameObject::Create("Camera")->AddComponent<CameraController>();
  EXPECT_EQ(CameraController::instance.get(), cam);
  cam->ShakeCamera(5, 1);
  EXPECT_FLOAT_EQ(cam->CurrentAmplitude(), 5);
  Frames(30);  // half a second
  EXPECT_NEAR(cam->CurrentAmplitude(), 2.5f, 0.05f);
  // A part destroyed 0.2 s after the crash: the weak shake takes over.
  cam->ShakeCamera(2, 0.5f);
  EXPECT_FLOAT_EQ(cam->CurrentAmplitude(), 2);
  Frames(40);
  EXPECT_FLOAT_EQ(cam->CurrentAmplitude(), 0);
}

}  // namespace
