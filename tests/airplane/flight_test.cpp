// The airplane on a runway and in the air, with the physics engine: standing, the take-off roll,
// the landing test, and whole flights by the test pilot.
#if __has_include("engine/physics/Rigidbody2D.h")  // until the physics engine joins the build
#include <gtest/gtest.h>

#include <cstdio>

#include "airplane/AutopilotCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/FlightFixture.h"
#include "airplane/GroundCheckCtrl.h"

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
  std::printf("rot %f y %f\n", plane->GetRB()->rotation(), Where().y);
}

TEST_F(FlightTest, AutopilotFliesMission1) {
  AirplaneCtrl* plane = Load();
  ASSERT_TRUE(plane);
  auto* pilot = plane->gameObject()->AddComponent<AutopilotCtrl>();
  for (int i = 0; i < 60 * 120 && results.empty(); ++i) {
    Frames(1);
    if (i % 60 == 0) {
      auto* ch = plane->Characteristics.get();
      std::printf("t=%3d phase=%d x=%7.1f y=%6.2f v=(%5.1f,%5.2f) rot=%6.2f mph=%5.1f took=%d grounded=%d thr=%.2f sticky=%.2f pitch=%.2f ta=%.2f th=%.1f g=%.2f\n",
                  i / 60, static_cast<int>(pilot->phase()), Where().x, Where().y, plane->GetVelocity().x,
                  plane->GetVelocity().y, plane->GetRB()->rotation(), ch->mph, plane->isTookOff, plane->IsGrounded(),
                  plane->Input->Throttle(), plane->Input->stickyThrottle(), plane->Input->Pitch(), pilot->targetAttitude(),
                  pilot->targetHeight(), plane->GetRB()->gravityScale());
    }
  }
  Frames(150);
  ASSERT_FALSE(results.empty());
  EXPECT_TRUE(results[0]);
}

}  // namespace
#endif
