#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::EngineTest;

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
  auto* cam = GameObject::Create("Cam")->AddComponent<OrthographicCamera>();
  cam->size = 10;  // 54 px per unit
  cam->transform()->set_position({100, -3, -10});
  EXPECT_EQ(OrthographicCamera::main(), cam);
  EXPECT_EQ(cam->WorldToScreenPoint({100, -3}), Vec2(960, 540));
  EXPECT_EQ(cam->WorldToScreenPoint({101, -2}), Vec2(1014, 486));  // y up in the world, down on screen
  Vec2 w = cam->ScreenToWorldPoint({0, 1080});
  EXPECT_NEAR(w.x, 100 - 10 * 16.0f / 9, 1e-3);
  EXPECT_NEAR(w.y, -13, 1e-4);
  EXPECT_NEAR(cam->WorldToViewportPoint(w).x, 0, 1e-5);
  EXPECT_NEAR(cam->WorldToViewportPoint(w).y, 0, 1e-5);
  Vec2 back = cam->ViewportToWorldPoint({0.5f, 0.5f});
  EXPECT_NEAR(back.x, 100, 1e-4);

  // Window pixels: a 1000 x 1000 window shows the picture in a 1000 x 562.5 band.
  Screen::SetWindowSize(1000, 1000);
  Vec2 top = Screen::ScreenToReference({0, 218.75f});
  EXPECT_NEAR(top.x, 0, 1e-3);
  EXPECT_NEAR(top.y, 0, 1e-3);
  Vec2 mid = Screen::ReferenceToScreen({960, 540});
  EXPECT_NEAR(mid.x, 500, 1e-3);
  EXPECT_NEAR(mid.y, 500, 1e-3);
  Screen::SetWindowSize(kReferenceWidth, kReferenceHeight);

  // The first enabled camera is the main one.
  auto* second = GameObject::Create("Cam2")->AddComponent<OrthographicCamera>();
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(OrthographicCamera::main(), second);
}

class FollowCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* go = GameObject::Create("Rig");
    cam = go->AddComponent<OrthographicCamera>();
    rig = go->AddComponent<FollowCamera>();
    left = GameObject::Create("L")->transform();
    right = GameObject::Create("R")->transform();
    rig->targets = {{left, 1, 0}, {right, 1.5f, 0}};
    rig->minSize = 2;
    rig->maxSize = 100;
  }
  OrthographicCamera* cam = nullptr;
  FollowCamera* rig = nullptr;
  Transform *left = nullptr, *right = nullptr;
};

// Two framing points 20 units apart weighted 1 and 1.5: the aim sits at 60% of the way, and the
// wider half (12 units) must fit in 80% of the half width.
TEST_F(FollowCameraTest, FramesAWeightedGroupWithDamping) {
  left->set_position({-10, 0, 0});
  right->set_position({10, 0, 0});
  rig->damping = 0;
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().x, 2, 1e-4);
  EXPECT_NEAR(cam->size, 12 / (16.0f / 9) / 0.8f, 1e-3);

  // Damped: a jump of 10 units is 63% covered after `damping` seconds.
  rig->damping = 0.5f;
  left->set_position({0, 0, 0});
  right->set_position({20, 0, 0});
  Frames(30);
  EXPECT_NEAR(rig->transform()->position().x, 2 + 10 * (1 - std::exp(-1.0f)), 0.05);
  Time::set_timeScale(0);  // paused: the camera waits too
  float x = rig->transform()->position().x;
  Frames(30);
  EXPECT_FLOAT_EQ(rig->transform()->position().x, x);
  Time::set_timeScale(1);

  // Radius widens the view; a missing target is skipped; no target leaves the camera where it is.
  rig->damping = 0;
  rig->targets[1].radius = 10;
  Frames(1);
  EXPECT_NEAR(cam->size, (8 + 10) / (16.0f / 9) / 0.8f, 1e-3);
  Destroy(right->gameObject());
  Frames(2);
  EXPECT_NEAR(rig->transform()->position().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(cam->size, 2);  // a single point: the minimum
  rig->targets.clear();
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().x, 0, 1e-4);
}

// The shake is noise around the damped aim: bounded, not drifting, and the same for the same seed.
TEST_F(FollowCameraTest, ShakeIsBoundedAndRepeatsWithTheSeed) {
  rig->damping = 0;
  rig->noiseAmplitude = 5;
  rig->noiseScale = 0.1f;
  auto run = [&](uint64_t seed) {
    E().SeedRandom(seed);
    rig->Awake();  // draws its noise from the seeded presentation stream
    std::vector<float> xs;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      xs.push_back(rig->transform()->position().x);
    }
    return xs;
  };
  auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  float lo = 1e9f, hi = -1e9f;
  for (float v : a) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LE(hi, 0.5f + 1e-4f);
  EXPECT_GE(lo, -0.5f - 1e-4f);
  EXPECT_GT(hi - lo, 0.1f);
  rig->noiseAmplitude = 0;
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().x, 0, 1e-5);
}
