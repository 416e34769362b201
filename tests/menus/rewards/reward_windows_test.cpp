// The rate, share and more-games windows: their rewards are paid once, their flags are stored and
// the buttons that opened them go away, the review prompt for four or five stars, the desktop share
// through the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/AppFocus.h"
#include "engine/platform/Clipboard.h"
#include "menus/rewards/RewardsFixture.h"

using namespace Quorvel;
using namespace rewardstest;

namespace {

// The generator's exit status is the verdict: zero means that the shipped files match. Its
// standard output is dropped, while anything on the error stream still reaches the test log.
TEST(RewardPrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_rewards.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_rewards.py";
}

// The shipped configuration document's rewards.
constexpr int kRateReward = 200, kShareReward = 100, kMoreGamesReward = 150;

// A missing object counts as hidden. A check that a button has gone therefore says more when the
// same button was seen shown beforehand, as the rate button is below.
bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

TEST_F(Rewards, AStarStoresTheRatingPaysOnceAndClosesASecondLater) {
  struct Case {
    int star;  // index: 0 is one star
    bool review;
  };
  // The cases stand on both sides of the review limit: index 2 is three stars and asks for no
  // review, index 3 is four stars and does.
  for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.star + 1);
    // The reward is tied to this flag, so each round clears it to be paid again. Coins and review
    // requests add up over the rounds and are compared with the figures taken at the round's
    // start.
    store->SetData(StoreKeys::RATED_APP, 0);
    analytics->events.clear();
    mobileAnalytics->events.clear();
    const int coins = store->GetCoinCount();
    const int requests = review->requests;
    int callbacks = 0;
    ui->ShowRateAppWindow([&callbacks] { ++callbacks; });
    auto* w = OpenWindow<RateAppWindowCtrl>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->rewardCount(), kRateReward);
    EXPECT_EQ(w->RewardResourceItem->CountText->text, std::to_string(kRateReward));
    for (auto& star : w->RateStars) EXPECT_EQ(star->color, w->RateStarInActiveColor);

    // Star objects and event names count from one, the array from zero: index 2 presses "Star3",
    // reports "RATE_STAR_3" and colours stars 0, 1 and 2.
    Press(w, "Card/Stars/Star" + std::to_string(c.star + 1));
    const std::vector<std::string> event{"RATE_STAR_" + std::to_string(c.star + 1)};
    EXPECT_EQ(analytics->Names(), event);
    EXPECT_EQ(mobileAnalytics->Names(), event);
    EXPECT_TRUE(Flag(StoreKeys::RATED_APP));
    // The coins are there right after the press. The delay that follows holds back the closing,
    // not the payment.
    EXPECT_EQ(store->GetCoinCount(), coins + kRateReward);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(w->RateStars[i]->color, i <= c.star ? w->RateStarActiveColor : w->RateStarInActiveColor) << i;
    Frames(2);  // the review routine starts
    EXPECT_EQ(review->requests - requests, c.review ? 1 : 0);

    // In the delay: another star and the later button do nothing.
    Press(w, "Card/Stars/Star5");
    Press(w, "Card/LaterButton");
    EXPECT_EQ(store->GetCoinCount(), coins + kRateReward);
    EXPECT_EQ(analytics->events.size(), 1u);
    // At 60 frames a second, 2 + 50 frames make 0.87 s, when the window must still be open. The
    // next 15 bring it to 1.12 s, past the closing.
    Frames(50);
    EXPECT_TRUE(OpenWindow<RateAppWindowCtrl>()) << "closed before a second";
    Frames(15);
    EXPECT_FALSE(OpenWindow<RateAppWindowCtrl>());
    // Counted after the closing, so this also shows that the ignored presses during the delay did
    // not call back a second time.
    EXPECT_EQ(callbacks, 1);
  }
}

TEST_F(Rewards, LaterClosesWithoutRewardAndTheWindowComesBackAfterTheNextPurchase) {
  ui->ShowRateAppWindow(nullptr);
  const int coins = store->GetCoinCount();
  Press(OpenWindow<RateAppWindowCtrl>(), "Card/LaterButton");
  Frames(1);
  EXPECT_FALSE(OpenWindow<RateAppWindowCtrl>());
  EXPECT_EQ(store->GetCoinCount(), coins);
  EXPECT_FALSE(Flag(StoreKeys::RATED_APP));

  // Buying an airplane in the hangar: the next battle press opens the rate window instead.
  UpgradesWindowCtrl* hangar = Open();
  ASSERT_TRUE(hangar);
  // Steps on to an airplane that is still for sale. The coins set next keep its price from
  // stopping the purchase, which is what raises rateAppWindowNeeded.
  hangar->OnClickNextButton();
  store->SetCoinCount(100000);
  hangar->OnClickBuyButton();
  ASSERT_TRUE(ui->rateAppWindowNeeded);
  hangar->OnClickBattleButton();
  EXPECT_TRUE(OpenWindow<RateAppWindowCtrl>());
  EXPECT_TRUE(OpenWindow<UpgradesWindowCtrl>()) << "the mission started";
  // The press after it starts the mission.
  Press(OpenWindow<RateAppWindowCtrl>(), "Card/LaterButton");
  Frames(1);
  // The player chose LATER, so RATED_APP is still unset. The mission starts because the request
  // for a rating was used up by the first press, not because a rating was given.
  hangar->OnClickBattleButton();
  EXPECT_FALSE(OpenWindow<RateAppWindowCtrl>());
  EXPECT_TRUE(Opened(ui->MissionLoadingWindow));
}

// The return value tells the battle button whether to hold the mission back, so it must be false
// whenever no window appears. A player who has already rated also has the pending request cleared.
TEST_F(Rewards, TheRateWindowIsReportedOpenOnlyWhenItOpened) {
  ui->rateAppWindowNeeded = true;
  store->SetData(StoreKeys::RATED_APP, 1);
  EXPECT_FALSE(ui->ShowRateAppWindowIfNeeded());
  EXPECT_FALSE(ui->rateAppWindowNeeded);

  store->SetData(StoreKeys::RATED_APP, 0);
  ui->rateAppWindowNeeded = true;
  ui->RateAppWindow = {};  // no template: nothing opens, and the mission must not be held back
  EXPECT_FALSE(ui->ShowRateAppWindowIfNeeded());
}

TEST_F(Rewards, RatingFromTheMainMenuHidesItsRateButtonAndBringsTheCoinPanelBack) {
  // A stand-alone holder with one coin panel plays the shared components, so the test can watch
  // the panel being hidden with the rate window and shown again after it.
  auto* components = engine::GameObject::Create("Components");
  auto* coinPanel = engine::GameObject::Create("CoinResourcePanel", components->transform());
  ui->Components = engine::Ref<engine::Transform>(components->transform());
  ui->ShowMainMenuWindow();
  auto* menu = OpenWindow<MainMenuWindowCtrl>();
  ASSERT_TRUE(Shown(menu->RateButton));
  Press(menu, "MenuPanel/RateButton");
  EXPECT_FALSE(coinPanel->activeSelf()) << "the rate window shows no shared component";
  Press(OpenWindow<RateAppWindowCtrl>(), "Card/Stars/Star2");
  // 65 frames are a little over a second, enough for the delayed closing after a star.
  Frames(65);
  EXPECT_FALSE(OpenWindow<RateAppWindowCtrl>());
  EXPECT_FALSE(Shown(menu->RateButton));
  EXPECT_TRUE(coinPanel->activeSelf());
}

TEST_F(Rewards, AShareStoresTheFlagAtThePressAndPaysOnceThePlayerIsBack) {
  // The hangar and the main menu are both opened first, because one share has to hide the share
  // button in each of them.
  UpgradesWindowCtrl* hangar = Open();
  ui->ShowMainMenuWindow();
  auto* menu = OpenWindow<MainMenuWindowCtrl>();
  ASSERT_TRUE(Shown(hangar->ShareButton));
  Press(hangar, "Extras/ShareButton");
  auto* w = OpenWindow<ShareAppWindowCtrl>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->rewardCount(), kShareReward);
  const int coins = store->GetCoinCount();
  // Opening the windows may have reported events of its own. Clearing them leaves the press inside
  // the share window as the one event to compare.
  analytics->events.clear();

  Press(w, "Card/ShareButton");
  EXPECT_TRUE(Flag(StoreKeys::SHARED_APP));
  EXPECT_FALSE(Shown(menu->ShareButton));
  EXPECT_FALSE(Shown(OpenWindow<UpgradesWindowCtrl>()->ShareButton));
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"share_button_inside_window"});
  ASSERT_EQ(share->requests.size(), 1u);
  EXPECT_EQ(share->requests[0].subject, "Best War Plane Game!");
  EXPECT_EQ(share->requests[0].title, "Share your high score");
  EXPECT_EQ(share->requests[0].text,
            "Play this war plane action game for free. Get Skyrend from the link below. \n\nEnjoy! \n"
            "https://skyrend.example/get");

  // The share sheet took the focus: nothing is paid until the game has it back.
  engine::ReportApplicationFocus(false);
  Press(w, "Card/ShareButton");  // a share is under way: not started again
  Frames(10);
  EXPECT_EQ(share->requests.size(), 1u);
  EXPECT_EQ(store->GetCoinCount(), coins);
  EXPECT_TRUE(OpenWindow<ShareAppWindowCtrl>());
  engine::ReportApplicationFocus(true);
  Frames(2);
  EXPECT_EQ(store->GetCoinCount(), coins + kShareReward);
  EXPECT_FALSE(OpenWindow<ShareAppWindowCtrl>());
}

// The coins are compared after both the close and the return of focus, so the test fixes the total
// at one reward without saying which of the two steps pays it.
TEST_F(Rewards, ClosingTheShareWindowDuringAShareStillPaysOnce) {
  ui->ShowShareAppWindow();
  auto* w = OpenWindow<ShareAppWindowCtrl>();
  const int coins = store->GetCoinCount();
  Press(w, "Card/ShareButton");
  ASSERT_TRUE(w->isProcessing());
  Press(w, "Card/CloseButton");
  engine::ReportApplicationFocus(true);
  Frames(2);
  EXPECT_EQ(store->GetCoinCount(), coins + kShareReward);
  EXPECT_FALSE(OpenWindow<ShareAppWindowCtrl>());

  // Before a share the close button pays nothing.
  store->SetData(StoreKeys::SHARED_APP, 0);
  ui->ShowShareAppWindow();
  Press(OpenWindow<ShareAppWindowCtrl>(), "Card/CloseButton");
  Frames(1);
  EXPECT_EQ(store->GetCoinCount(), coins + kShareReward);
  EXPECT_FALSE(Flag(StoreKeys::SHARED_APP));
}

TEST_F(Rewards, TheDesktopShareCopiesTheMessageSaysSoAndPaysAtOnce) {
  engine::InstallShareBackend(nullptr);  // the desktop's own: the clipboard
  // Emptied first, so text left over from an earlier copy cannot pass for the share message.
  engine::SetClipboardText("");
  ui->ShowShareAppWindow();
  const int coins = store->GetCoinCount();
  Press(OpenWindow<ShareAppWindowCtrl>(), "Card/ShareButton");
  EXPECT_EQ(engine::GetClipboardText(), ShareAppWindowCtrl::ShareMessage());
  EXPECT_NE(engine::GetClipboardText().find("https://skyrend.example/get"), std::string::npos);
  // Checked before a frame has run: with the clipboard there is no sheet to come back from, so the
  // press itself pays. The window needs one more frame to go.
  EXPECT_EQ(store->GetCoinCount(), coins + kShareReward);
  Frames(1);
  EXPECT_FALSE(OpenWindow<ShareAppWindowCtrl>());
  auto* message = OpenWindow<OverlayMessageWindowCtrl>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->MessageText->text, ShareAppWindowCtrl::kCopiedMessage);
  // The message time is in seconds and is turned into frames at 60 a second, with five more as a
  // margin.
  Frames(static_cast<int>(ShareAppWindowCtrl::kCopiedMessageTime * 60) + 5);
  EXPECT_FALSE(OpenWindow<OverlayMessageWindowCtrl>());
}

TEST_F(Rewards, MoreGamesOpensThePromotedGamePaysOnceAndHidesTheHangarButtons) {
  UpgradesWindowCtrl* hangar = Open();
  ASSERT_TRUE(Shown(hangar->MoreGamesButton));
  ASSERT_TRUE(Shown(hangar->FreeCoinsTooltipPanel));
  // "FREE COINS!" belongs to the more-games button and opens the same window.
  Press(hangar, "Extras/FreeCoinsTooltipPanel");
  auto* w = OpenWindow<MoreGamesWindowCtrl>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->rewardCount(), kMoreGamesReward);
  EXPECT_EQ(w->RewardResourceItem->CountText->color, (engine::Color{0, 0, 0, 1}));
  const int coins = store->GetCoinCount();
  analytics->events.clear();
  // Two installs and a close in a row must give one opened page, one event and one payment. The
  // first press starts the delay, and the others fall inside it.
  Press(w, "Card/InstallButton");
  Press(w, "Card/InstallButton");
  Press(w, "Card/CloseButton");  // in the delay: nothing
  EXPECT_EQ(opened, std::vector<std::string>{"https://skyrend.example/promoted"});
  EXPECT_TRUE(Flag(StoreKeys::MORE_GAMES_BUTTON_CLICK));
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"MORE_GAMES_BUTTON_CLICK"});
  EXPECT_EQ(store->GetCoinCount(), coins + kMoreGamesReward);
  Frames(65);
  EXPECT_FALSE(OpenWindow<MoreGamesWindowCtrl>());
  hangar = OpenWindow<UpgradesWindowCtrl>();
  EXPECT_FALSE(Shown(hangar->MoreGamesButton));
  EXPECT_FALSE(Shown(hangar->FreeCoinsTooltipPanel));
}

TEST_F(Rewards, TheMainMenusMoreGamesOpensTheOfferAndGoesOnceItIsTaken) {
  // Here the offer is reached from the main menu with no hangar open, so hiding the button must
  // work without the hangar window.
  ui->ShowMainMenuWindow();
  auto* menu = OpenWindow<MainMenuWindowCtrl>();
  ASSERT_TRUE(Shown(menu->MoreGamesButton));
  Press(menu, "MoreGamesButton");
  Press(OpenWindow<MoreGamesWindowCtrl>(), "Card/InstallButton");
  EXPECT_EQ(opened, std::vector<std::string>{"https://skyrend.example/promoted"});
  Frames(65);
  EXPECT_FALSE(OpenWindow<MoreGamesWindowCtrl>());
  EXPECT_FALSE(Shown(menu->MoreGamesButton));
}

// Without the promoted game's page there is nothing to install: INSTALL says so, and neither opens
// nor pays anything.
TEST_F(Rewards, WithoutAStorePageInstallSaysSoAndPaysNothing) {
  // Cleared before the window is shown, because the button's text and state are checked as soon as
  // it opens.
  __Config::appPromo1Link.clear();
  const int before = store->GetCoinCount();
  ui->ShowMoreGamesWindow(nullptr);
  auto* w = OpenWindow<MoreGamesWindowCtrl>();
  ASSERT_TRUE(w && w->InstallButton && w->InstallText);
  EXPECT_EQ(w->InstallText->text, "NO LINK");
  EXPECT_FALSE(w->InstallButton->IsInteractable());
  // Calls the handler directly, past the disabled button, so the handler must itself refuse when
  // there is no address.
  w->OnClickInstallButton();
  // Longer than the one-second delay that follows a real install, so a closing started by mistake
  // would show in the last check.
  Frames(70);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(Flag(StoreKeys::MORE_GAMES_BUTTON_CLICK));
  EXPECT_EQ(store->GetCoinCount(), before);
  EXPECT_EQ(OpenWindow<MoreGamesWindowCtrl>(), w);
}

TEST_F(Rewards, TheBackActionLeavesEachWindowWithoutOpeningAnother) {
  ASSERT_TRUE(Open());
  // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
  // and the list in the loop needs a common one.
  for (auto show : {+[](UIController* u) { u->ShowRateAppWindow(nullptr); },
                    +[](UIController* u) { u->ShowShareAppWindow(); },
                    +[](UIController* u) { u->ShowMoreGamesWindow(nullptr); }}) {
    show(ui);
    // Two windows are the hangar and the one just shown. After the back action the hangar alone
    // must remain, which also rules out a main menu opened on the way.
    ASSERT_EQ(ui->WindowManager->OpenWindows().size(), 2u);
    ui->WindowManager->OnClickBackButton();
    Frames(1);
    const auto open = ui->WindowManager->OpenWindows();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], OpenWindow<UpgradesWindowCtrl>());
  }
  // No reward was paid for backing out: the coins still stand at the amount the test began with.
  EXPECT_EQ(store->GetCoinCount(), 1000);
}

}  // namespace
