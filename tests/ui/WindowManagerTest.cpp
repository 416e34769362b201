#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace Quorvel;
using uitest::OwnBackWindowCtrl;
using uitest::TestWindowCtrl;
using uitest::UITest;

namespace {
std::shared_ptr<ClosableWindowOptions> Singleton(const std::string& key, bool top = false) {
  auto o = std::make_shared<ClosableWindowOptions>();
  o->singleton = key;
  o->alwaysOnTop = top;
  return o;
}
}  // namespace

TEST_F(UITest, SingletonOpenedTwiceIsOneInstanceReinitialisedAndLastInTheList) {
  auto* shop = MakeTemplate("Shop");
  auto* other = MakeTemplate("Other");
  auto* first = Open(shop, Singleton("SHOP_WINDOW", true));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), topWindows->transform());
  Open(other);
  first->Close();
  EXPECT_FALSE(first->gameObject()->activeSelf());  // kept, hidden
  auto second = Singleton("SHOP_WINDOW", true);
  EXPECT_EQ(Open(shop, second), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->inits, 2);
  EXPECT_EQ(first->GetOptions(), second);
  // Opening it again while it is open keeps one entry, moved to the end.
  Open(other);
  Open(shop, Singleton("SHOP_WINDOW", true));
  auto open = Open();
  ASSERT_EQ(open.size(), 3u);  // other, other, shop
  EXPECT_EQ(open.back(), first);
  EXPECT_EQ(std::count(open.begin(), open.end(), first), 1);
  EXPECT_EQ(topWindows->transform()->childCount(), 1);
}

TEST_F(UITest, NonSingletonOpenedTwiceGivesTwoInstancesAndClosingDestroys) {
  auto* upgrades = MakeTemplate("Upgrades");
  auto* a = Open(upgrades);
  auto* b = Open(upgrades);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->transform()->parent(), windows->transform());
  EXPECT_EQ(Open(), (std::vector<ClosableWindowCtrl*>{a, b}));
  // The later copy lies in front.
  EXPECT_GT(b->transform()->GetSiblingIndex(), a->transform()->GetSiblingIndex());
  engine::Ref<TestWindowCtrl> ra(a);
  a->Close();
  EXPECT_EQ(Open(), (std::vector<ClosableWindowCtrl*>{b}));
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_EQ(manager->GetOpenWindow(upgrades), b);
}

TEST_F(UITest, CloseWithAnAnimatorWaitsForTheHideAnimation) {
  auto* tmpl = MakeTemplate("Animated", /*animated=*/true);
  auto* w = Open(tmpl);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->WindowAnimator);
  EXPECT_NE(w->WindowAnimator.get(), tmpl->WindowAnimator.get());  // the copy's own animator
  engine::Ref<TestWindowCtrl> ref(w);
  w->Close();
  EXPECT_EQ(Open().size(), 1u);  // still open while it hides
  Frames(3);
  EXPECT_EQ(Open().size(), 1u);
  Frames(20);  // past the 0.2 s hide
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(ref);
}

TEST_F(UITest, ClosingASingletonRefreshesTheFrontWindowOfTheNormalLayerOnly) {
  auto* menu = MakeTemplate("Menu");
  auto* upgrades = MakeTemplate("Upgrades");
  auto* pause = MakeTemplate("Pause");
  auto* under = Open(menu);
  auto* front = Open(upgrades);
  auto* top = Open(MakeTemplate("TopPopup"), Singleton("", true));
  auto* p = Open(pause, Singleton("PAUSE_WINDOW", true));
  ASSERT_TRUE(under && front && top && p);
  p->Close();
  EXPECT_EQ(under->inits, 1);
  EXPECT_EQ(front->inits, 2);  // refreshed with its own options
  EXPECT_EQ(top->inits, 1);
  // Closing a non-singleton refreshes nothing.
  front->Close();
  Frames(1);
  EXPECT_EQ(under->inits, 1);
  // A hidden window is not the front one.
  auto* kept = Open(MakeTemplate("Kept"), Singleton("KEPT"));
  kept->Close();
  EXPECT_EQ(under->inits, 2);
  EXPECT_EQ(kept->inits, 1);
}

TEST_F(UITest, BackButtonActsOnTheWindowOpenedLastWhateverItsLayer) {
  manager->OnClickBackButton();  // nothing open: nothing happens
  auto* menu = MakeTemplate("MainMenu");
  ui->MainMenuWindow = menu;
  auto* normal = Open(MakeTemplate<OwnBackWindowCtrl>("Own"));
  auto* topOne = Open(MakeTemplate("Top"), Singleton("", true));
  ASSERT_TRUE(normal && topOne);
  // The top window runs the default: close, then open its parent (the main menu).
  manager->OnClickBackButton();
  Frames(1);
  auto open = Open();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0], normal);
  EXPECT_EQ(manager->GetOpenWindow(menu), open[1]);
  // An override of the back action is what the button runs.
  open[1]->Close();
  manager->OnClickBackButton();
  EXPECT_EQ(OwnBackWindowCtrl::backs, 1);
  EXPECT_EQ(Open().size(), 1u);
}

TEST_F(UITest, ShowWindowNeedsLayersTemplateAndComponent) {
  auto* plain = MakeTemplate("Plain");
  EXPECT_EQ(manager->ShowWindow(nullptr, nullptr), nullptr);
  ui->ShopWindow = nullptr;
  ui->ShowShopWindow();  // no template: nothing
  EXPECT_TRUE(Open().empty());
  manager->TopWindowsContainer = nullptr;
  EXPECT_EQ(Open(plain), nullptr);
  // A window that is not open is neither hidden nor destroyed by CloseWindow.
  manager->TopWindowsContainer = topWindows->transform();
  auto* w = Open(plain);
  manager->CloseWindow(w);
  manager->CloseWindow(w);
  Frames(1);
  EXPECT_TRUE(Open().empty());
}

// A window's shared components belong to it: a pop-up shows its own while it is on top, and when it
// closes the window beneath gets its own back, whatever either overrides (a hidden pop-up closing
// beneath another changes nothing).
TEST_F(UITest, ClosingTheTopWindowGivesTheOneBeneathItsSharedComponentsBack) {
  auto with = [](std::vector<std::string> names, bool top = false) {
    auto o = std::make_shared<ClosableWindowOptions>();
    o->enabledComponents = std::move(names);
    o->alwaysOnTop = top;
    return o;
  };
  auto* hangar = Open(MakeTemplate("Hangar"), with({"BackButton", "CoinResourcePanel"}));
  auto* offer = Open(MakeTemplate("Offer"), with({}, true));
  ASSERT_TRUE(hangar && offer);
  EXPECT_FALSE(Shown("BackButton") || Shown("CoinResourcePanel"));
  auto* message = Open(MakeTemplate("Message"), with({"CoinResourcePanel"}, true));
  offer->Close();  // beneath the message: the message keeps its own
  EXPECT_TRUE(Shown("CoinResourcePanel"));
  EXPECT_FALSE(Shown("BackButton"));
  message->Close();
  EXPECT_TRUE(Shown("BackButton") && Shown("CoinResourcePanel"));
  EXPECT_FALSE(Shown("Other"));
}
