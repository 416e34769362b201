// The booster, shop, deal and map windows drawn offscreen over the shipped main scene.
// SKYREND_SCREENSHOT_DIR keeps the pictures (shop_boosters.png, shop_window.png, ...).
#include <gtest/gtest.h>

#include <cstdlib>

#include "ShopFixture.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderModule.h"
#include "support/OffscreenShot.h"

using namespace Quorvel;

namespace {

class ShopScreenshot : public testing_support::OffscreenTest<shoptest::ShopTest> {
 protected:
  // The colour at a point of the picture (pixels, y down).
  engine::Color32 Shot(const std::string& name, int x, int y) { return Picture(name + ".png").At(x, y); }
};


TEST_F(ShopScreenshot, WindowsDrawTheirOffers) {
  store->SetBoosterCount(shoptest::kRocket, 0);
  store->SetBoosterCount(shoptest::kMissile, 2);
  AdReady(true);
  sc->LoadMission(2, false);
  Frames(2);
  ui->ShowBoosterSelectionWindowIfNeeded();
  Frames(1);
  Open<BoosterSelectionWindowCtrl>()->OnClickMissileStrikeButton();
  Shot("shop_boosters", 0, 0);
  Open<BoosterSelectionWindowCtrl>()->OnClickBattleButton();

  ui->ShowShopWindow();
  const engine::Color32 mark = Shot("shop_window", 90, 56);  // the red "TEST STORE" plate
  EXPECT_TRUE(mark.r > 150 && mark.g < 100 && mark.b < 100) << int(mark.r) << "," << int(mark.g) << "," << int(mark.b);
  Open<ShopWindowCtrl>()->Close();

  auto o = std::make_shared<DealPopupWindowOptions>();
  o->dealId = 151;
  ui->WindowManager->ShowWindow(ui->DealPopupWindow.get(), o);
  Shot("shop_deal", 0, 0);
  Open<DealPopupWindowCtrl>()->Close();

  ui->ShowPurchaseMapWindow();
  Shot("shop_map", 0, 0);
}

}  // namespace
