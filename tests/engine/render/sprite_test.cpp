#include <gtest/gtest.h>

#include "engine/render/QuadMesh.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

using namespace engine;
using namespace enginetest;

namespace {
SpriteRenderer* MakeSprite(std::shared_ptr<const Texture> tex, Vec2 pos, float ppu = 1) {
  auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::FromTexture(std::move(tex), ppu);
  r->transform()->set_position({pos.x, pos.y, 0});
  return r;
}
}  // namespace

class SpriteRenderTest : public RenderTest {};

// A 2x2 picture at 1 pixel per unit is 2 units = 216 pixels wide, centred on the origin: x 852..1068, y 432..648.
TEST_F(SpriteRenderTest, SpriteLandsWhereTheCameraPutsItWithFlipTintAndRotation) {
  auto* s = MakeSprite(FourColours(), {0, 0});
  const Image& a = Shot();
  EXPECT_EQ(a.At(900, 480), kRed);
  EXPECT_EQ(a.At(1020, 480), kGreen);
  EXPECT_EQ(a.At(900, 600), kBlue);
  EXPECT_EQ(a.At(1020, 600), kWhite);
  EXPECT_EQ(a.At(848, 540), kBlack);   // just left of the sprite
  EXPECT_EQ(a.At(1072, 540), kBlack);  // just right

  s->flipX = true;
  s->color = {1, 1, 1, 0.5f};
  const Image& b = Shot();
  EXPECT_EQ(b.At(900, 480), (Color32{0, 128, 0, 255}));  // green, half over black
  EXPECT_EQ(b.At(1020, 480), (Color32{128, 0, 0, 255}));

  s->flipX = false;
  s->color = Color::White();
  s->transform()->set_rotation(90);  // counter-clockwise: the top row turns to the left side
  const Image& c = Shot();
  EXPECT_EQ(c.At(900, 600), kRed);
  EXPECT_EQ(c.At(900, 480), kGreen);
  EXPECT_EQ(c.At(1020, 600), kBlue);

  // Moving the camera right moves the picture left.
  s->transform()->set_rotation(0);
  camera->transform()->set_position({1, 0, 0});
  const Image& d = Shot();
  EXPECT_EQ(d.At(900 - 108, 480), kRed);
}

TEST_F(SpriteRenderTest, PivotScaleAndSlicedBorders) {
  auto tex = Texture::Solid(8, 8, {0, 0, 255, 255});
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      if (i < 2 || j < 2 || i >= 6 || j >= 6) tex->SetPixel(i, j, {255, 0, 0, 255});  // a 2-pixel red rim
  auto sprite = std::make_shared<Sprite>(*Sprite::FromTexture(tex, 8, {0, 0}));  // 1 unit, pivot bottom-left
  sprite->border = {2, 2, 2, 2};
  auto* r = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->transform()->set_localScale({2, 1, 1});
  const Image& a = Shot();
  // Bottom-left corner on the origin; 216 x 108 pixels; the stretched rim is 2 * 27 px wide on x.
  EXPECT_EQ(a.At(962, 536), kRed);
  EXPECT_EQ(a.At(960 + 60, 540 - 54), kBlue);
  EXPECT_EQ(a.At(1170, 536), kRed);
  EXPECT_EQ(a.At(958, 536), kBlack);

  r->transform()->set_localScale({1, 1, 1});
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {3, 1};  // 324 x 108 pixels; borders stay 2 sheet pixels = 27 px
  const Image& b = Shot();
  EXPECT_EQ(b.At(960 + 20, 540 - 54), kRed);
  EXPECT_EQ(b.At(960 + 30, 540 - 54), kBlue);
  EXPECT_EQ(b.At(960 + 324 - 20, 540 - 54), kRed);
  EXPECT_EQ(b.At(960 + 324 - 30, 540 - 54), kBlue);
  EXPECT_EQ(b.At(960 + 326, 540 - 54), kBlack);
}

// Order: sorting layer, then order in layer, then z (farther first), then the order renderers came in.
TEST_F(SpriteRenderTest, DrawOrder) {
  SortingLayers::Set({"Back", "Default", "Front"});
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    Color32 expected;  // A is red, B (enabled second) is green
  };
  const Case cases[] = {
      {"same key: later one on top", "Default", 0, 0, "Default", 0, 0, kGreen},
      {"higher order on top", "Default", 5, 0, "Default", 0, 0, kRed},
      {"front layer beats order", "Front", -100, 0, "Default", 100, 0, kRed},
      {"unknown layer counts as Default", "Nope", 1, 0, "Default", 0, 0, kRed},
      {"nearer z on top", "Default", 0, -1, "Default", 0, 0, kRed},
      {"order beats z", "Default", 0, -1, "Default", 1, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = MakeSprite(Texture::Solid(1, 1, {255, 0, 0, 255}), {0, 0});
    auto* b = MakeSprite(Texture::Solid(1, 1, {0, 255, 0, 255}), {0, 0});
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    a->transform()->set_position({0, 0, c.zA});
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    b->transform()->set_position({0, 0, c.zB});
    EXPECT_EQ(Shot().At(960, 540), c.expected);
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Frames(1);
  }
  SortingLayers::Set({});
}

TEST_F(SpriteRenderTest, CornerColouredQuad) {
  auto* m = GameObject::Create("Q")->AddComponent<QuadMesh>();
  m->transform()->set_localScale({4, 4, 1});  // 432 px square round the centre
  // Corners 0..3: bottom-left, top-right, bottom-right, top-left.
  m->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  const Image& a = Shot();
  auto near = [](Color32 got, Color32 want) {
    return std::abs(got.r - want.r) < 40 && std::abs(got.g - want.g) < 40 && std::abs(got.b - want.b) < 40;
  };
  EXPECT_PRED2(near, a.At(960 - 210, 540 + 210), kRed);
  EXPECT_PRED2(near, a.At(960 + 210, 540 - 210), kGreen);
  EXPECT_PRED2(near, a.At(960 + 210, 540 + 210), kBlue);
  EXPECT_PRED2(near, a.At(960 - 210, 540 - 210), kWhite);
  EXPECT_EQ(a.At(960 - 220, 540), kBlack);
  // A texture rectangle: the top-right quarter of the four colours is green.
  m->texture = FourColours();
  m->SetColor(Color::White());
  m->SetUVRect(0.5f, 0.5f, 1, 1);
  const Image& b = Shot();
  EXPECT_EQ(b.At(960, 540), kGreen);
  EXPECT_EQ(b.At(960 - 200, 540 + 200), kGreen);
}

// A copy crossing the picture's corner is cut to what shows before it reaches SDL; the part that
// shows must be the right one of the source, mirrored or not. The 2x2 sprite's centre lies 0.3
// units beyond the left and the top edges, so only a corner of one of its quarters shows.
TEST_F(SpriteRenderTest, ACopyAcrossTheCornerShowsTheRightQuarter) {
  auto* s = MakeSprite(FourColours(), {-camera->size * 16 / 9 - 0.3f, camera->size + 0.3f});
  struct Case {
    bool flipX, flipY;
    Color32 shown;
  };
  for (const Case& c : {Case{false, false, kWhite}, Case{true, false, kBlue}, Case{false, true, kGreen},
                        Case{true, true, kRed}}) {
    s->flipX = c.flipX;
    s->flipY = c.flipY;
    const Image& a = Shot();
    EXPECT_EQ(a.At(10, 10), c.shown) << c.flipX << c.flipY;
    EXPECT_EQ(a.At(60, 70), c.shown) << c.flipX << c.flipY;
    EXPECT_EQ(a.At(80, 10), kBlack) << c.flipX << c.flipY;  // the sprite ends 75.6 px in
    EXPECT_EQ(a.At(10, 80), kBlack) << c.flipX << c.flipY;  // and 75.6 px down
  }
}

// A split screen: each view draws the world in its own part of the picture, clipped to it, and a
// background carried by the main camera comes along into a view away from it (by its nearest repeat).
TEST_F(SpriteRenderTest, SplitViewsDrawEachPartThroughItsOwnCentre) {
  auto* near = MakeSprite(FourColours(), {0, 0});
  MakeSprite(Texture::Solid(2, 2, {0, 255, 0, 255}), {100, 0});
  // The main camera's view, carried along at full share and repeating every 50 units.
  auto* sky = MakeSprite(Texture::Solid(2, 2, {255, 255, 255, 255}), {0, 3});
  sky->parallax = {1, 1};
  sky->parallaxRepeat = {50, 0};
  // Both views keep the picture's scale: half the height, half the size.
  R().splitViews = {{{0, 0}, 2.5f, {0, 0, 1, 0.5f}}, {{100, 0}, 2.5f, {0, 0.5f, 1, 0.5f}}};
  const Image& a = Shot();
  // Top half: the four colours at its middle (960, 270), 108 pixels a unit.
  EXPECT_EQ(a.At(900, 220), kRed);
  EXPECT_EQ(a.At(1020, 320), kWhite);
  // Bottom half: the green one at its middle (960, 810).
  EXPECT_EQ(a.At(960, 810), kGreen);
  // The background 3 units over each centre: the top view shows its foot, the bottom one its
  // head just below the line; nothing of the bottom view spills over the line.
  EXPECT_EQ(a.At(960, 20), kWhite);
  EXPECT_EQ(a.At(960, 560), kWhite);
  EXPECT_EQ(a.At(960, 500), kBlack);
  // Nor of the top view below it: the four colours moved down would reach y 615.
  near->transform()->set_position({-5, -2.2f, 0});
  const Image& b = Shot();
  EXPECT_EQ(b.At(350, 450), kRed);
  EXPECT_EQ(b.At(350, 580), kBlack);
  // One view again: the background back over the main camera's centre.
  R().splitViews.clear();
  const Image& c = Shot();
  EXPECT_EQ(c.At(960, 216), kWhite);
}

// A background is its picture and copies beside it, all following one anchor: one view draws each
// where it stands (whatever the repeat), and a split view carries the copies by the anchor's repeat,
// so a copy does not stay behind and leave a gap.
TEST_F(SpriteRenderTest, ABackgroundsCopiesComeAlongWithItsAnchor) {
  auto* anchor = MakeSprite(Texture::Solid(2, 2, {255, 255, 255, 255}), {1.2f, 0});
  auto* copy = MakeSprite(Texture::Solid(2, 2, {0, 255, 0, 255}), {3.2f, 0});
  for (SpriteRenderer* r : {anchor, copy}) {
    r->parallax = {1, 1};
    r->parallaxRepeat = {2, 0};
    r->parallaxAnchor = Ref<Transform>(anchor->transform());
  }
  // One view: the white one 1.2 units right of the centre, not snapped to a repeat.
  const Image& a = Shot();
  EXPECT_EQ(a.At(960 + 130 - 108 + 4, 540), kWhite);
  EXPECT_EQ(a.At(960 + 130 + 108 + 20, 540), kGreen);
  // A bottom view 31 units away: both moved by the same 31 units, the green one still beside the white.
  R().splitViews = {{{0, 0}, 2.5f, {0, 0, 1, 0.5f}}, {{31, 0}, 2.5f, {0, 0.5f, 1, 0.5f}}};
  const Image& b = Shot();
  EXPECT_EQ(b.At(960 + 130, 810), kWhite);
  EXPECT_EQ(b.At(960 + 130 + 216, 810), kGreen);
}

// Two copies side by side at a fraction of a pixel meet: no column of the background between them.
TEST_F(SpriteRenderTest, CopiesSideBySideMeetWithoutAGap) {
  const float ppu = 216.0f / 127.6f;  // 127.6 pixels wide
  const float width = 2 / ppu, x = 0.3f / 108;
  MakeSprite(Texture::Solid(2, 2, {255, 255, 255, 255}), {x, 0}, ppu);
  MakeSprite(Texture::Solid(2, 2, {0, 255, 0, 255}), {x + width, 0}, ppu);
  const Image& a = Shot();
  for (int px = 1020; px <= 1027; ++px) EXPECT_NE(a.At(px, 540), kBlack) << px;
}
