// The rate, share and more-games windows drawn offscreen over the hangar. SKYREND_SCREENSHOT_DIR
// keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menus/rewards/RewardsFixture.h"
#include "support/ShippedSprites.h"
#include "support/OffscreenShot.h"

using namespace Quorvel;
using namespace rewardstest;

namespace {

class RewardsScreenshot : public testing_support::OffscreenTest<Rewards> {
 protected:
  RewardsScreenshot() : OffscreenTest(true) {}
  void SetUp() override {
    OffscreenTest::SetUp();
    if (HasFatalFailure()) return;
    testing_support::UseShippedSprites(*ui);
  }
  // UI y is up; picture rows count from the top.
  static engine::Color32 At(const engine::Image& img, int x, int y) { return img.At(x, 1079 - y); }
  static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
};

TEST_F(RewardsScreenshot, TheThreeWindowsDimTheHangarAndShowTheirParts) {
  ASSERT_TRUE(Open());
  const int hangar = Brightness(At(Picture("rewards_hangar.png"), 200, 540));

  ui->ShowRateAppWindow(nullptr);
  auto* rate = OpenWindow<RateAppWindowCtrl>();
  const engine::Image& before = Picture("rewards_rate.png");
  EXPECT_LT(Brightness(At(before, 200, 540)), hangar);  // dimmed outside the card
  // The first star lies at the card's left (card at x 460, stars from x 525, y 490 to 630).
  const engine::Color32 unchosen = At(before, 595, 560);
  Press(rate, "Card/Stars/Star4");
  const engine::Image& after = Picture("rewards_rate_four_stars.png");
  EXPECT_GT(Brightness(At(after, 595, 560)), Brightness(unchosen) + 60) << "the chosen stars light up";
  Frames(65);

  ui->ShowShareAppWindow();
  Picture("rewards_share.png");
  OpenWindow<ShareAppWindowCtrl>()->Close();
  Frames(1);

  ui->ShowMoreGamesWindow(nullptr);
  const engine::Image& more = Picture("rewards_more_games.png");
  // The cream poster in the middle of the card.
  EXPECT_GT(Brightness(At(more, 960, 400)), 3 * 200);
}

}  // namespace
