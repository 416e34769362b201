// The menu windows drawn offscreen: the campaign map on both pages (the map picture mirrored on
// the second), the main menu and the loading screen. SKYREND_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/OffscreenShot.h"
#include "menus/MenusFixture.h"

using namespace Quorvel;

namespace {

class MenusScreenshot : public testing_support::OffscreenTest<menustest::MenusTest> {
 protected:
  MenusScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    // The shipped interface's named sprites (the reward icons).
    std::string error;
    engine::GameObject* root = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
    ASSERT_TRUE(root) << error;
    ui->sprites = root->GetComponentInChildren<UIController>(true)->sprites;
  }
  // UI y is up; picture rows count from the top.
  engine::Color32 At(const engine::Image& img, int x, int y) { return img.At(x, 1079 - y); }
};

TEST_F(MenusScreenshot, TheMapPageTwoShowsTheMapMirrored) {
  SetWins(7);
  MissionsWindowCtrl* w = OpenMissions();
  ASSERT_TRUE(w);
  const engine::Image& page1 = Picture("missions_page1.png");
  // A strip across the map's middle, between the markers' rows, reads backwards on page 2.
  std::vector<engine::Color32> strip;
  for (int x = 60; x < 1380; x += 7) strip.push_back(At(page1, x, 60 + 244));
  SetWins(30);  // and late in the war the map says that more missions are coming
  w->Close();
  w = OpenMissions();
  const engine::Image& page2 = Picture("missions_page2.png");
  int same = 0, n = 0;
  for (int x = 60; x < 1380; x += 7, ++n) same += At(page2, 40 + 1360 - 1 - (x - 40), 60 + 244) == strip[n];
  EXPECT_GT(same, n * 8 / 10);

  ui->ShowMainMenuWindow();
  Frames(10);  // the buttons' opening squeeze
  Picture("main_menu.png");
  MainMenuWindowCtrl::instance->ShowSettingsPanel();
  Picture("main_menu_settings.png");
  ui->ShowMissionLoadingWindow(4);
  Frames(60);
  Picture("mission_loading.png");
}

}  // namespace
