// The hangar and the airplane offer drawn offscreen. SKYREND_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/ShippedSprites.h"
#include "support/OffscreenShot.h"
#include "menus/upgrades/UpgradeActionWindowCtrl.h"
#include "menus/upgrades/UpgradeActionWindowNewCtrl.h"
#include "menus/upgrades/UpgradesFixture.h"

using namespace Quorvel;
using namespace upgradestest;

namespace {

// Joins the hangar fixture to offscreen drawing, so a test can drive the window through ui and
// store and then compare pixels of what was drawn.
class UpgradesScreenshot : public testing_support::OffscreenTest<Upgrades> {
 protected:
  UpgradesScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the next line would go on to use ui after a failed setup.
    if (HasFatalFailure()) return;
    testing_support::UseShippedSprites(*ui);
  }
  // UI y is up; picture rows count from the top.
  engine::Color32 At(const engine::Image& img, int x, int y) { return img.At(x, 1079 - y); }
  // Adds up the red, green and blue gaps and ignores alpha. Gaps of 10, 10 and 10 make 30 and
  // still count as the same colour; one step more counts as different.
  static bool Differs(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
  }
};

TEST_F(UpgradesScreenshot, TheHangarShowsTheAirplaneAndTheOfferDimsIt) {
  SetWins(3);
  store->SetCoinCount(2000);
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  const engine::Image& hangar = Picture("upgrades_hangar.png");
  // The airplane's sprite sits in the middle of the picture frame, over the plain panel.
  const engine::Color32 panel = At(hangar, 100, 600);
  // Takes 60 samples along the row, x from 300 to 890, and needs at least 11 of them to stand out
  // from the panel.
  int painted = 0;
  for (int x = 300; x < 900; x += 10)
    if (Differs(At(hangar, x, 600), panel)) ++painted;
  EXPECT_GT(painted, 10);
  const engine::Color32 outside = At(hangar, 300, 600);  // Shot reuses one picture
  ui->ShowUnlockWindow(static_cast<int>(AirplaneIDs::AIRPLANE_2));
  const engine::Image& offer = Picture("upgrades_unlock.png");
  EXPECT_TRUE(Differs(At(offer, 300, 600), outside));  // dimmed outside the card
}

TEST_F(UpgradesScreenshot, TheUpgradeWindowsDrawOverTheHangar) {
  ui->UpgradeActionWindow = Template("UpgradeActionWindow");
  ui->UpgradeActionWindowNew = Template("UpgradeActionWindowNew");
  std::string error;
  engine::GameObject* root = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
  ASSERT_TRUE(root) << error;
  ui->AirplaneUITemplates = root->GetComponentInChildren<UIController>(true)->AirplaneUITemplates;
  ASSERT_FALSE(ui->AirplaneUITemplates.empty());
  store->SetCoinCount(120);
  UpgradesController::instance->SetUpgradeLevel(A1, Data::UpgradableTypeIDs::ENGINE, 3);
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  const engine::Image& before = Picture("upgrades_hangar_levels.png");
  const engine::Color32 hangarAt = At(before, 500, 700);  // the airplane's hull
  // The airplane's picture follows its levels: the whole kit at the top level looks different.
  std::vector<engine::Color32> plane;
  // Stores 122 columns of 58 points, 7076 colours by value, because the next Picture call may
  // overwrite the image behind the reference.
  for (int x = 250; x < 1100; x += 7)
    for (int y = 450; y < 850; y += 7) plane.push_back(At(before, x, y));
  ui->ShowUpgradeActionWindowNew(A1, Data::UpgradableTypeIDs::ENGINE);
  const engine::Image& single = Picture("upgrade_action_single.png");
  EXPECT_TRUE(Differs(At(single, 500, 700), hangarAt));  // the card covers the airplane
  // Backs out of each upgrade window before opening the next, so that the pictures don't show one
  // over another.
  ui->WindowManager->OnClickBackButton();
  ui->ShowUpgradeActionWindow(Data::UpgradableTypeIDs::ENGINE);
  Picture("upgrade_action_list.png");
  ui->WindowManager->OnClickBackButton();
  ui->ShowUpgradeActionWindow(Data::UpgradableTypeIDs::ARMOR);
  Frames(1);
  Picture("upgrade_action_armour.png");
  ui->WindowManager->OnClickBackButton();
  for (auto type : {Data::UpgradableTypeIDs::ENGINE, Data::UpgradableTypeIDs::AMOUNT_OF_FUEL, Data::UpgradableTypeIDs::ARMOR,
                    Data::UpgradableTypeIDs::PROPELLER, Data::UpgradableTypeIDs::GUN_MACHINE_AMOUNT})
    UpgradesController::instance->SetUpgradeLevel(A1, type, Utils::GetMaxUpgradeLevel(type, A1));
  // The levels were set on the controller behind the open window, which has to refresh before the
  // picture can show them.
  w->Refresh();
  const engine::Image& after = Picture("upgrades_hangar_upgraded.png");
  int changed = 0, i = 0;
  // Must walk x and y in the same order as the loop that filled plane, since i pairs the points by
  // position alone.
  for (int x = 250; x < 1100; x += 7)
    for (int y = 450; y < 850; y += 7) changed += Differs(At(after, x, y), plane[static_cast<size_t>(i++)]);
  EXPECT_GT(changed, 40);
}

}  // namespace
