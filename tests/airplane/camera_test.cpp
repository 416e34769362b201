// The camera's framing points and the rig's target group.
#include <gtest/gtest.h>

#include "airplane/AirplaneTestAccess.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/FlightFixture.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/FollowCamera.h"

using namespace Quorvel;
using airplanetest::FlightTest;

namespace {

class CameraFraming : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    auto* rigObject = engine::GameObject::Create("CameraRig");
    rig = rigObject->AddComponent<engine::FollowCamera>();
    rig->targets.resize(3);
    sc->CameraTargetGroup = rigObject;
  }
  // Runs with the airplane held at a share of top speed, level, at a height.
  void Hold(AirplaneCtrl* plane, float share, float attitude, int frames, float height = 50) {
    plane->isTookOff = true;
    engine::Physics2D::set_gravity({0, 0});
    const float maxMps = AirplaneCharacteristicsCtrlTestAccess::maxMps(*plane->Characteristics);
    for (int i = 0; i < frames; ++i) {
      plane->GetRB()->set_rotation(attitude);
      plane->GetRB()->set_position({plane->GetRB()->position().x, height});
      plane->GetRB()->set_velocity(engine::Rotate({share * maxMps, 0}, attitude));
      Frames(1);
    }
    engine::Physics2D::set_gravity({0, -9.81f});
  }
  engine::FollowCamera* rig = nullptr;
};

TEST_F(CameraFraming, PointsSpreadWithSpeedAndTheFrontOneDipsWithTheNose) {
  AirplaneCtrl* plane = Load();
  auto* solver = plane->GetComponent<CameraSolverCtrl>();
  ASSERT_TRUE(solver && CameraSolverCtrlTestAccess::player(*solver));
  EXPECT_EQ(rig->targets[0].target.get(), solver->ClampPointLeft.get());
  EXPECT_EQ(rig->targets[1].target.get(), solver->ClampPointRight.get());
  EXPECT_FLOAT_EQ(rig->targets[1].weight, 1.5f);

  // Top speed: half-distance 10 + 0.8 x 5 = 14, both points pushed 0.8 x posOffsetX ahead.
  Hold(plane, 1, 0, 60 * 12);
  const float x = Where().x, y = Where().y;
  const float ahead = 0.8f * solver->posOffsetX;
  EXPECT_NEAR(solver->ClampPointLeft->position().x - x, -14 + ahead, 0.6f);
  EXPECT_NEAR(solver->ClampPointRight->position().x - x, 14 + ahead, 0.6f);
  EXPECT_NEAR(solver->ClampPointRight->position().y - y, 0, 0.3f);

  // 30 degrees nose down: the front point sinks half of 40.
  Hold(plane, 1, -30, 60 * 12);
  EXPECT_NEAR(solver->ClampPointRight->position().y - Where().y, -20, 1.0f);

  // Destroyed: back to the narrow spread, no dip.
  plane->Kill();
  Hold(plane, 1, -30, 60 * 12);
  EXPECT_NEAR(solver->ClampPointRight->position().x - Where().x, 10, 0.6f);
  EXPECT_NEAR(solver->ClampPointRight->position().y - Where().y, 0, 0.6f);
}

}  // namespace

namespace {

// The third point lies on the ground below, at most groundFrameHeight below the airplane, so that
// the rig widens to keep the ground in view at a leg's heights.
TEST_F(CameraFraming, TheGroundPointFramesTheGroundBelowUpToALimit) {
  AirplaneCtrl* plane = Load();
  auto* solver = plane->GetComponent<CameraSolverCtrl>();
  ASSERT_TRUE(solver && solver->GroundPoint);
  ASSERT_GT(solver->groundFrameHeight, 20);
  EXPECT_EQ(rig->targets[2].target.get(), solver->GroundPoint.get());
  const float ground = plane->Ground().HeightAt(Where().x);
  Hold(plane, 0.8f, 0, 60 * 12, ground + 20);
  EXPECT_NEAR(solver->GroundPoint->position().y, ground, 0.5f);
  Hold(plane, 0.8f, 0, 60 * 12, ground + solver->groundFrameHeight + 30);
  EXPECT_NEAR(solver->GroundPoint->position().y, Where().y - solver->groundFrameHeight, 0.5f);
}

}  // namespace
