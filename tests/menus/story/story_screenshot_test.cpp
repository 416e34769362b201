// A story page and the splash drawn offscreen. SKYREND_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/OffscreenShot.h"
#include "support/PictureRegions.h"
#include "engine/serial/Instantiate.h"
#include "menus/MenusFixture.h"
#include "menus/story/SplashScreenWindowCtrl.h"
#include "menus/story/StoryWindowCtrl.h"

using namespace Quorvel;

namespace {

// Draws the shipped story and splash prefabs and measures the pixels, so it catches faults in the
// drawing that the component values would not show.
class StoryScreenshot : public testing_support::OffscreenTest<menustest::MenusTest> {
 protected:
  StoryScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    // A failed assertion in the base set-up returns only from that function, so this stops before
    // ui is used.
    if (HasFatalFailure()) return;
    ui->StoryWindow = Template("StoryWindow");
  }
};

TEST_F(StoryScreenshot, PagesDifferByWeekAndTheSplashFillsItsBar) {
  ui->ShowStoryWindow(1);
  const engine::Image first = Picture("story_page1.png");
  // The first page is closed before the night page opens, so the second picture holds one page
  // only.
  StoryWindowCtrl::instance->Close();
  Frames(1);
  ui->ShowStoryWindow(10);  // the night page
  const engine::Image night = Picture("story_page4.png");
  ASSERT_EQ(first.width, night.width);
  // The sky above the card: morning is brighter than night.
  auto brightness = [](const engine::Image& img) {
    long sum = 0;
    // Every 16th pixel of row 20 gives 120 samples of at most 765 each, so the sum stays below
    // 92000.
    for (int x = 0; x < 1920; x += 16) {
      engine::Color32 c = img.At(x, 20);
      sum += c.r + c.g + c.b;
    }
    return sum;
  };
  EXPECT_GT(brightness(first), brightness(night));
  StoryWindowCtrl::instance->Close();
  Frames(1);

  std::string error;
  engine::GameObject* t = engine::Assets::LoadPrefab("prefabs/ui/windows/SplashScreenWindow.json", error);
  ASSERT_TRUE(t) << error;
  auto* root = engine::GameObject::Create("Splash");
  root->AddComponent<engine::ui::Canvas>();
  auto* splash = engine::Instantiate(*t, root->transform())->GetComponent<SplashScreenWindowCtrl>();
  Frames(1);
  splash->SetProgress(0.5f);
  const engine::Image shown = Picture("splash.png");
  ASSERT_TRUE(splash->ProgressPanel);
  // Measures the filled part inside the panel's bounds. Half progress passes between 0.46 and
  // 0.54.
  EXPECT_NEAR(testing_support::FilledShare(shown, testing_support::Bounds(splash->ProgressPanel.get())), 0.5f, 0.04f);
  splash->SetProgress(0.9f);
  // A second value shows that the bar follows the progress and is not simply drawn half full.
  EXPECT_NEAR(testing_support::FilledShare(Picture("splash_90.png"), testing_support::Bounds(splash->ProgressPanel.get())), 0.9f, 0.04f);
}

}  // namespace
