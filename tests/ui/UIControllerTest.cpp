/*
 * Drives the UI controller through its show, parent and mission calls and reads the outcome from
 * the window manager's list of open windows. Tests put window templates into the controller's
 * fields first, because a window is built from the template held there, then check the new
 * window's source template, options record and layer. The list runs from the oldest opened window
 * to the newest, so an index or back() stands for the order of opening. The environment is a
 * global that some tests set before a call; the fixture's teardown puts it back.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include <set>

#include "engine/render/Texture.h"

using namespace Quorvel;
using uitest::TestWindowCtrl;
using uitest::UITest;

TEST_F(UITest, MissionLoadingOpensTheStoryFirstOnlyForEveryThirdCampaignMissionInProduction) {
  ui->StoryWindow = MakeTemplate("Story");
  ui->MissionLoadingWindow = MakeTemplate("Loading");
  struct Case {
    Data::ENVIRONMENT env;
    int mission;
    bool story;
  };
  // The story goes to missions that leave 1 when divided by 3, up to a limit: 1, 4 and 19 qualify,
  // while 5 leaves 2. 22 also leaves 1 but gets no story, so the range ends somewhere from 19 to
  // 21. -2 catches a remainder that wraps upwards, which would turn it into 1; the C++ % operator
  // gives -2.
  const Case cases[] = {{Data::ENVIRONMENT::PRODUCTION, 4, true},   {Data::ENVIRONMENT::PRODUCTION, 1, true},
                        {Data::ENVIRONMENT::PRODUCTION, 19, true},  {Data::ENVIRONMENT::PRODUCTION, 22, false},
                        {Data::ENVIRONMENT::PRODUCTION, -1, false}, {Data::ENVIRONMENT::PRODUCTION, -2, false},
                        {Data::ENVIRONMENT::PRODUCTION, 5, false},  {Data::ENVIRONMENT::DEVELOPMENT, 4, false},
                        {Data::ENVIRONMENT::VIDEO_RECORDING, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " env " + std::to_string(static_cast<int>(c.env)));
    __Config::env = c.env;
    ui->ShowMissionLoadingWindow(c.mission);
    auto open = Open();
    ASSERT_EQ(open.size(), 1u);
    auto* w = dynamic_cast<TestWindowCtrl*>(open[0]);
    EXPECT_EQ(w->sourceTemplate().get(), c.story ? ui->StoryWindow.get() : ui->MissionLoadingWindow.get());
    EXPECT_EQ(w->transform()->parent(), topWindows->transform());
    if (c.story) EXPECT_EQ(dynamic_cast<StoryWindowOptions&>(*w->GetOptions()).mission, c.mission);
    else EXPECT_EQ(dynamic_cast<MissionLoadingWindowOptions&>(*w->GetOptions()).mission, c.mission);
    // Each pass expects exactly one open window, so this one has to leave the list before the next
    // case. The templates have no animator, so no frames need to run for that.
    w->Close();
  }
  // With a story page up (it reopens the loading window when done), the loading window opens.
  __Config::env = Data::ENVIRONMENT::PRODUCTION;
  // Mission 7 leaves 1 when divided by 3, so the first call opens the story. The second call finds
  // it open and goes on to the loading window, which therefore sits at index 1.
  ui->ShowMissionLoadingWindow(7);
  ui->ShowMissionLoadingWindow(7);
  auto open = Open();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[1]->sourceTemplate().get(), ui->MissionLoadingWindow.get());
  // Without a story template the loading window opens at once.
  ui->StoryWindow = nullptr;
  ui->ShowMissionLoadingWindow(10);
  EXPECT_EQ(Open().back()->sourceTemplate().get(), ui->MissionLoadingWindow.get());
}

TEST_F(UITest, GotoParentWindowOpensTheParentAndUpgradeActionNothing) {
  ui->MainMenuWindow = MakeTemplate("MainMenu");
  ui->MissionsWindow = MakeTemplate("Missions");
  ui->UpgradesWindow = MakeTemplate("Upgrades");
  ui->UnlockWindow = MakeTemplate("Unlock");
  ui->GotoParentWindow(Data::Windows::UPGRADE_ACTION_WINDOW);
  EXPECT_TRUE(Open().empty());
  ui->GotoParentWindow(Data::Windows::MAIN_MENU_WINDOW);
  ui->GotoParentWindow(Data::Windows::MISSIONS_WINDOW);
  ui->GotoParentWindow(Data::Windows::UPGRADES_WINDOW);
  auto open = Open();
  ASSERT_EQ(open.size(), 3u);
  EXPECT_EQ(open[0]->GetOptions()->singleton, "MISSIONS_WINDOW");  // the main menu's key
  EXPECT_EQ(open[1]->GetOptions()->singleton, "main_menu");
  EXPECT_EQ(open[2]->sourceTemplate().get(), ui->UpgradesWindow.get());
  EXPECT_EQ(open[2]->GetOptions()->parentWindow, Data::Windows::MAIN_MENU_WINDOW);
  // The upgrades window was opened with BackButton and the coin panel.
  EXPECT_TRUE(Shown("BackButton"));
  EXPECT_TRUE(Shown("CoinResourcePanel"));
  EXPECT_FALSE(Shown("Other"));
  // An unlocked airplane opens the unlock window on top of it.
  ui->ShowUpgradesWindow(Data::Windows::MISSIONS_WINDOW, 88);
  // Three windows were open before. The call adds a second upgrades window instead of reusing the
  // first, and the unlock window after it, which makes five.
  open = Open();
  ASSERT_EQ(open.size(), 5u);
  EXPECT_EQ(open[3]->GetOptions()->parentWindow, Data::Windows::MISSIONS_WINDOW);
  EXPECT_EQ(dynamic_cast<UnlockWindowOptions&>(*open[4]->GetOptions()).itemId, 88);
}

TEST_F(UITest, EnableComponentsShowsExactlyTheNamedOrAddsThemWhenExclusive) {
  // With false the list is the complete set, so an empty one hides all three components. With
  // true, as used for Other below, the named ones are added and BackButton stays shown.
  ui->EnableComponents({}, false);
  EXPECT_FALSE(Shown("CoinResourcePanel") || Shown("BackButton") || Shown("Other"));
  ui->EnableComponents({"BackButton"}, false);
  EXPECT_TRUE(Shown("BackButton"));
  ui->EnableComponents({"Other"}, true);
  EXPECT_TRUE(Shown("BackButton") && Shown("Other"));
  EXPECT_FALSE(Shown("CoinResourcePanel"));
  // Here true limits the hiding to the named component. With false, as in the next call,
  // BackButton goes too although only Other is named.
  ui->DisableComponents({"Other"}, true);
  EXPECT_TRUE(Shown("BackButton"));
  EXPECT_FALSE(Shown("Other"));
  ui->DisableComponents({"Other"}, false);
  EXPECT_FALSE(Shown("BackButton"));
  // A window shows its components when it opens and again when it comes back.
  ui->MainMenuWindow = MakeTemplate("MainMenu");
  ui->MissionsWindow = MakeTemplate("Missions");
  ui->ShowMainMenuWindow();
  EXPECT_TRUE(Shown("CoinResourcePanel"));
  EXPECT_FALSE(Shown("BackButton"));
  // The missions window's component list replaces the main menu's and is not added to it, so the
  // coin panel has to disappear.
  ui->ShowMissionsWindow();
  EXPECT_FALSE(Shown("CoinResourcePanel"));
  EXPECT_TRUE(Shown("BackButton"));
}

TEST_F(UITest, OptionRecordsOfTheWindowTable) {
  ui->ShopWindow = MakeTemplate("Shop");
  ui->PauseWindow = MakeTemplate("Pause");
  ui->TutorialsWindow = MakeTemplate("Tutorials");
  ui->OverlayMessageWindow = MakeTemplate("Message");
  ui->DealPopupWindow = MakeTemplate("Deal");
  ui->ShowShopWindow();
  ui->ShowPauseWindow(5);
  ui->ShowInstructionTutorialsWindow(TutorialID::ThrottleDown);
  ui->ShowOverlayMessageWindow("Saved", 1.5f);
  auto open = Open();
  ASSERT_EQ(open.size(), 4u);
  auto& shop = dynamic_cast<ShopWindowOptions&>(*open[0]->GetOptions());
  EXPECT_EQ(shop.shopSets, (std::vector<int>{118, 157, 158, 166}));
  EXPECT_EQ(shop.singleton, "SHOP_WINDOW");
  EXPECT_EQ(dynamic_cast<PauseWindowOptions&>(*open[1]->GetOptions()).seconds, 5);
  auto& tut = dynamic_cast<TutorialsWindowOptions&>(*open[2]->GetOptions());
  // One set flag is enough to fail this check, so the instruction variant must have all four off.
  // The ordinary tutorial window opened below has showBG and pauseNeeded on.
  EXPECT_FALSE(tut.showBG || tut.showDescriptions || tut.showActionButtons || tut.pauseNeeded);
  for (auto* w : open) EXPECT_EQ(w->transform()->parent(), topWindows->transform());
  // A second tutorial window replaces the first.
  ui->ShowTutorialsWindow(TutorialID::Landing);
  // The count stays at four because the earlier tutorial leaves the list while the new one joins
  // at its end.
  open = Open();
  ASSERT_EQ(open.size(), 4u);
  auto& tut2 = dynamic_cast<TutorialsWindowOptions&>(*open.back()->GetOptions());
  EXPECT_EQ(tut2.tutorialID, TutorialID::Landing);
  EXPECT_TRUE(tut2.showBG && tut2.pauseNeeded);
  // The deal is one of the two offers, both drawn over a few tries.
  std::set<int> deals;
  // The set drops repeats, so only the distinct deals remain. If the draws are even and
  // independent, 40 of them miss one of the two deals with a chance of 2 in 2^40, about 1 in 550
  // billion. Closing each popup stops them piling up.
  for (int i = 0; i < 40; ++i) {
    ui->ShowDealPopupWindow();
    deals.insert(dynamic_cast<DealPopupWindowOptions&>(*Open().back()->GetOptions()).dealId);
    Open().back()->Close();
  }
  EXPECT_EQ(deals, (std::set<int>{150, 151}));
}

TEST_F(UITest, MissionLoadedReplacesTheOverlayAndUnloadClosesTheMissionWindows) {
  ui->GameOverlayWindow = MakeTemplate("Overlay");
  ui->MissionLoadingWindow = MakeTemplate("Loading");
  ui->TutorialsWindow = MakeTemplate("Tutorials");
  ui->MainMenuWindow = MakeTemplate("Menu");
  ui->ShowMainMenuWindow();
  ui->OnMissionLoaded();
  auto* first = manager->GetOpenWindow(ui->GameOverlayWindow.get());
  // A repeated load must give a fresh overlay and still leave only one: the count of two below is
  // the main menu plus the new overlay. The first pointer is only compared by address after this
  // call, since its window has been closed.
  ui->OnMissionLoaded();
  auto* second = manager->GetOpenWindow(ui->GameOverlayWindow.get());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(Open().size(), 2u);
  __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
  ui->ShowMissionLoadingWindow(3);
  ui->ShowTutorialsWindow(TutorialID::Intro);
  // Four windows are open here: menu, overlay, loading and tutorial. Unloading closes the last
  // three and leaves the menu.
  ui->OnMissionUnloaded();
  auto open = Open();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->sourceTemplate().get(), ui->MainMenuWindow.get());
}

TEST_F(UITest, RateWindowOnlyOnceAfterAPurchaseAndSpritesByExactName) {
  ui->RateAppWindow = MakeTemplate("Rate");
  EXPECT_FALSE(ui->ShowRateAppWindowIfNeeded());
  // The flag is a request that is used up: showing the window clears it, so the next call returns
  // false and only one window is open.
  ui->rateAppWindowNeeded = true;
  EXPECT_TRUE(ui->ShowRateAppWindowIfNeeded());
  EXPECT_FALSE(ui->rateAppWindowNeeded);
  EXPECT_FALSE(ui->ShowRateAppWindowIfNeeded());
  EXPECT_EQ(Open().size(), 1u);

  auto coin = std::make_shared<engine::Sprite>();
  coin->name = "icon_coin_64";
  auto dup = std::make_shared<engine::Sprite>();
  dup->name = "icon_coin_64";
  // The null entry comes first, so the search has to step over it to reach a match. Of two sprites
  // with the same name the earlier one wins; shared pointers compare by address, so returning dup
  // would fail the check.
  ui->sprites = {nullptr, coin, dup};
  EXPECT_EQ(ui->GetSpriteByName("icon_coin_64"), coin);
  EXPECT_EQ(ui->GetSpriteByName("icon_coin"), nullptr);
  EXPECT_EQ(ui->GetSpriteByName(""), nullptr);
}

TEST_F(UITest, InitHidesTheBackgroundAndOpensTheMainMenu) {
  auto* bg = engine::GameObject::Create("MainBG");
  ui->MainBG = bg;
  ui->Init();  // no main menu template: only the background goes
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_TRUE(Open().empty());
  ui->MainMenuWindow = MakeTemplate("Menu");
  // A second Init is allowed and picks up the template set since the first one.
  ui->Init();
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_EQ(Open()[0]->GetOptions()->enabledComponents, (std::vector<std::string>{"CoinResourcePanel"}));
}
