// Bodies drawn between physics steps: the picture moves every frame while the placements that game
// code and physics see stay those of the last step.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace enginetest {
namespace {

using namespace engine;

class InterpolationTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    render_ = std::make_unique<RenderModule>();  // headless; the lists are kept for us to read
    E().AddModule(render_.get());
    GameObject::Create("Camera")->AddComponent<OrthographicCamera>();  // 108 px per unit, origin at 960
    Physics2D::set_gravity({0, 0});
  }
  void TearDown() override {
    E().RemoveModule(render_.get());
    PhysicsTest::TearDown();
    render_.reset();
  }
  // A moving body with a picture on a child object, as the airplane's hull is.
  GameObject* Flyer(bool interpolate) {
    GameObject* g = Ball("Flyer", {0, 0});
    auto* rb = g->GetComponent<Rigidbody2D>();
    rb->interpolate = interpolate;
    rb->set_velocity({6, 0});
    GameObject* pic = GameObject::Create("Picture", g->transform());
    pic->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Texture::Solid(1, 1, {255, 255, 255, 255}), 1);
    return g;
  }
  // The picture's centre in world units along x, as drawn in the last frame.
  float DrawnX() {
    const auto& quads = render_->worldList().quads();
    EXPECT_EQ(quads.size(), 1u);
    if (quads.empty()) return 0;
    return (quads[0].dest.x + quads[0].dest.width * 0.5f - 960.0f) / 108.0f;
  }
  std::unique_ptr<RenderModule> render_;
};

TEST_F(InterpolationTest, DrawnPlacementMovesEveryFrameWhileLogicKeepsTheStep) {
  GameObject* g = Flyer(true);
  Transform* t = g->transform();
  auto* rb = g->GetComponent<Rigidbody2D>();
  constexpr float kFrame = 1.0f / 60;
  for (int i = 0; i < 3; ++i) E().Frame(kFrame);  // past the first step
  float lastDrawn = DrawnX();
  int framesWithoutStep = 0;
  for (int i = 0; i < 30; ++i) {
    const float bodyBefore = rb->position().x;
    E().Frame(kFrame);
    const float body = rb->position().x;
    if (body == bodyBefore) ++framesWithoutStep;
    // The logic placement is the step's, and drawing counted no change.
    EXPECT_FLOAT_EQ(t->position().x, body);
    EXPECT_EQ(t->changeStamp(), rb->GetComponent<Transform>()->changeStamp());
    // Drawn one step behind, by the fraction of the next step that has passed: 0.1 units a frame.
    const float k = E().time().accumulator / E().time().fixedDeltaTime;
    EXPECT_NEAR(DrawnX(), body - 6 * 0.02f * (1 - k), 1e-3f) << "frame " << i;
    EXPECT_NEAR(DrawnX() - lastDrawn, 6 * kFrame, 1e-3f) << "frame " << i;
    lastDrawn = DrawnX();
  }
  EXPECT_GT(framesWithoutStep, 0);  // frames where the steps alone would show no motion
}

TEST_F(InterpolationTest, OffOrMovedByGameCodeIsDrawnWhereItIs) {
  GameObject* g = Flyer(false);
  for (int i = 0; i < 4; ++i) {
    E().Frame(1.0f / 60);
    EXPECT_NEAR(DrawnX(), g->transform()->position().x, 1e-4f);
  }
  g->GetComponent<Rigidbody2D>()->interpolate = true;
  E().Frame(1.0f / 60);
  // A placement set after the step (a pooled shot fired again) is drawn at once, without a streak.
  struct Teleport : Component {
    void Update() override { transform()->set_position({-3, 0, 0}); }
  };
  g->AddComponent<Teleport>();
  E().Frame(1.0f / 60);
  EXPECT_NEAR(DrawnX(), -3, 1e-4f);
  EXPECT_FLOAT_EQ(g->transform()->position().x, -3);
}

}  // namespace
}  // namespace enginetest
