// The upgrade action windows over their shipped prefabs: the single upgrade, the level list and
// the armour plates, opened from the hangar as a player opens them.
#include <gtest/gtest.h>

#include "support/ShippedSprites.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Analytics.h"
#include "menus/upgrades/UpgradeActionWindowCtrl.h"
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"
#include "menus/upgrades/UpgradeActionWindowNewCtrl.h"
#include "menus/upgrades/UpgradesFixture.h"
#include "services/AnalyticsController.h"

using namespace Quorvel;
using namespace upgradestest;

namespace {

using Type = Data::UpgradableTypeIDs;

// Adds the two upgrade action windows, a fixed airplane list and the shipped sprites to the hangar
// fixture. The helpers set up levels through the UpgradesController, open a window through the
// hangar's own click handlers, and then read back what it shows. Tests that change coins or levels
// behind an open window must call its Refresh or Redraw before they look at it.
class UpgradeActions : public Upgrades {
 protected:
  void SetUp() override {
    Upgrades::SetUp();
    ui->UpgradeActionWindow = Template("UpgradeActionWindow");
    ui->UpgradeActionWindowNew = Template("UpgradeActionWindowNew");
    // The order matters: the armour step price depends on an airplane's place in this list, and A1
    // in first place gives the 5 coins that the armour test expects.
    AirplaneList({A1, A2, A3, A8});
    // The shipped sprite list, so that thumbnails resolve as in the game.
    testing_support::UseShippedSprites(*ui);
  }
  void TearDown() override {
    // A static member would outlast the window and carry over into the next test, so it is cleared
    // before the base fixture takes the rest down.
    UpgradeActionWindowItemCtrl::current = {};
    Upgrades::TearDown();
  }

  UpgradesController& upgrades() { return *UpgradesController::instance; }
  // The record must exist, as the first match is dereferenced even after the expectation has
  // failed. The failure message names the airplane, type and level that were asked for.
  const Data::UpgradableItemData& Record(int airplane, Type type, int level) {
    auto r = upgrades().GetUpgradableItemData(airplane, type, level);
    EXPECT_FALSE(r.empty()) << airplane << " " << static_cast<int>(type) << " " << level;
    return *r.front();
  }
  // Levels bought before, up to `installed`, as the windows record a purchase.
  void Bought(int airplane, Type type, int upTo, int installed) {
    // Starts at 2 because an airplane begins at level 1 without buying it. Bought(A1, ENGINE, 3,
    // 3) unlocks levels 2 and 3, then installs 3. Unlocking and installing are separate records,
    // so both calls are needed.
    for (int l = 2; l <= upTo; ++l) upgrades().UnlockUpgrade(airplane, Record(airplane, type, l).itemId);
    upgrades().SetUpgradeLevel(airplane, type, installed);
  }
  // The hangar's upgrade item of `type`, pressed: the single-upgrade window it opens.
  UpgradeActionWindowNewCtrl* OpenSingle(Type type) {
    UpgradesWindowCtrl* hangar = Open();
    for (auto& item : hangar->UpgradesWindowUpgradeItems)
      if (item->type == type) item->OnClickThis();
    Frames(1);
    // The cast answers null when no such window is open, so callers assert on the result before
    // using it.
    return dynamic_cast<UpgradeActionWindowNewCtrl*>(Opened(ui->UpgradeActionWindowNew));
  }
  UpgradeActionWindowCtrl* OpenList(Type type) {
    // A hangar already open is reused, so a test can prepare it before it asks for the list.
    if (!UpgradesWindowCtrl::instance) Open();
    UpgradesWindowCtrl::instance->OnClickUpgradeButton(type);
    Frames(1);
    return dynamic_cast<UpgradeActionWindowCtrl*>(Opened(ui->UpgradeActionWindow));
  }
  UpgradeActionWindowItemCtrl* Item(UpgradeActionWindowCtrl* w, int airplane, Type type, int level) {
    // The list is keyed by the record's item id rather than by level, so the level is first turned
    // into its record.
    return dynamic_cast<UpgradeActionWindowItemCtrl*>(w->LeftPanelDataList->GetItem(Record(airplane, type, level).itemId));
  }
  // Names each action button on show, joined by a plus sign. Comparing the result with one name
  // therefore also proves that the other three are hidden: two at once would read "buy+set", and
  // none gives an empty string.
  std::string ActionShown(UpgradeActionWindowCtrl* w) {
    std::string s;
    const std::pair<const char*, engine::Ref<engine::GameObject>*> buttons[] = {
        {"installed", &w->InstalledActionButton}, {"buy", &w->BuyActionButton},
        {"set", &w->SetActionButton}, {"buyprev", &w->BuyPrevActionButton}};
    for (const auto& [name, b] : buttons)
      if (Shown(*b)) s += (s.empty() ? "" : "+") + std::string(name);
    return s;
  }
  // The change a stat bar shows, in bar pixels: negative for a loss (drawn red).
  static float Gain(StatsPanelCtrl* bar) {
    // The bar is two fillers laid over each other: the back one for the updated value and the
    // front one for the current value.
    ProgressPanelCtrl* back = bar->ProgressPanelUpdatedValue.get();
    ProgressPanelCtrl* front = bar->ProgressPanelCurrentValue.get();
    // A hidden front filler stands for no change, so the widths are not compared.
    if (!front->gameObject()->activeSelf()) return 0;
    const float diff = back->ProgressFiller->sizeDelta().x - front->ProgressFiller->sizeDelta().x;
    // The widths alone do not give the direction, so the colour decides the sign: a back filler of
    // 120 over a front one of 100 reads as 20, or as -20 when drawn in the negative colour.
    const bool loss = back->ProgressFiller->GetComponent<engine::ui::Image>()->color == bar->negativeColor;
    return loss ? -diff : diff;
  }
};

// Needs python3 on the path. The script's standard output is dropped, but its error output still
// reaches the test log and helps to explain a non-zero exit.
TEST(UpgradeActionPrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_upgrade_actions.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_upgrade_actions.py";
}

// Weeks 1 to 7 each name an airplane whose prices are used, for example week 3 gives 135. Weeks
// outside that range, tried here with 0 and 8, fall back to the last airplane itself.
TEST(UpgradeActionPricing, TheLastAirplaneIsPricedAsTheWeeksAirplane) {
  const int byWeek[] = {88, 134, 135, 136, 137, 138, 139};
  for (int week = 1; week <= 7; ++week) EXPECT_EQ(WeekPricingAirplane(week), byWeek[week - 1]) << week;
  EXPECT_EQ(WeekPricingAirplane(0), A8);
  EXPECT_EQ(WeekPricingAirplane(8), A8);
}

TEST_F(UpgradeActions, SingleUpgradeShowsTheLevelTheNextPriceAndBuysUpToTheTop) {
  const int top = Utils::GetMaxUpgradeLevel(Type::ENGINE, A1);
  // The test starts at level 3 and buys level 4, so the content must offer at least four levels.
  ASSERT_GE(top, 4);
  Bought(A1, Type::ENGINE, 3, 3);
  // Far more than the upgrades cost, so the price is drawn white without a lock and the purchases
  // up to the top do not run out of coins.
  store->SetCoinCount(1000000);
  UpgradeActionWindowNewCtrl* w = OpenSingle(Type::ENGINE);
  ASSERT_TRUE(w);
  // The window lies above the hangar, which stays open beneath it and is checked again after the
  // purchase.
  EXPECT_EQ(w->transform()->parent(), ui->WindowManager->TopWindowsContainer.get());
  EXPECT_EQ(w->NameText->text, "ENGINE");
  EXPECT_TRUE(Shown(w->PricePanel));
  EXPECT_EQ(w->LevelText->text, "Lv. 3/" + std::to_string(top));
  // The label counts the installed level, 3, while the price is that of the next one, 4.
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(Record(A1, Type::ENGINE, 4).cost.cost));
  EXPECT_EQ(w->CostResourceItem->CountText->color, engine::Color::White());
  EXPECT_FALSE(Shown(w->CostLockIcon));
  EXPECT_TRUE(Shown(w->UpgradeButton));
  EXPECT_FALSE(Shown(w->MaxedOutLabel));
  EXPECT_GT(Gain(w->StatsPanelSpeed.get()), 0);  // the engine previews more speed

  // Installed just before the press, so the recorded names cover the purchase and not the opening
  // of the window.
  auto events = std::make_unique<engine::MemoryAnalyticsBackend>();
  // The plain pointer is taken before ownership moves to the analytics layer, so that the test can
  // still read the recorded events.
  engine::MemoryAnalyticsBackend* tracked = events.get();
  engine::InstallAnalyticsBackend(std::move(events));
  engine::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
  const int coins = store->GetCoinCount();
  w->OnClickUpgradeButton();
  // Compares the whole list, so an extra or repeated event fails as well as a missing one.
  EXPECT_EQ(tracked->Names(), std::vector<std::string>{"UPGRADE_ENGINE"});
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ENGINE), 4);
  EXPECT_TRUE(upgrades().IsUpgradeUnlocked(A1, Record(A1, Type::ENGINE, 4).itemId));
  EXPECT_EQ(store->GetCoinCount(), coins - Record(A1, Type::ENGINE, 4).cost.cost);
  EXPECT_EQ(w->LevelText->text, "Lv. 4/" + std::to_string(top));
  EXPECT_TRUE(Shown(w->UpgradeParticle));
  // The hangar underneath follows at once.
  for (auto& item : UpgradesWindowCtrl::instance->UpgradesWindowUpgradeItems)
    if (item->type == Type::ENGINE) {
      EXPECT_EQ(item->LevelText->text, "Lv. 4");
    }
  Frames(70);  // a second and more at 60 frames a second
  EXPECT_FALSE(Shown(w->UpgradeParticle));

  while (upgrades().GetUpgradeLevel(A1, Type::ENGINE) < top) w->OnClickUpgradeButton();
  EXPECT_EQ(w->LevelText->text, "Lv. " + std::to_string(top) + "/" + std::to_string(top));
  // At the top the button gives way to the label that says so.
  EXPECT_FALSE(Shown(w->UpgradeButton));
  EXPECT_TRUE(Shown(w->MaxedOutLabel));
  EXPECT_FALSE(Shown(w->PricePanel));  // no next level to price
  for (auto* bar : {w->StatsPanelSpeed.get(), w->StatsPanelArmor.get(), w->StatsPanelAttack.get(), w->StatsPanelWeight.get()})
    EXPECT_EQ(Gain(bar), 0);  // equal values
  const int atTop = store->GetCoinCount();
  // The handler is called although its button is hidden, so it must refuse on its own and take no
  // coins.
  w->OnClickUpgradeButton();  // no record above the top
  EXPECT_EQ(store->GetCoinCount(), atTop);
}

// The title's dark copy beneath it names the same type (the prefab's says ENGINE).
TEST_F(UpgradeActions, TheSingleUpgradeTitleAndItsShadowNameTheType) {
  UpgradeActionWindowNewCtrl* w = OpenSingle(Type::AMOUNT_OF_FUEL);
  ASSERT_TRUE(w && w->NameText);
  // The shadow is a sibling of the title text, found by name under their common parent.
  engine::Transform* shadow = w->NameText->transform()->parent()->Find("Shadow");
  ASSERT_TRUE(shadow);
  // Shows that the title itself was set. Without it, both texts could still read ENGINE from the
  // prefab and pass the comparison below.
  EXPECT_NE(w->NameText->text, "ENGINE");
  EXPECT_EQ(shadow->gameObject()->GetComponent<engine::ui::Text>()->text, w->NameText->text);
}

TEST_F(UpgradeActions, AnUnpayablePriceIsRedWithALockAndThePressOpensTheShop) {
  const int price = Record(A1, Type::ENGINE, 2).cost.cost;
  // One coin short is the closest unpayable balance, so a price test that is off by one fails
  // here.
  store->SetCoinCount(price - 1);
  UpgradeActionWindowNewCtrl* w = OpenSingle(Type::ENGINE);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->CostResourceItem->CountText->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(Shown(w->CostLockIcon));
  // The button still answers when the price cannot be paid: it leads to the shop, and neither the
  // level nor the coins change.
  w->OnClickUpgradeButton();
  EXPECT_TRUE(Opened(ui->ShopWindow));
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ENGINE), 1);
  EXPECT_EQ(store->GetCoinCount(), price - 1);
}

TEST_F(UpgradeActions, SingleArmourUpgradeIsPricedByTheMissionRuntime) {
  store->SetCoinCount(100000);
  // Set before the hangar opens, because the hangar opens on the airplane in use.
  store->selectedAirplane(A2);
  UpgradeActionWindowNewCtrl* w = nullptr;
  UpgradesWindowCtrl* hangar = Open();
  ASSERT_EQ(hangar->currentId(), A2);
  ui->ShowUpgradeActionWindowNew(A2, Type::ARMOR);
  w = dynamic_cast<UpgradeActionWindowNewCtrl*>(Opened(ui->UpgradeActionWindowNew));
  ASSERT_TRUE(w);
  const int price = sc->GetArmorUpdateCost(A2, 2);
  // Keeps the test meaningful: if the two prices were equal, the text below could not tell which
  // of them the window used.
  EXPECT_NE(price, Record(A2, Type::ARMOR, 2).cost.cost);
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(price));
  w->OnClickUpgradeButton();
  EXPECT_EQ(store->GetCoinCount(), 100000 - price);
  EXPECT_EQ(upgrades().GetUpgradeLevel(A2, Type::ARMOR), 2);
}

TEST_F(UpgradeActions, BackFromTheSingleUpgradeKeepsOneHangar) {
  UpgradeActionWindowNewCtrl* w = OpenSingle(Type::ENGINE);
  ASSERT_TRUE(w);
  ui->WindowManager->OnClickBackButton();  // the on-screen back button and Escape
  Frames(1);
  EXPECT_FALSE(Opened(ui->UpgradeActionWindowNew));
  int hangars = 0;
  // Each cast result adds 1 for a hangar and 0 for another window, so a second hangar opened by
  // the back press would make the count 2.
  for (auto* open : ui->WindowManager->OpenWindows()) hangars += dynamic_cast<UpgradesWindowCtrl*>(open) != nullptr;
  EXPECT_EQ(hangars, 1);
}

TEST_F(UpgradeActions, TheListOffersBuyingTheLevelBeforeFirstThenTheLevel) {
  // With level 2 installed, level 3 is the next step and level 4 is one too far, which gives the
  // two kinds of buy button tested below.
  Bought(A1, Type::ENGINE, 2, 2);
  store->SetCoinCount(1000000);
  UpgradeActionWindowCtrl* w = OpenList(Type::ENGINE);
  ASSERT_TRUE(w);
  EXPECT_TRUE(Shown(w->Contents));
  EXPECT_FALSE(Shown(w->ArmorUpgradeContents));
  EXPECT_EQ(w->NameText->text, "ENGINE");
  // Every level is listed; the installed one is inspected and marked.
  const int top = Utils::GetMaxUpgradeLevel(Type::ENGINE, A1);
  for (int l = 1; l <= top; ++l) {
    UpgradeActionWindowItemCtrl* item = Item(w, A1, Type::ENGINE, l);
    ASSERT_TRUE(item && item->gameObject()->activeSelf()) << l;
    EXPECT_EQ(Shown(item->SelectionIndicator), l == 2) << l;
    EXPECT_TRUE(item->IconImage->sprite) << l;
  }
  EXPECT_EQ(w->selectedUpgradableItem()->level, 2);
  EXPECT_EQ(ActionShown(w), "installed");

  // Pressing an item changes which level is inspected, and with it the price and the action, but
  // not which one is installed. Level 4 cannot be bought while level 3 is missing, so the button
  // offers the level before.
  Item(w, A1, Type::ENGINE, 4)->OnClickThis();
  EXPECT_EQ(ActionShown(w), "buyprev");
  // The price stays that of the inspected level 4, although the button speaks of level 3.
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(Record(A1, Type::ENGINE, 4).cost.cost));
  EXPECT_TRUE(Shown(Item(w, A1, Type::ENGINE, 2)->SelectionIndicator));  // still marks the installed level
  EXPECT_FALSE(Shown(Item(w, A1, Type::ENGINE, 4)->SelectionIndicator));

  Item(w, A1, Type::ENGINE, 3)->OnClickThis();
  EXPECT_EQ(ActionShown(w), "buy");
  const int coins = store->GetCoinCount();
  w->OnClickBuyActionButton();
  EXPECT_EQ(store->GetCoinCount(), coins - Record(A1, Type::ENGINE, 3).cost.cost);
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ENGINE), 3);
  EXPECT_EQ(ActionShown(w), "installed");
  // Level 3 is now owned, so the same level 4 that offered the level before can be bought
  // directly.
  Item(w, A1, Type::ENGINE, 4)->OnClickThis();
  EXPECT_EQ(ActionShown(w), "buy");
}

TEST_F(UpgradeActions, SettingABoughtLevelAgainInstallsItAndThePreviewCountsFromIt) {
  // Levels 2 to 4 are owned, so the window offers to set a lower one instead of selling it again.
  Bought(A1, Type::ENGINE, 4, 4);
  UpgradeActionWindowCtrl* w = OpenList(Type::ENGINE);
  ASSERT_TRUE(w);
  Item(w, A1, Type::ENGINE, 2)->OnClickThis();
  EXPECT_EQ(ActionShown(w), "set");
  EXPECT_LT(Gain(w->StatsPanelSpeed.get()), 0);  // two levels down shows a loss
  w->OnClickSetActionButton();
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ENGINE), 2);
  // The level that previews are counted from follows the newly installed one.
  EXPECT_EQ(w->defaultLevel(), 2);
  EXPECT_TRUE(Shown(Item(w, A1, Type::ENGINE, 2)->SelectionIndicator));
  EXPECT_FALSE(Shown(Item(w, A1, Type::ENGINE, 4)->SelectionIndicator));

  Item(w, A1, Type::ENGINE, 3)->OnClickThis();
  // One level above the installed level 2. Level 4 is two above, so its gain should be about twice
  // this one; the pixel of tolerance covers rounding of the bar widths. Had the preview still
  // counted from level 4, neither would show a gain.
  const float oneStep = Gain(w->StatsPanelSpeed.get());
  Item(w, A1, Type::ENGINE, 4)->OnClickThis();
  EXPECT_EQ(ActionShown(w), "set");
  EXPECT_GT(oneStep, 0);
  EXPECT_NEAR(Gain(w->StatsPanelSpeed.get()), 2 * oneStep, 1.0f);
  // The set button does nothing for a level never bought.
  upgrades().SetUpgradeLevel(A1, Type::ENGINE, 1);
  // The installed level was changed behind the window's back, so the window has to read it again.
  w->Refresh();
  // Level 5 is the first one beyond those bought at the start.
  Item(w, A1, Type::ENGINE, 5)->OnClickThis();
  w->OnClickSetActionButton();
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ENGINE), 1);
}

TEST_F(UpgradeActions, ArmourShowsThePlatesEachBoughtStepByStep) {
  store->SetCoinCount(1000);
  UpgradeActionWindowCtrl* w = OpenList(Type::ARMOR);
  ASSERT_TRUE(w);
  // Armour swaps the level list for the panel of plates within the same window.
  EXPECT_FALSE(Shown(w->Contents));
  EXPECT_TRUE(Shown(w->ArmorUpgradeContents));
  Frames(1);
  auto plates = w->ArmorUpgradeContents->GetComponentsInChildren<ArmorUpgradeButtonCtrl>();
  ASSERT_EQ(plates.size(), 9u);
  ArmorUpgradeButtonCtrl* belly = nullptr;
  for (auto* p : plates)
    if (p->itemId == Data::ArmorUpgradableIDs::BODY_BTM) belly = p;
  ASSERT_TRUE(belly);
  EXPECT_EQ(belly->CostResourceItem->CountText->text, "5");
  // The filler shows the plate's level out of 8, and a new plate is at level 1.
  EXPECT_FLOAT_EQ(belly->Filler->fillAmount, 1.0f / 8);
  const float armourBefore = AbilityController::instance->GetAbilityValue(A1, static_cast<int>(Data::AbilityIDs::ARMOR));
  belly->OnClickThis();
  EXPECT_EQ(store->GetCoinCount(), 995);
  // The last argument picks the plate. Each plate keeps its own level, here moved from 1 to 2 for
  // the 5 coins shown.
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ARMOR, static_cast<int>(Data::ArmorUpgradableIDs::BODY_BTM)), 2);
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ARMOR), 1);  // the type's own level is apart
  EXPECT_EQ(belly->CostResourceItem->CountText->text, "10");
  EXPECT_FALSE(Shown(belly->LockIcon));
  store->SetCoinCount(9);  // one short of the next step
  // Coins set directly do not reach the plate by themselves, so it is redrawn before its lock is
  // checked.
  belly->Redraw();
  EXPECT_TRUE(Shown(belly->LockIcon));
  belly->OnClickThis();
  ASSERT_TRUE(Opened(ui->ShopWindow));
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ARMOR, static_cast<int>(Data::ArmorUpgradableIDs::BODY_BTM)), 2);
  // Closed again so that the back press at the end finds the upgrade window in front.
  Opened(ui->ShopWindow)->Close();
  // Puts back the balance after the first step, against which the press at level 8 is compared.
  store->SetCoinCount(995);
  // The plate alone raises the airplane's armour value, as the type's own level is still 1.
  EXPECT_GT(AbilityController::instance->GetAbilityValue(A1, static_cast<int>(Data::AbilityIDs::ARMOR)), armourBefore);

  // At level 8: the check mark, a full filler, and a press changes nothing.
  upgrades().SetUpgradeLevel(A1, Type::ARMOR, 8, static_cast<int>(Data::ArmorUpgradableIDs::BODY_BTM));
  belly->Redraw();
  EXPECT_TRUE(Shown(belly->CheckMark));
  EXPECT_FALSE(belly->CostResourceItem->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(belly->Filler->fillAmount, 1.0f);
  // Pressed with the price hidden: the handler must neither charge nor go past level 8.
  belly->OnClickThis();
  EXPECT_EQ(store->GetCoinCount(), 995);
  EXPECT_EQ(upgrades().GetUpgradeLevel(A1, Type::ARMOR, static_cast<int>(Data::ArmorUpgradableIDs::BODY_BTM)), 8);

  // Back from the plates leads to the hangar beneath, not on to the main menu.
  ui->WindowManager->OnClickBackButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->UpgradeActionWindow));
  EXPECT_TRUE(Opened(ui->UpgradesWindow));
  EXPECT_FALSE(Opened(ui->MainMenuWindow));
}

TEST_F(UpgradeActions, TheLastAirplanesListedLevelsCostTheWeeksAirplanesPrices) {
  SetWins(4);  // week 3
  store->selectedAirplane(A8);
  store->SetCoinCount(1000000);
  const Data::UpgradableItemData& own = Record(A8, Type::ENGINE, 2);
  const int weekly = Record(A3, Type::ENGINE, 2).cost.cost;
  // The airplane's own price must differ from the weekly one, or the checks below would pass
  // whichever was charged.
  ASSERT_NE(own.cost.cost, weekly);
  UpgradeActionWindowCtrl* w = OpenList(Type::ENGINE);
  ASSERT_TRUE(w);
  // The default selection (level 1) shows the record's own price.
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(Record(A8, Type::ENGINE, 1).cost.cost));
  Item(w, A8, Type::ENGINE, 2)->OnClickThis();
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(weekly));
  w->OnClickBuyActionButton();
  EXPECT_EQ(store->GetCoinCount(), 1000000 - weekly);
  // The price comes from the week's airplane, but the level is recorded for the airplane that was
  // upgraded.
  EXPECT_EQ(upgrades().GetUpgradeLevel(A8, Type::ENGINE), 2);
}

TEST_F(UpgradeActions, TheHangarOffersTheUpgradeButtonUntilTheTopLevel) {
  UpgradesWindowCtrl* w = Open();
  w->OnClickUpgradeItem(Type::ENGINE);
  EXPECT_TRUE(Shown(w->UpgradeButton));
  EXPECT_FALSE(Shown(w->MaxedOutLabel));
  upgrades().SetUpgradeLevel(A1, Type::ENGINE, Utils::GetMaxUpgradeLevel(Type::ENGINE, A1));
  w->Refresh();
  // The type is pressed again after the refresh, so that the button and label are judged for the
  // engine and not for another selected type.
  w->OnClickUpgradeItem(Type::ENGINE);
  EXPECT_FALSE(Shown(w->UpgradeButton));
  EXPECT_TRUE(Shown(w->MaxedOutLabel));
}

TEST_F(UpgradeActions, BattleAfterBuyingAnAirplaneStartsAtTheFirstPressWithoutARateWindow) {
  ui->RateAppWindow = {};  // the shipped interface has none yet
  SetWins(3);
  UpgradesWindowCtrl* w = Open();
  // The pending request has no window to open. The press must drop it and start the battle at
  // once, rather than spend itself on the missing window.
  ui->rateAppWindowNeeded = true;
  w->OnClickBattleButton();
  Frames(1);
  EXPECT_TRUE(Opened(ui->MissionLoadingWindow));
  EXPECT_FALSE(ui->rateAppWindowNeeded);
}

}  // namespace

namespace {

TEST(AirplanePicturePrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR +
                          "/../tools/gen_ui_airplane_pictures.py --check --out " + SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_airplane_pictures.py";
}

// The shipped pictures: one per airplane in the enumeration's order, each part showing the sprite
// of its upgrade level, registered while it lives.
TEST_F(UpgradeActions, TheShippedAirplanePicturesFollowTheInstalledLevels) {
  std::string error;
  engine::GameObject* root = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
  ASSERT_TRUE(root) << error;
  // Takes the picture templates from the shipped interface in place of the fixture's, so the test
  // covers the real order and parts.
  ui->AirplaneUITemplates = root->GetComponentInChildren<UIController>(true)->AirplaneUITemplates;
  std::vector<int> ids;
  for (Data::AirplaneIDs a : Data::EnumInfo<Data::AirplaneIDs>::values) ids.push_back(static_cast<int>(a));
  EXPECT_EQ(AirplanePagingOrder(), ids);

  // Set before the hangar opens, so the picture has to pick up the level as it is created.
  upgrades().SetUpgradeLevel(A1, Type::ENGINE, 3);
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w && UpgradesWindowCtrlTestAccess::current());
  AirplaneUICtrl* pic = UpgradesWindowCtrlTestAccess::current().get();
  EXPECT_EQ(static_cast<int>(pic->itemId), A1);
  AirplaneUIElementCtrl* engine = nullptr;
  for (auto& e : pic->elements)
    if (e && e->upgradableId == Type::ENGINE) engine = e.get();
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine->Image->sprite->name, "airplane_1_engine_3");
  EXPECT_EQ(engine->GetUpgradeID(), "102_88");
  const auto& live = upgrades().upgradableObjects();
  // The list holds interface pointers, so the element is converted to that type before its address
  // is compared.
  EXPECT_NE(std::find(live.begin(), live.end(), static_cast<IUpgradableObject*>(engine)), live.end());

  // The hangar's own upgrade button puts the new part on the picture at once.
  w->OnClickUpgradeItem(Type::ENGINE);
  store->SetCoinCount(1000);
  w->OnClickUpgradeActionButton();
  // Read through the same element as before: this path changes the sprite in place, without
  // building a new picture.
  EXPECT_EQ(engine->Image->sprite->name, "airplane_1_engine_4");
  // Back to level 3, so that the purchase through the window below also has to show the step to
  // level 4.
  upgrades().SetUpgradeLevel(A1, Type::ENGINE, 3);

  // Buying a level redraws the hangar with a picture of the new level.
  store->SetCoinCount(1000000);
  ui->ShowUpgradeActionWindowNew(A1, Type::ENGINE);
  dynamic_cast<UpgradeActionWindowNewCtrl*>(Opened(ui->UpgradeActionWindowNew))->OnClickUpgradeButton();
  AirplaneUIElementCtrl* after = nullptr;
  // Looked up afresh, because the redraw may have replaced the picture and with it the element
  // found earlier.
  for (auto& e : UpgradesWindowCtrlTestAccess::current()->elements)
    if (e && e->upgradableId == Type::ENGINE) after = e.get();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Image->sprite->name, "airplane_1_engine_4");
}

}  // namespace
