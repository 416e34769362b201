// A window shows the world picture and the interface letterboxed at its own size, and its screenshot
// is the same frame at 1920 x 1080. SDL's dummy video driver gives a window whose software frame
// buffer can be read back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace enginetest {
namespace {

using namespace engine;

class WindowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    backend.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  void Open(int w, int h) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    std::string error;
    backend = CreateWindowBackend(o, error);
    ASSERT_TRUE(backend) << error;
  }
  // One frame: a blue sky with a 20 x 20 red world square at (100, 100) of the 640 x 360 world
  // picture, and a green interface panel over the right half of the reference picture.
  void Draw() {
    world.Clear();
    screen.Clear();
    world.FillRect({100, 100, 20, 20}, Color{1, 0, 0, 1});
    screen.FillRect({960, 0, 960, 1080}, Color{0, 1, 0, 1});
    backend->BeginFrame(Color{0, 0, 1, 1});
    backend->ExecuteWorld(world);
    backend->Execute(screen);
    backend->EndFrame();
  }
  // The window's frame buffer at a window pixel.
  static Color32 WindowAt(int x, int y) {
    SDL_Window* w = nullptr;
    for (Uint32 id = 1; id < 16 && !w; ++id) w = SDL_GetWindowFromID(id);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!s) return {};
    Uint32 px = 0;
    SDL_LockSurface(s);
    std::memcpy(&px, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Color32 c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    c.a = 255;
    return c;
  }

  std::unique_ptr<RenderBackend> backend;
  DrawList world, screen;
};

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(WindowPictureTest, TheWindowShowsTheFrameAtItsOwnSizeAndTheScreenshotAtTheReferenceSize) {
  // 1280 x 720: two window pixels per world pixel, two thirds of a reference pixel.
  Open(1280, 720);
  Draw();
  struct Case {
    int x, y;
    Color32 colour;
  } cases[] = {{0, 0, kBlue}, {199, 199, kBlue}, {200, 200, kRed}, {239, 239, kRed}, {240, 240, kBlue},
               {639, 360, kBlue}, {640, 360, kGreen}, {1279, 719, kGreen}};
  for (const Case& c : cases) EXPECT_EQ(WindowAt(c.x, c.y), c.colour) << c.x << "," << c.y;

  Image shot;
  ASSERT_TRUE(backend->ReadPixels(shot));
  ASSERT_EQ(shot.width, 1920);
  ASSERT_EQ(shot.height, 1080);
  EXPECT_EQ(shot.At(299, 299), kBlue);
  EXPECT_EQ(shot.At(300, 300), kRed);
  EXPECT_EQ(shot.At(359, 359), kRed);
  EXPECT_EQ(shot.At(959, 540), kBlue);
  EXPECT_EQ(shot.At(960, 540), kGreen);
  // Taking it leaves the window's frame alone.
  EXPECT_EQ(WindowAt(200, 200), kRed);
}

TEST_F(WindowPictureTest, AWindowOfAnotherShapeGetsBlackBars) {
  Open(1280, 800);  // the picture is 1280 x 720, 40 rows of bar above and below
  Draw();
  EXPECT_EQ(WindowAt(10, 39), kBlack);
  EXPECT_EQ(WindowAt(10, 40), kBlue);
  EXPECT_EQ(WindowAt(1279, 759), kGreen);
  EXPECT_EQ(WindowAt(1279, 760), kBlack);
}

}  // namespace
}  // namespace enginetest
