#pragma once
// The shipped main scene with its shop windows, scripted advertisements and the game-wide pause.
#include <string>

#include "../../hud/result/ResultFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "menus/shop/BoosterSelectionWindowCtrl.h"
#include "menus/shop/ShopService.h"
#include "menus/shop/ShopWindowCtrl.h"

namespace shoptest {

constexpr int kRocket = 159, kMissile = 160;

class ShopTest : public resulttest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(ui->ShopWindow && ui->BoosterSelectionWindow && ui->DealPopupWindow && ui->PurchaseMapWindow);
  }
  // Whether a rewarded advertisement is loaded and ready.
  void AdReady(bool ready) {
    ads->loadSucceeds = ready;
    for (auto& ad : ads->ads)
      if (ad.format == engine::AdFormat::Rewarded) ad.loaded = ready;
  }
  // Ends the advertisement on screen; false when none was asked for.
  bool EndAd(bool earned) {
    const int ad = ads->Latest(engine::AdFormat::Rewarded);
    if (ad < 0 || !ads->ads[ad].onScreen) return false;
    ads->Close(ad, earned);
    Frames(2);
    return true;
  }
  static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return Shown(g.get()); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  int Boosters(int id) const { return store->GetBoosterCount(id); }
};

}  // namespace shoptest
