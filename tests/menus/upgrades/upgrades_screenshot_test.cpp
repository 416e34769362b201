// The hangar and the airplane offer drawn offscreen. SKYREND_SCREENSHOT_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "support/OffscreenShot.h"
#include "menus/upgrades/UpgradesFixture.h"

using namespace Quorvel;
using namespace upgradestest;

namespace {

class UpgradesScreenshot : public testing_support::OffscreenTest<Upgrades> {
 protected:
  UpgradesScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    engine::GameObject* root = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
    ASSERT_TRUE(root) << error;
    ui->sprites = root->GetComponentInChildren<UIController>(true)->sprites;
  }
  // UI y is up; picture rows count from the top.
  engine::Color32 At(const engine::Image& img, int x, int y) { return img.At(x, 1079 - y); }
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
  int painted = 0;
  for (int x = 300; x < 900; x += 10)
    if (Differs(At(hangar, x, 600), panel)) ++painted;
  EXPECT_GT(painted, 10);
  const engine::Color32 outside = At(hangar, 300, 600);  // Shot reuses one picture
  ui->ShowUnlockWindow(static_cast<int>(AirplaneIDs::AIRPLANE_2));
  const engine::Image& offer = Picture("upgrades_unlock.png");
  EXPECT_TRUE(Differs(At(offer, 300, 600), outside));  // dimmed outside the card
}

}  // namespace
