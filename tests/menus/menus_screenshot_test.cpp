// The menu windows drawn offscreen: the campaign map on both pages (the map picture mirrored on
// the second), the main menu and the loading screen. SKYREND_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "menus/MissionLoadingWindowCtrl.h"
#include "support/ShippedSprites.h"
#include "support/OffscreenShot.h"
#include "support/PictureRegions.h"
#include "menus/MenusFixture.h"

using namespace Quorvel;
using testing_support::Bounds;
using testing_support::FilledShare;
using testing_support::TextInk;

namespace {

class MenusScreenshot : public testing_support::OffscreenTest<menustest::MenusTest> {
 protected:
  MenusScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    // The shipped interface's named sprites (the reward icons).
    testing_support::UseShippedSprites(*ui);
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
  MainMenuWindowCtrl* menu = MainMenuWindowCtrl::instance.get();
  ASSERT_TRUE(menu);
  const engine::Image main = Picture("main_menu.png");
  // The week beside the menu, and the campaign button's label on its button.
  EXPECT_EQ(menu->WeekText->text, "WEEK 1");
  EXPECT_GT(TextInk(main, menu->WeekText.get()), 0.08f);
  engine::Transform* campaign = menu->MenuPanel->transform()->Find("CampaignButton");
  ASSERT_TRUE(campaign);
  const auto* campaignLabel = campaign->Find("Label")->GetComponent<engine::ui::Text>();
  EXPECT_GT(TextInk(main, campaignLabel), 0.08f);

  menu->ShowSettingsPanel();
  const engine::Image settings = Picture("main_menu_settings.png");
  // The panel's title is drawn, and the menu is gone from where it was.
  const auto* title = menu->SettingsPanel->transform()->Find("Frame/Title/Text")->GetComponent<engine::ui::Text>();
  EXPECT_GT(TextInk(settings, title), 0.08f);
  // (The shop's label: the settings' own rows now reach where the campaign label was.)
  const auto* shopLabel = menu->MenuPanel->transform()->Find("ShopButton/Label")->GetComponent<engine::ui::Text>();
  EXPECT_GT(TextInk(main, shopLabel), 0.04f);  // a short word on a wide button
  EXPECT_LT(TextInk(settings, shopLabel), 0.01f);

  ui->ShowMissionLoadingWindow(4);
  Frames(60);
  MissionLoadingWindowCtrl* loading = MissionLoadingWindowCtrl::instance.get();
  ASSERT_TRUE(loading);
  const engine::Image shown = Picture("mission_loading.png");
  EXPECT_EQ(loading->MissionText->text, "MISSION 4");
  EXPECT_GT(TextInk(shown, loading->MissionText.get()), 0.08f);
  // The bar is filled as far as its percentage says.
  const float percent = std::stof(loading->LoadingProgress->PercentageText->text);
  EXPECT_GT(percent, 0);
  EXPECT_NEAR(FilledShare(shown, Bounds(loading->LoadingProgress.get())), percent / 100, 0.04f);
  loading->Close();
  sc->UnloadMission();

  // A versus match's loading: its title drawn in the middle of the card, no week's sign.
  UseArena(3);
  ui->ShowMissionLoadingWindow(SceneController::kArenaMission);
  Frames(60);
  loading = MissionLoadingWindowCtrl::instance.get();
  ASSERT_TRUE(loading);
  const engine::Image versus = Picture("versus_loading.png");
  EXPECT_EQ(loading->MissionText->text, "VERSUS");
  EXPECT_GT(TextInk(versus, loading->MissionText.get()), 0.08f);
  sc->SetSeatPlan(SeatPlan{});
}

}  // namespace
