// Edge cases of the flight model, the landing test, the gear and the wheels, on the shipped
// airplane over the flat test stage.
#include <gtest/gtest.h>

#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneTestAccess.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/FlightFixture.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"

using namespace Quorvel;
using airplanetest::FlightTest;

namespace {

// Holds the controls where a test puts them.
struct HeldControls : engine::Component, AirplanePilot {
  // Tests write this at any time, and a value stays in force until it is changed, since each read
  // copies the whole struct out.
  AirplaneAxes axes;
  void ReadAxes(AirplaneAxes& out) override { out = axes; }
};

class FlightEdges : public FlightTest {
 protected:
  // Sets held for the airplane just loaded. Tests that call Load instead leave held null and must
  // not use it.
  AirplaneCtrl* LoadHeld() {
    AirplaneCtrl* plane = Load();
    held = plane->gameObject()->AddComponent<HeldControls>();
    plane->Input->SetPilot(held);
    return plane;
  }
  // Moves the body only; velocity and rotation carry over, so a rolling airplane goes on rolling
  // at the new place.
  void Teleport(float x, float y) { sc->player->GetRB()->set_position({x, y}); }
  HeldControls* held = nullptr;
};

// The speed is written by hand and the check called directly, with no frame in between, so the
// check sees exactly that speed. The limit is inclusive: 5.1 km/h still rolls, 5 counts as at
// rest.
TEST_F(FlightEdges, LandingTestAtRestOnTheGround) {
  AirplaneCtrl* plane = Load();
  Frames(30);
  ASSERT_TRUE(plane->IsGrounded());
  AirplaneCharacteristicsCtrl* ch = plane->Characteristics.get();
  // Before take-off nothing is decided.
  ch->kmh = 0;
  AirplaneCtrlTestAccess::CheckLanding(*plane);
  EXPECT_TRUE(sc->missionStarted);

  // From here on the check may decide. The same call before take-off left the mission running.
  plane->isTookOff = true;
  Teleport(1000, 0.05f);  // between the runways
  ch->kmh = 5.1f;
  AirplaneCtrlTestAccess::CheckLanding(*plane);
  EXPECT_TRUE(sc->missionStarted) << "still rolling";
  ch->kmh = 5;
  AirplaneCtrlTestAccess::CheckLanding(*plane);
  EXPECT_FALSE(sc->missionStarted) << "at rest outside every later runway: defeat";
  EXPECT_FALSE(plane->IsLanded());
}

TEST_F(FlightEdges, AnyLaterRunwayCountsTheStartingOneDoesNot) {
  AirplaneCtrl* plane = Load();
  Frames(30);
  plane->isTookOff = true;
  plane->Characteristics->kmh = 0;
  AirplaneCtrlTestAccess::CheckLanding(*plane);  // back on the starting runway
  EXPECT_FALSE(sc->missionStarted);
  EXPECT_FALSE(plane->IsLanded());

  // The first check ended the mission. Start it again, or the last check for an ended mission
  // would hold whatever the landing did.
  sc->missionStarted = true;
  Teleport(4030, 0.05f);  // inside the range of the runway after the next one
  Frames(3);
  // Three frames have run since the speed was last set, so it is set again right before the check.
  plane->Characteristics->kmh = 0;
  AirplaneCtrlTestAccess::CheckLanding(*plane);
  EXPECT_TRUE(plane->IsLanded());
  // Index 2 is the runway at 4000. The fuel station is index 1, so this victory is not one by fuel
  // station.
  EXPECT_EQ(plane->GetCurrentRunwayIndex(), 2);
  EXPECT_FALSE(sc->missionStarted) << "victory";
  EXPECT_FALSE(sc->IsVictoryByFuelStation());
}

// Kill decides at once, from the position alone, without a frame to fall in. Height 2.4 counts and
// 2.5 does not; 39 past the runway's position counts and 41 does not. The runway at 4000 fails
// even at a good height, because after runway 0 only index 1 is the next. An airplane that did not
// land keeps index 0.
TEST_F(FlightEdges, CrashLandingCountsOnlyJustAboveTheNextRunway) {
  struct Case {
    float x, y;
    bool landed;
  } cases[] = {{2000, 2.4f, true}, {2000, 2.5f, false}, {2039, 1, true}, {2041, 1, false}, {4000, 1, false}};
  for (const Case& c : cases) {
    AirplaneCtrl* plane = Load();
    Teleport(c.x, c.y);
    plane->Kill();
    EXPECT_TRUE(plane->isFailed);
    EXPECT_TRUE(AirplaneCtrlTestAccess::isEngineStopped(*plane));
    EXPECT_EQ(plane->IsLanded(), c.landed) << c.x << ", " << c.y;
    EXPECT_EQ(plane->GetCurrentRunwayIndex(), c.landed ? 1 : 0);
    EXPECT_FALSE(sc->missionStarted) << "victory or defeat, either ends the mission";
    EXPECT_EQ(plane->GetNormalisedMPH(), 0);
    // A killed airplane has ended its mission, so each case starts from a fresh load.
    sc->UnloadMission();
    Frames(1);
  }
}

// The altimeter's height is over the ground straight below: 0 standing on the runway (whatever the
// runway's height), the height above it in the air, and the same over a higher stretch further on.
TEST_F(FlightEdges, HeightAboveGroundReadsZeroOnTheRunway) {
  AirplaneCtrl* plane = Load();
  Frames(70);  // past the second after which the reference height is taken
  ASSERT_TRUE(plane->IsGrounded());
  EXPECT_NEAR(plane->HeightAboveGround(), 0, 0.5f);
  const float y = plane->transform()->position().y;
  Teleport(1000, y + 10);
  Frames(1);
  EXPECT_NEAR(plane->HeightAboveGround(), 80, 2);
}

// The flight school teaches landing: a wreck on its runway is a defeat to fly again.
TEST_F(FlightEdges, AWreckOnTheFlightSchoolsRunwayIsNoLanding) {
  sc->TutorialStage = engine::Ref<StageItemCtrl>(stageTemplate->GetComponent<StageItemCtrl>());
  AirplaneCtrl* plane = Load(88, -1);
  ASSERT_TRUE(plane);
  RunwayCtrl* next = sc->stage->Runways[1].get();
  Teleport(next->transform()->position().x, next->transform()->position().y + 1);
  plane->Kill();
  EXPECT_FALSE(plane->IsLanded());
  EXPECT_FALSE(sc->missionStarted) << "a defeat";
}

TEST_F(FlightEdges, TakeOffNeedsSpeedOrSevenPercentAndTheGearDown) {
  AirplaneCtrl* plane = LoadHeld();
  // The stick stays at full for the whole test, so whatever keeps the airplane down is the
  // take-off rule and not a missing command.
  held->axes.vertical = 1;
  Frames(30);
  EXPECT_FALSE(plane->isTookOff) << "standing on the runway";
  // The leg runs from 0 to 2000, which puts 7 % at x = 140.
  Teleport(130, 0.05f);  // 6.5 % of the leg
  Frames(5);
  EXPECT_FALSE(plane->isTookOff);
  // The gear goes up before the move past 140; with it down the airplane could take off there at
  // once.
  plane->ToggleLandingGear(false);
  Teleport(150, 0.05f);  // 7.5 %
  Frames(5);
  EXPECT_FALSE(plane->isTookOff) << "gear up on the runway";
  plane->ToggleLandingGear(true);
  Frames(2);
  EXPECT_TRUE(plane->isTookOff) << "past 7 % the airplane may take off below take-off speed";
  // Still below take-off speed, so it was the distance that let it go.
  EXPECT_LT(plane->Characteristics->mph, plane->Characteristics->takeOffMph);
}

TEST_F(FlightEdges, StickSetsTheAttitudeInProportionToSpeed) {
  AirplaneCtrl* plane = LoadHeld();
  engine::Physics2D::set_gravity({0, 0});
  plane->isTookOff = true;
  const float maxAngle = plane->TestCharacteristics->maxAngle;
  const float maxMps = AirplaneCharacteristicsCtrlTestAccess::maxMps(*plane->Characteristics);
  // The attitude settles at 2 x maxAngle x speed share x stick: full speed and full stick give
  // twice maxAngle, half speed gives maxAngle, and half stick the other way at full speed gives
  // -maxAngle.
  struct Case {
    float speedShare, stick, attitude;
  } cases[] = {{1, 1, 2 * maxAngle}, {0.5f, 1, maxAngle}, {1, -0.5f, -maxAngle}};
  for (const Case& c : cases) {
    Teleport(0, 100);
    plane->GetRB()->set_rotation(0);
    held->axes.vertical = c.stick;
    // Thirty seconds at 60 frames a second, time for the rotation to settle from 0.
    for (int i = 0; i < 60 * 30; ++i) {
      // Hold the speed along the nose (thrust and drag would change it) and the height.
      plane->GetRB()->set_velocity(engine::Rotate({c.speedShare * maxMps, 0}, plane->GetRB()->rotation()));
      Teleport(Where().x, 100);
      Frames(1);
    }
    EXPECT_NEAR(plane->GetRB()->rotation(), c.attitude, 0.5f) << c.speedShare << " " << c.stick;
  }
  // Gravity is a static setting of the physics, not part of this airplane, so it is put back. A
  // failed EXPECT does not leave the test early, so this line is still reached.
  engine::Physics2D::set_gravity({0, -9.81f});
}

TEST_F(FlightEdges, ShotOutEngineStopsThrustAndEndsTheFlightAt20Kmh) {
  AirplaneCtrl* plane = LoadHeld();
  // A loaded airplane stands with its brakes on; they would hold it against the thrust.
  plane->ToggleBrake(false);
  held->axes.throttle = 1;
  while (plane->Characteristics->kmh < 25 * 1.0f) Frames(1);
  // Hit at 25 km/h or just above, so that the airplane has to slow down through the 20 km/h limit.
  plane->Damage->isEngineFailed = true;
  const float before = Speed();
  Frames(6);
  EXPECT_LT(Speed(), before) << "no thrust once the engine is hit";
  // Six frames later it is slower but still above the limit, so the flight goes on.
  EXPECT_FALSE(plane->isFailed);
  while (!plane->isFailed && plane->Characteristics->kmh > 15) Frames(1);
  EXPECT_TRUE(plane->isFailed);
  // The loop above also ends at 15 km/h, so an airplane that slows without failing is reported
  // here instead of rolling on. The tolerance covers the speed lost between frames.
  EXPECT_NEAR(plane->Characteristics->kmh, 20, 1.5f);
  EXPECT_FALSE(sc->missionStarted);
}

TEST_F(FlightEdges, FuelFollowsThePositionAndRunsOut) {
  AirplaneCtrl* plane = LoadHeld();
  plane->ToggleBrake(false);
  held->axes.throttle = 1;
  Frames(10);
  ASSERT_TRUE(AirplaneCtrlTestAccess::engineStarted(*plane));
  AirplaneFuelCtrl* fuel = plane->Fuel.get();
  EXPECT_EQ(AirplaneFuelCtrlTestAccess::maxFuel(*fuel), 110);  // the fixture's mission fuel, a fresh airplane
  // Fuel is counted in percent of the leg. With 40, x = 400 uses 20 and leaves 20 / 40 = 0.5; x =
  // 820 is 41 % of the leg, just past the end of the tank.
  AirplaneFuelCtrlTestAccess::maxFuel(*fuel) = 40;
  Teleport(400, 0.05f);  // 20 % of the leg
  Frames(2);
  EXPECT_NEAR(fuel->GetCurrentFuelNormalisedValue(), 0.5f, 0.02f);
  EXPECT_TRUE(fuel->hasFuel);
  Teleport(820, 0.05f);
  Frames(4);
  EXPECT_FALSE(fuel->hasFuel);
  EXPECT_TRUE(AirplaneCtrlTestAccess::isEngineStopped(*plane)) << "the step after the fuel ran out";
  // The throttle no longer pushes.
  Frames(60);
  EXPECT_LT(Speed(), 1);
}

TEST_F(FlightEdges, GearTravelTimesAndAHalfWayReturn) {
  AirplaneCtrl* plane = Load();
  const float full = AirplaneCtrlTestAccess::totalTimeForLandingGearChange(*plane);
  plane->ToggleLandingGear(false);
  // The timer is set by the toggle itself, so it can be read before any frame runs.
  EXPECT_NEAR(AirplaneCtrlTestAccess::landingGearTimer(*plane), full, 1e-4f);
  Frames(20);
  const float down = plane->frontWheelAnchorYLandingGear, up = plane->frontWheelAnchorYNotLandingGear;
  EXPECT_GT(plane->WheelJointFront->anchor().y, down) << "on its way up";
  // With the wheel half way, the way back takes half the time.
  const float x = plane->WheelJointFront->anchor().x;
  // Only the height is moved; the anchor's x is kept.
  plane->WheelJointFront->set_anchor({x, (down + up) / 2});
  plane->ToggleLandingGear(true);
  EXPECT_NEAR(AirplaneCtrlTestAccess::landingGearTimer(*plane), full / 2, 1e-4f);
  // Seconds times 60 gives frames; the two extra cover the fraction dropped by the cast.
  Frames(static_cast<int>(full / 2 * 60) + 2);
  EXPECT_FLOAT_EQ(plane->WheelJointFront->anchor().y, down);
  EXPECT_TRUE(plane->IsLandingGearActivated());
}

// The force is read before each defeat, so the attempts see 0, 1, 2 and 3 earlier defeats and a
// bonus of 0 to 30000.
TEST_F(FlightEdges, WheelsHoldHarderAfterEachDefeatInARow) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    AirplaneCtrl* plane = Load();
    for (auto* joint : plane->gameObject()->GetComponents<engine::WheelJoint2D>())
      EXPECT_FLOAT_EQ(joint->breakForce(), plane->tyreBrakeForce + attempt * 10000.0f) << attempt;
    sc->Defeat();
    sc->UnloadMission();
    Frames(1);
  }
  AirplaneCtrl* plane = Load();
  plane->Wheels[0]->SetMaximumWheelBreakForce();
  // Four defeats precede this load, yet the maximum is a plain 1000 times the base force, with no
  // bonus added.
  EXPECT_FLOAT_EQ(plane->WheelJointFront->breakForce(), plane->tyreBrakeForce * 1000);
}

}  // namespace

namespace {

TEST_F(FlightEdges, KeyboardWorksThrottlePitchBrakesAndGear) {
  // The engine is given the address of this local, so it has to be removed again before the test
  // returns.
  engine::InputModule input;
  E().AddModule(&input);
  AirplaneCtrl* plane = Load();
  Frames(2);
  input.PressKey(engine::Key::B);
  input.PressKey(engine::Key::L);
  input.PressKey(engine::Key::LeftShift);
  input.PressKey(engine::Key::UpArrow);
  // One frame with the keys down is enough for brakes and gear, which switch on the press.
  Frames(1);
  EXPECT_FALSE(plane->IsBrakeActivated());
  EXPECT_FALSE(plane->IsLandingGearActivated());
  input.ReleaseKey(engine::Key::B);
  input.ReleaseKey(engine::Key::L);
  Frames(60);
  EXPECT_FALSE(plane->IsBrakeActivated()) << "a toggle, not a hold";
  EXPECT_GT(plane->Input->Throttle(), 0.9f) << "the throttle lever moves while the key is held";
  EXPECT_GT(plane->Input->Pitch(), 0.9f);
  // The sticky throttle lags behind a lever that itself needs time to rise, hence the low bound.
  EXPECT_GT(plane->Input->stickyThrottle(), 0.2f);
  input.ReleaseKey(engine::Key::LeftShift);
  input.ReleaseKey(engine::Key::UpArrow);
  Frames(30);
  EXPECT_GT(plane->Input->Throttle(), 0.9f) << "and stays where it was left";
  // The second press is needed to put the brakes on again; releasing the key did nothing.
  input.PressKey(engine::Key::B);
  Frames(1);
  EXPECT_TRUE(plane->IsBrakeActivated());
  E().RemoveModule(&input);
}

}  // namespace

// The stick holds its last command, so centred it must hold the height: a newcomer who lets go
// at cruise settles slowly instead of sinking into the next hill.
TEST_F(FlightEdges, ACentredStickHoldsTheHeightAtCruise) {
  AirplaneCtrl* plane = LoadHeld();
  plane->isTookOff = true;
  plane->ToggleBrake(false);
  const float maxMps = AirplaneCharacteristicsCtrlTestAccess::maxMps(*plane->Characteristics);
  for (float throttle : {1.0f, 0.6f}) {
    held->axes.throttle = throttle;
    for (int i = 0; i < 60 * 3; ++i) {  // settle the speed and the attitude at 300
      Teleport(100, 300);
      plane->GetRB()->set_rotation(0);
      plane->GetRB()->set_velocity({0.8f * maxMps, 0});
      Frames(1);
    }
    Frames(60 * 4);
    const float y0 = Where().y;
    Frames(60 * 4);
    EXPECT_NEAR((Where().y - y0) / 4, 0, 0.25f) << throttle;  // units a second (the altimeter's 2 m)
  }
}
