// The booster selection window: counts, equipping, boosters earned by advertisement, the pause.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "foundation/Main.h"

using namespace Quorvel;
using shoptest::kMissile;
using shoptest::kRocket;

namespace {

// Each test opens the window through OpenBoosters, which stocks the store and starts a mission
// first. The tests then press the window's own handlers and read the result back from the store,
// the texts and the pause flag.
class BoosterWindow : public shoptest::ShopTest {
 protected:
  // Stocks the store before the window opens, so its first drawing already has these counts. The
  // result is null when no such window is open, so callers assert it before use.
  BoosterSelectionWindowCtrl* OpenBoosters(int rocket, int missile) {
    store->SetBoosterCount(kRocket, rocket);
    store->SetBoosterCount(kMissile, missile);
    sc->LoadMission(2, false);
    Frames(1);
    ui->ShowBoosterSelectionWindowIfNeeded();
    Frames(1);
    return Open<BoosterSelectionWindowCtrl>();
  }
  static bool Paused() { return Main::instance && Main::instance->isPaused; }
};

TEST_F(BoosterWindow, EquippingTogglesWithoutSpendingAndBattleSpendsAndResumes) {
  AdReady(true);
  auto* w = OpenBoosters(1, 2);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(w->MissileStrikeCountText->text, "2");
  EXPECT_FALSE(Shown(w->ShopButton));
  EXPECT_FALSE(Shown(w->RewardAdButtonMissileStrike));
  // Two presses cancel each other, and the count stays at 2 because equipping only marks the
  // booster.
  w->OnClickMissileStrikeButton();
  EXPECT_TRUE(w->MissileStrikeToggle->isOn());
  w->OnClickMissileStrikeButton();
  EXPECT_FALSE(w->MissileStrikeToggle->isOn());
  EXPECT_FALSE(sc->IsEquipBooster(kMissile));
  EXPECT_EQ(w->MissileStrikeCountText->text, "2");

  // The third press leaves the missile equipped, so battle takes one of it, 2 to 1. The rocket was
  // not equipped and stays at 1.
  w->OnClickMissileStrikeButton();
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_FALSE(Open<BoosterSelectionWindowCtrl>());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Boosters(kMissile), 1);
  EXPECT_EQ(Boosters(kRocket), 1);
  EXPECT_TRUE(sc->IsEquipBooster(kMissile));
}

TEST_F(BoosterWindow, ABoosterWithNoneLeftIsEarnedByAnAdvertisementInsteadOfEquipped) {
  AdReady(true);
  auto* w = OpenBoosters(0, 3);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shown(w->RewardAdButtonRocketEngine));
  EXPECT_TRUE(Shown(w->ShopButton));
  w->OnClickRocketEngineButton();
  EXPECT_FALSE(sc->IsEquipBooster(kRocket));
  // EndAd is false unless an advertisement is on screen, so this also proves that the press asked
  // for one.
  ASSERT_TRUE(EndAd(false));  // closed early: nothing
  EXPECT_EQ(Boosters(kRocket), 0);
  w->OnClickRocketEngineButton();
  ASSERT_TRUE(EndAd(true));
  EXPECT_EQ(Boosters(kRocket), 1);
  EXPECT_EQ(w->RocketEngineCountText->text, "1");
  // With counts of 1 and 3 neither booster is missing, so the shop button goes.
  EXPECT_FALSE(Shown(w->ShopButton));
  EXPECT_FALSE(sc->IsEquipBooster(kRocket));

  // A reward that arrives after the window closed still counts.
  store->SetBoosterCount(kRocket, 0);
  w->OnClickRewardAdButtonRocketEngine();
  w->OnClickBattleButton();
  Frames(1);
  ASSERT_TRUE(EndAd(true));
  EXPECT_EQ(Boosters(kRocket), 1);
}

TEST_F(BoosterWindow, ClosingTheShopOpenedFromItShowsTheNewCounts) {
  auto* w = OpenBoosters(0, 0);
  ASSERT_TRUE(w);
  w->OnClickShopButton();
  Frames(1);
  auto* shop = Open<ShopWindowCtrl>();
  ASSERT_TRUE(shop);
  // The counts change in the store alone, so the window can show 4 and 6 only by reading them
  // again when the shop closes.
  store->SetBoosterCount(kRocket, 4);
  store->SetBoosterCount(kMissile, 6);
  shop->Close();
  Frames(1);
  EXPECT_EQ(w->RocketEngineCountText->text, "4");
  EXPECT_EQ(w->MissileStrikeCountText->text, "6");
  EXPECT_FALSE(Shown(w->ShopButton));
  // The booster window is still open, so closing the shop must not end the pause.
  EXPECT_TRUE(Paused());
}

}  // namespace
