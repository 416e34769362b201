#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "RenderFixture.h"

using namespace engine;
using namespace enginetest;

class ParticleTest : public RenderTest {
 protected:
  ParticleEmitter* Burst(int count) {
    auto* go = GameObject::Create("FX");
    auto* e = go->AddComponent<ParticleEmitter>();
    e->rateOverTime = 0;
    e->looping = false;
    e->bursts = {{0, count}};
    e->lifetime = {1, 1};
    e->startSize = {0.5f, 0.5f};
    e->startColor = {1, 1, 0, 1};
    return e;
  }
  static int CountColour(const Image& img, Color32 c, Rect area) {
    int n = 0;
    for (int y = static_cast<int>(area.y); y < area.y + area.height; ++y)
      for (int x = static_cast<int>(area.x); x < area.x + area.width; ++x) n += img.At(x, y) == c;
    return n;
  }
};

// A burst of yellow squares leaves the centre, stands still while paused and fades out by colour over life.
TEST_F(ParticleTest, BurstMovesOutPausesAndFades) {
  auto* e = Burst(40);
  e->speed = {3, 3};
  e->spread = 360;
  const Color32 yellow{255, 255, 0, 255};
  const Image& first = Shot();
  EXPECT_EQ(e->particleCount(), 40);
  EXPECT_EQ(first.At(960, 540), yellow);  // all born on the emitter, 54 px squares

  Frames(29);  // half a second: 1.5 units = 162 px out, on a ring
  const Image& out = Shot();
  EXPECT_EQ(out.At(960, 540), kBlack);
  int ring = CountColour(out, yellow, {960 - 200, 540 - 200, 400, 400});
  EXPECT_GT(ring, 1000);

  Time::set_timeScale(0);
  Frames(30);
  const Image& paused = Shot();
  EXPECT_EQ(CountColour(paused, yellow, {960 - 200, 540 - 200, 400, 400}), ring);
  EXPECT_EQ(e->particleCount(), 40);
  Time::set_timeScale(1);

  e->colorOverLife = {{0, Color::White()}, {1, {1, 1, 1, 0}}};
  Frames(10);
  const Image& fading = Shot();  // about 70% through life: alpha ~0.3, so no pure yellow is left
  EXPECT_EQ(CountColour(fading, yellow, {0, 0, 1920, 1080}), 0);
  EXPECT_GT(e->particleCount(), 0);
  Frames(20);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isPlaying());
}

TEST_F(ParticleTest, RateLoopsAndTheCapHolds) {
  auto* e = GameObject::Create("Smoke")->AddComponent<ParticleEmitter>();
  e->rateOverTime = 100;
  e->lifetime = {10, 10};
  e->maxParticles = 30;
  e->duration = 0.5f;
  e->bursts = {{0, 5}};
  Frames(6);  // 0.1 s: the burst and 10 from the rate
  EXPECT_EQ(e->particleCount(), 15);
  Frames(120);
  EXPECT_EQ(e->particleCount(), 30);  // never more than the cap
  EXPECT_TRUE(e->isEmitting());
  e->Stop();
  EXPECT_FALSE(e->isEmitting());
  EXPECT_TRUE(e->isPlaying());
  e->Stop(true);
  EXPECT_EQ(e->particleCount(), 0);

  // Looping bursts fire once per cycle.
  e->rateOverTime = 0;
  e->maxParticles = 1000;
  e->Play();
  Frames(50);  // 0.83 s: into the second cycle of 0.5 s
  EXPECT_EQ(e->particleCount(), 10);
}

TEST_F(ParticleTest, EmitsInWorldSpaceAlongItsDirection) {
  auto* e = Burst(1);
  e->speed = {2, 2};
  e->spread = 0;
  e->direction = 0;                          // to the right...
  e->transform()->set_rotation(90);          // ...turned up with the object
  e->gravity = {0, 0};
  Frames(1);
  e->transform()->set_position({5, 5, 0});   // moving the emitter leaves the particle behind
  for (int i = 0; i < 30; ++i) E().Frame(1.0f / 60);
  const auto& p = e->particle(0);
  EXPECT_NEAR(p.position.x, 0, 1e-4);
  EXPECT_NEAR(p.position.y, 1.0, 1e-3);
}
