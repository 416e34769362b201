// A window keeps the picture it shows while the next one would be the same.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace enginetest {
namespace {

using namespace engine;

// Counts the pictures drawn into a pretend window.
struct CountingWindow : RenderBackend {
  int* drawn;
  bool window;
  int* shownAgain = nullptr;  // set: the window can show its last picture again
  CountingWindow(int* d, bool w, int* again = nullptr) : drawn(d), window(w), shownAgain(again) {}
  bool ShowAgain() override {
    if (!shownAgain) return false;
    ++*shownAgain;
    return true;
  }
  const char* name() const override { return "counting"; }
  bool hasWindow() const override { return window; }
  void BeginFrame(Color) override { ++*drawn; }
  void Execute(const DrawList&) override {}
  void EndFrame() override {}
};

class KeptPictureTest : public EngineTest {
 protected:
  void Start(bool window, bool canShowAgain = false) {
    render_ = std::make_unique<RenderModule>(
        std::make_unique<CountingWindow>(&drawn, window, canShowAgain ? &shownAgain : nullptr));
    E().AddModule(render_.get());
    GameObject::Create("Camera")->AddComponent<OrthographicCamera>();
    sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::FromTexture(Texture::Solid(2, 2, {255, 255, 255, 255}), 1);
  }
  void TearDown() override {
    if (render_) E().RemoveModule(render_.get());
    EngineTest::TearDown();
    render_.reset();
  }
  int drawn = 0, shownAgain = 0;
  SpriteRenderer* sprite = nullptr;
  std::unique_ptr<RenderModule> render_;
};

TEST_F(KeptPictureTest, AnUnchangedPictureIsKeptUntilSomethingChanges) {
  Start(true);
  Frames(1);
  EXPECT_EQ(drawn, 1);
  Frames(10);
  EXPECT_EQ(drawn, 1);
  EXPECT_FALSE(render_->drewLastFrame());

  // Each kind of change draws once: a tint, a move, a lost window picture.
  sprite->color = Color{1, 0, 0, 1};
  Frames(3);
  EXPECT_EQ(drawn, 2);
  sprite->transform()->set_position({0.5f, 0, 0});
  Frames(3);
  EXPECT_EQ(drawn, 3);
  Screen::MarkPictureLost();
  Frames(3);
  EXPECT_EQ(drawn, 4);
  // A picture texture that changed in place (same object, new pixels) counts too.
  auto tex = Texture::Solid(2, 2, {0, 0, 255, 255});
  sprite->sprite = Sprite::FromTexture(tex, 1);
  Frames(1);
  EXPECT_EQ(drawn, 5);
  tex->SetPixel(0, 0, {0, 255, 0, 255});
  tex->MarkChanged();
  Frames(1);
  EXPECT_EQ(drawn, 6);

  // At rest it is still shown again once a second, and the frames count as still throughout.
  Frames(61);
  EXPECT_EQ(drawn, 7);
  EXPECT_EQ(render_->stillFrames(), 61);
  sprite->color = Color{0, 1, 0, 1};
  Frames(1);
  EXPECT_EQ(render_->stillFrames(), 0);
}

// A window that still holds its picture shows it again once a second without drawing it.
TEST_F(KeptPictureTest, AWindowThatHoldsItsPictureShowsItAgainUndrawn) {
  Start(true, true);
  Frames(1);
  Frames(125);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(shownAgain, 2);
  sprite->color = Color{1, 0, 0, 1};
  Frames(1);
  EXPECT_EQ(drawn, 2);
}

TEST_F(KeptPictureTest, WithoutAWindowEveryFrameIsDrawn) {
  Start(false);
  Frames(5);
  EXPECT_EQ(drawn, 5);
  EXPECT_EQ(render_->stillFrames(), 0);  // nothing is kept, so nothing waits on a still picture
}

}  // namespace
}  // namespace enginetest
