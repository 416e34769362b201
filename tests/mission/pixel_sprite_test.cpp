// Pixel-sprite figures: sheet rectangles, frame timing, death animations, fade and blink.
#include <gtest/gtest.h>

#include "engine/render/QuadMesh.h"
#include "engine/time/Time.h"
#include "mission/CombatFixture.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

using namespace Quorvel;
using combattest::CombatTest;

namespace {

// Plays sprite-sheet figures frame by frame and checks the picture cut out, the frame order, the
// death slide, fading and blinking, and how unreadable sheets are reported. This sheet gives ten
// frames of 16 x 16 in a 64 x 32 picture, and its tags name ranges of frame indices with both ends
// included. It has DieBack but no Die, which the death test relies on. Figure writes the sheet and
// returns a running figure, and FrameAt then moves the clock on by a chosen step.
const char* kSheet = R"({
  "frames": [
    {"frame": {"x": 0, "y": 0, "w": 16, "h": 16}}, {"frame": {"x": 16, "y": 0, "w": 16, "h": 16}},
    {"frame": {"x": 32, "y": 0, "w": 16, "h": 16}}, {"frame": {"x": 16, "y": 0, "w": 16, "h": 16}},
    {"frame": {"x": 0, "y": 16, "w": 16, "h": 16}}, {"frame": {"x": 16, "y": 16, "w": 16, "h": 16}},
    {"frame": {"x": 32, "y": 16, "w": 16, "h": 16}}, {"frame": {"x": 48, "y": 16, "w": 16, "h": 16}},
    {"frame": {"x": 48, "y": 0, "w": 16, "h": 16}}, {"frame": {"x": 48, "y": 0, "w": 16, "h": 16}}
  ],
  "meta": {"size": {"w": 64, "h": 32}, "frameTags": [
    {"name": "Idle", "from": 0, "to": 3}, {"name": "Attack", "from": 4, "to": 7},
    {"name": "Run", "from": 0, "to": 7}, {"name": "DieBack", "from": 8, "to": 9}]}
})";

class PixelSpriteTest : public CombatTest {
 protected:
  SceneItemPixelSpriteCtrl* Figure(int fps = 10) {
    WriteAsset("sheet.json", kSheet);
    auto* g = engine::GameObject::Create("Figure");
    // The figure reads its sheet when it becomes active, so the object stays inactive until the
    // file name and frame rate are filled in.
    g->SetActive(false);
    auto* s = g->AddComponent<SceneItemPixelSpriteCtrl>();
    s->SpriteSheetData = "sheet.json";
    s->fps = fps;
    g->SetActive(true);
    return s;
  }
  void FrameAt(float dt) { E().Frame(dt); }
};

TEST_F(PixelSpriteTest, SheetRectanglesAndPlaneSize) {
  auto* s = Figure();
  ASSERT_EQ(s->frames.size(), 10u);
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 32);
  EXPECT_EQ(s->RenderPlane->name(), "RenderPlane");
  EXPECT_FLOAT_EQ(s->RenderPlane->transform()->localScale().x, 1.0f);  // 16 px at 16 per unit
  s->SetFrame(3);
  auto& uv = s->MeshFilter->uv;
  // Frame 3 is the square at pixel (16, 0), so u runs from 16/64 = 0.25 to 32/64 = 0.5. Sheet y
  // counts down while v counts up, so the top row has v from 0.5 to 1. The corners are ordered
  // lower left, upper right, lower right, upper left.
  EXPECT_FLOAT_EQ(uv[0].x, 0.25f);
  EXPECT_FLOAT_EQ(uv[0].y, 0.5f);
  EXPECT_FLOAT_EQ(uv[1].x, 0.5f);
  EXPECT_FLOAT_EQ(uv[1].y, 1.0f);
  EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
  EXPECT_FLOAT_EQ(uv[2].y, 0.5f);
  EXPECT_FLOAT_EQ(uv[3].x, 0.25f);
  EXPECT_FLOAT_EQ(uv[3].y, 1.0f);
}

TEST_F(PixelSpriteTest, AttackPlaysOnceAndIdleLoopsWithoutRestart) {
  auto* s = Figure(8);
  s->SetState(Data::AnimationState::ATTACK);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    // At 8 frames a second a picture lasts 0.125 s, so each step here is half a picture.
    FrameAt(0.0625f);
    seen.push_back(s->currentFrame());
  }
  // Started at the first frame's time: 4, 5, 6, 7 at 0.125 s apart, then 7 stays.
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 5, 6, 6, 7, 7, 7}));
  // A step of 1 s, longer than the whole animation, must still end on the last frame and not wrap
  // round to 4.
  FrameAt(1.0f);
  EXPECT_EQ(s->currentFrame(), 7);

  s->fps = 10;
  s->SetState(Data::AnimationState::IDLE);
  seen.clear();
  for (int i = 0; i < 6; ++i) {
    FrameAt(0.1f);
    seen.push_back(s->currentFrame());
    // Idle is already playing at frame 3. A restart would make the next picture 1, while carrying
    // on gives 0, as the expected list shows.
    if (i == 2) s->Play("Idle", 0, false);  // no restart
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  EXPECT_EQ(s->GetCurrentState(), Data::AnimationState::IDLE);
}

TEST_F(PixelSpriteTest, DeathWithOnlyDieBackSlidesOnlyWhenAskedForDieBack) {
  auto* s = Figure();
  float x0 = s->RenderPlane->transform()->localPosition().x;
  s->Play("Die", 1, false);
  // The sheet lacks Die, so DieBack is played in its place, but a request for Die keeps the figure
  // where it stands.
  EXPECT_EQ(s->currentAnimation(), "DieBack");
  for (int i = 0; i < 60; ++i) FrameAt(1 / 60.0f);
  EXPECT_FLOAT_EQ(s->RenderPlane->transform()->localPosition().x, x0);

  // A new figure is needed, because the first one has already played its death. Both are built
  // alike, so x0 serves for this one too.
  auto* t = Figure();
  t->Play("DieBack", 1, false);
  for (int i = 0; i < 24; ++i) FrameAt(1 / 60.0f);  // 0.4 s: half way in time
  float mid = t->RenderPlane->transform()->localPosition().x;
  // Half way in time the slide should be near 0.5 to the left; the wide limits leave the shape of
  // the motion open.
  EXPECT_LT(mid, x0 - 0.3f);
  EXPECT_GT(mid, x0 - 0.7f);
  for (int i = 0; i < 30; ++i) FrameAt(1 / 60.0f);
  // After 54 frames, 0.9 s, the slide is over and the plane rests one unit to the left.
  EXPECT_NEAR(t->RenderPlane->transform()->localPosition().x, x0 - 1, 1e-4f);
}

TEST_F(PixelSpriteTest, WalkStartsAtARandomPhase) {
  int differentStarts = 0;
  for (int i = 0; i < 5; ++i) {
    auto* s = Figure();
    s->SetState(Data::AnimationState::WALK);
    // One millisecond is far shorter than a picture's 0.1 s, so the frame seen is practically the
    // starting one.
    FrameAt(0.001f);
    differentStarts += s->currentFrame() != 0;
  }
  // Frame 0 is also a valid random start, so the test asks for two of five figures to start
  // elsewhere, not all.
  EXPECT_GE(differentStarts, 2);
}

TEST_F(PixelSpriteTest, FadeOutReachesZeroAfterTwentySteps) {
  auto* s = Figure();
  s->FadeOut(2);
  for (int i = 0; i < 10; ++i) FrameAt(0.1f);
  // FadeOut(2) takes 20 steps of 0.1 s, and each removes 0.05 of alpha, so ten steps leave one
  // half.
  EXPECT_NEAR(s->MeshFilter->colors[0].a, 0.5f, 1e-4f);
  for (int i = 0; i < 10; ++i) FrameAt(0.1f);
  EXPECT_NEAR(s->MeshFilter->colors[0].a, 0.0f, 1e-4f);
  // Fading changes alpha alone; the colour itself stays at full strength.
  EXPECT_FLOAT_EQ(s->MeshFilter->colors[3].r, 1.0f);
}

TEST_F(PixelSpriteTest, BlinkCyclesUntilStopped) {
  auto* s = Figure();
  s->StartBlink();
  std::vector<float> alphas;
  for (int i = 0; i < 10; ++i) {
    FrameAt(0.05f);
    // Repeated float steps drift slightly, so values are rounded to tenths before the exact
    // comparison below.
    alphas.push_back(std::round(s->MeshFilter->colors[0].a * 10) / 10);
  }
  // Alpha moves by 0.2 every 0.05 s and turns round at 0.2 and at 1, so a blinking figure does not
  // vanish completely.
  EXPECT_EQ(alphas, (std::vector<float>{0.8f, 0.6f, 0.4f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f}));
  s->StopBlink();
  EXPECT_FALSE(s->blinkStarted());
  FrameAt(0.05f);
  // Stopping freezes alpha at the last value, here 0.6; it does not bring back full opacity.
  EXPECT_NEAR(s->MeshFilter->colors[0].a, 0.6f, 1e-4f);
}

TEST_F(PixelSpriteTest, StaticFigureDrawsNothing) {
  auto* g = engine::GameObject::Create("Static");
  g->SetActive(false);
  auto* s = g->AddComponent<SceneItemPixelSpriteCtrl>();
  s->IsStaticTemplate = true;
  // No such file is written. If a static figure tried to read it, an error would be recorded and
  // the last check would fail.
  s->SpriteSheetData = "missing.json";
  g->SetActive(true);
  // State changes and blinking must be harmless on a figure that never built a RenderPlane.
  s->SetState(Data::AnimationState::DESTROYED);
  s->StartBlink();
  EXPECT_FALSE(s->RenderPlane);
  EXPECT_FALSE(s->blinkStarted());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PixelSpriteTest, MissingDescriptionIsReportedWithItsPath) {
  auto* g = engine::GameObject::Create("Broken");
  g->SetActive(false);
  g->AddComponent<SceneItemPixelSpriteCtrl>()->SpriteSheetData = "nowhere/sheet.json";
  g->SetActive(true);
  // This has to stop the test when nothing was reported, since the next line reads the first
  // entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("nowhere/sheet.json"), std::string::npos);
}

}  // namespace

namespace {
// Whatever a description holds, the figure reports it by file and reason instead of aborting.
TEST_F(PixelSpriteTest, ABrokenDescriptionIsReportedWithItsPathAndReason) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Each text breaks in its own way: 1e400 exceeds the range of a double, a name is a number, a
  // width is negative, a tag ends at frame 3 where only frame 0 exists, and arrays are left open.
  // The second string is the part of the reason that must appear.
  const Case cases[] = {
      {R"({"frames": [{"frame": {"x": 1e400, "y": 0, "w": 1, "h": 1}}]})", "number overflow"},
      {R"({"frames": [], "meta": {"frameTags": [{"name": 5, "from": 0, "to": 0}]}})", "type must be string"},
      {R"({"frames": [{"frame": {"x": 0, "y": 0, "w": -4, "h": 1}}]})", "frames[0].frame: must not be negative"},
      {R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 1, "h": 1}}], "meta": {"frameTags": [{"name": "Idle", "from": 0, "to": 3}]}})",
       "from and to must name frames"},
      {R"([[[[[[)", "malformed JSON"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case has its own file name, so the message can be matched to the case that caused it.
    const std::string file = "broken" + std::to_string(n++) + ".json";
    WriteAsset(file, c.text);
    // Only the first error is examined, so those of the previous case must be gone.
    errors.clear();
    auto* g = engine::GameObject::Create("Broken");
    g->SetActive(false);
    g->AddComponent<SceneItemPixelSpriteCtrl>()->SpriteSheetData = file;
    g->SetActive(true);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
}
}  // namespace
