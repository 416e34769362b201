// The hangar and the airplane offer over the shipped window prefabs and content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "menus/upgrades/UpgradesFixture.h"

using namespace Quorvel;
using namespace upgradestest;

namespace {

// Runs the generator in its check mode through the shell, so python3 must be on the path. The exit
// code alone decides; error output is not redirected and stays in the log.
TEST(UpgradesPrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_upgrades.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_upgrades.py";
}

// The price is the coins, capped at 3100, less the fuel upgrade and the draw: 3100 - 40 - 1 =
// 3059, and 150 - 40 - 49 = 61. With 80 coins the draw is left out, 80 - 40 = 40, and a negative
// balance gives a price of 0.
TEST(UnlockPrice, StaysUnderTheCoinsAndLeavesTheFirstFuelUpgrade) {
  struct Case {
    int coins, fuel, draw, price;
  } cases[] = {
      {5000, 40, 1, 3059}, {5000, 40, 49, 3011},  // capped at 3100 less the draw
      {80, 40, 25, 40},                           // 100 or less: no draw
      {30, 40, 25, 30},                           // the fuel upgrade does not fit: all the coins
      {150, 40, 49, 61},  {-5, 40, 7, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComputeUnlockPrice(c.coins, c.fuel, c.draw), c.price) << c.coins << " coins, draw " << c.draw;
}

// The first step costs 5, 15 and 45 coins for the first three places in the list.
TEST_F(Upgrades, ArmorStepPriceTriplesPerPlaceInTheAirplaneList) {
  AirplaneList({A1, A2, A3, A8});
  EXPECT_EQ(GetArmorStepPrice(A1, 1), 5);
  EXPECT_EQ(GetArmorStepPrice(A2, 1), 15);
  EXPECT_EQ(GetArmorStepPrice(A3, 1), 45);
  EXPECT_EQ(GetArmorStepPrice(A2, 7), 420);
  // Level 8 is the top, so there is no step from it; -1 marks that and is not a price.
  EXPECT_EQ(GetArmorStepPrice(A1, 8), -1);
  EXPECT_EQ(GetArmorStepPrice(static_cast<int>(AirplaneIDs::AIRPLANE_5), 2), 10);  // not in the list
  SetWins(4);                                                                    // week 3
  // This is 135, three times the 45 that A3 costs one place earlier.
  EXPECT_EQ(GetArmorStepPrice(A8, 1), 5 * 27);
}

TEST_F(Upgrades, ExtraButtonsFollowWinsAndTheStoredFlags) {
  // One win is just below the point where these extras appear, and the second win brings them.
  SetWins(1);
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  for (auto* b : {&w->ShopButton, &w->ShareButton, &w->RateButton, &w->MoreGamesButton, &w->FreeCoinsTooltipPanel})
    EXPECT_FALSE(Shown(*b));
  SetWins(2);
  store->SetData(StoreKeys::RATED_APP, true);
  // Wins and stored flags are read when the window is drawn, so each change needs a refresh before
  // it shows.
  w->Refresh();
  EXPECT_TRUE(Shown(w->ShopButton));
  EXPECT_TRUE(Shown(w->ShareButton));
  EXPECT_FALSE(Shown(w->RateButton));
  EXPECT_TRUE(Shown(w->MoreGamesButton));
  EXPECT_TRUE(Shown(w->FreeCoinsTooltipPanel));
  store->SetData(StoreKeys::MORE_GAMES_BUTTON_CLICK, true);
  w->Refresh();
  EXPECT_FALSE(Shown(w->FreeCoinsTooltipPanel));  // follows the more-games button
}

TEST_F(Upgrades, OpensOnTheAirplaneInUseWithItsBattleButtonAndUpgradeLevels) {
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->currentId(), A1);
  EXPECT_EQ(Action(w), "battle");
  EXPECT_EQ(w->NameText->text, "Kestrel");
  EXPECT_TRUE(Shown(w->UpgradeButtonsContainer));
  // The fuel upgrade is the type selected on opening, which the loop below confirms item by item.
  EXPECT_EQ(w->selectedUpgradableType(), static_cast<int>(Data::UpgradableTypeIDs::AMOUNT_OF_FUEL));
  ASSERT_FALSE(w->UpgradesWindowUpgradeItems.empty());
  for (auto& item : w->UpgradesWindowUpgradeItems) {
    EXPECT_EQ(item->LevelText->text, "Lv. 1");
    EXPECT_EQ(Shown(item->Selection), item->type == Data::UpgradableTypeIDs::AMOUNT_OF_FUEL);
  }
  // A picture stands for the airplane even without picture templates.
  ASSERT_TRUE(UpgradesWindowCtrlTestAccess::current());
  EXPECT_EQ(static_cast<int>(UpgradesWindowCtrlTestAccess::current()->itemId), A1);
  EXPECT_TRUE(UpgradesWindowCtrlTestAccess::current()->GetComponent<engine::ui::Image>()->sprite);
}

TEST_F(Upgrades, PagingWrapsAtBothEndsOfTheTemplateList) {
  // Paging follows the order of this list and not that of the ids. From A1 in the middle, next
  // gives A3, the next press wraps to A2 at the front, and previous wraps back to A3.
  PictureTemplates({A2, A1, A3});
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->currentId(), A1);
  w->OnClickNextButton();
  EXPECT_EQ(w->currentId(), A3);
  w->OnClickNextButton();
  EXPECT_EQ(w->currentId(), A2);
  w->OnClickPreviousButton();
  EXPECT_EQ(w->currentId(), A3);
  // Upgrades are offered for the airplane in use, so they disappear while another one is on show.
  EXPECT_FALSE(Shown(w->UpgradeButtonsContainer));  // not the airplane in use
  // A refresh keeps the airplane on show.
  w->Refresh();
  EXPECT_EQ(w->currentId(), A3);
}

TEST_F(Upgrades, AnAirplaneIsLockedUntilItsWeekThenPricedForCoins) {
  PictureTemplates({A1, A3});
  // A3 opens in week 3, so this is the last week in which it is still locked; one more win moves
  // to the week that sells it.
  SetWins(3);  // week 2
  UpgradesWindowCtrl* w = Open();
  w->OnClickNextButton();
  ASSERT_EQ(w->currentId(), A3);
  EXPECT_EQ(Action(w), "locked");
  EXPECT_EQ(w->LockedButtonActionText->text, "UNLOCKS AT RANK 3");
  SetWins(4);  // week 3
  w->Refresh();
  EXPECT_EQ(Action(w), "buy");
  const Data::AirplaneItemData* a3 = items->GetAirplaneItemById(A3);
  EXPECT_EQ(w->CostResourceItem->CountText->text, std::to_string(a3->cost.cost));
}

TEST_F(Upgrades, BuyingPaysCoinsOrOpensTheShop) {
  PictureTemplates({A1, A2});
  SetWins(3);
  const int price = items->GetAirplaneItemById(A2)->cost.cost;
  // One coin short: the press leads to the shop and must leave the coins, the ownership and the
  // request for a rating untouched.
  store->SetCoinCount(price - 1);
  UpgradesWindowCtrl* w = Open();
  w->OnClickNextButton();
  ASSERT_EQ(Action(w), "buy");
  w->OnClickBuyButton();
  EXPECT_TRUE(Opened(ui->ShopWindow));
  EXPECT_EQ(store->GetCoinCount(), price - 1);
  EXPECT_FALSE(UpgradesController::instance->IsAirplanePurchased(A2));
  EXPECT_EQ(Action(w), "buy");
  EXPECT_FALSE(ui->rateAppWindowNeeded);

  store->SetCoinCount(price + 7);
  w->OnClickBuyButton();
  // The 7 coins left over prove that exactly the listed price was taken.
  EXPECT_EQ(store->GetCoinCount(), 7);
  EXPECT_TRUE(UpgradesController::instance->IsAirplanePurchased(A2));
  // A bought airplane is put to use at once, so its button goes straight to battle without a
  // separate choice.
  EXPECT_EQ(store->selectedAirplane(), A2);
  EXPECT_EQ(Action(w), "battle");
  EXPECT_TRUE(ui->rateAppWindowNeeded);

  // Back to the first airplane: owned but not in use, so it can be chosen again.
  w->OnClickPreviousButton();
  // Owning an airplane and using it are separate states: A1 is still owned, but A2 has taken its
  // place.
  EXPECT_EQ(Action(w), "set");
  w->OnClickSetButton();
  EXPECT_EQ(store->selectedAirplane(), A1);
  EXPECT_EQ(Action(w), "battle");
}

TEST_F(Upgrades, TheOfferOpensOnTopAndBuyingFliesTheNewAirplane) {
  SetWins(3);
  store->SetCoinCount(5000);
  // Passing an airplane opens the hangar with the offer for it on top.
  UpgradesWindowCtrl* w = Open(A2);
  auto* offer = dynamic_cast<UnlockWindowCtrl*>(Opened(ui->UnlockWindow));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->transform()->parent(), ui->WindowManager->TopWindowsContainer.get());
  EXPECT_EQ(offer->NameText->text, "Falcon");
  // Drawn once when the offer opens; BUY pays exactly what is shown.
  const int shown = std::atoi(offer->CostResourceItem->CountText->text.c_str());
  // The price contains a random draw, so the test checks bounds instead of a fixed number: with
  // 5000 coins the cap applies, and the result stays below 3100.
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 3100);
  EXPECT_EQ(shown, offer->price());
  offer->OnClickBuyButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->UnlockWindow));
  EXPECT_TRUE(UpgradesController::instance->IsAirplanePurchased(A2));
  EXPECT_EQ(store->selectedAirplane(), A2);
  // The amount paid must equal the text read before the press; a new draw at the moment of buying
  // would break this.
  EXPECT_EQ(5000 - store->GetCoinCount(), shown);
  // The hangar beneath is the same one as before and has moved on to the new airplane, rather than
  // being opened again.
  ASSERT_EQ(UpgradesWindowCtrl::instance.get(), w);
  EXPECT_EQ(w->currentId(), A2);
  EXPECT_EQ(Action(w), "battle");
}

TEST_F(Upgrades, TheOfferBacksOutToTheHangarOnly) {
  Open(A2);
  auto* offer = Opened(ui->UnlockWindow);
  ASSERT_TRUE(offer);
  // Declining closes the offer alone: the hangar stays, the main menu does not open and the
  // airplane is not bought.
  offer->OnClickBackButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->UnlockWindow));
  EXPECT_TRUE(Opened(ui->UpgradesWindow));
  EXPECT_FALSE(Opened(ui->MainMenuWindow));
  EXPECT_FALSE(UpgradesController::instance->IsAirplanePurchased(A2));
}

TEST_F(Upgrades, BattleStartsTheNextMissionOrSendsLateMissionsToTheMap) {
  SetWins(3);
  Open()->OnClickBattleButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->UpgradesWindow));
  auto* loading = dynamic_cast<MissionLoadingWindowCtrl*>(Opened(ui->MissionLoadingWindow));
  ASSERT_TRUE(loading);
  // A window without options counts as mission 0, so the comparison fails instead of dereferencing
  // null. Three wins lead to mission 4.
  EXPECT_EQ(loading->GetOptions() ? dynamic_cast<MissionLoadingWindowOptions*>(loading->GetOptions().get())->mission : 0,
            4);
  // Closed so that the second half can tell whether its own press opened a loading window.
  loading->Close();
  Frames(1);

  // After this many wins the battle button no longer starts a mission by itself but leaves the
  // choice to the map.
  SetWins(21);
  Open()->OnClickBattleButton();
  Frames(1);
  EXPECT_FALSE(Opened(ui->MissionLoadingWindow));
  EXPECT_TRUE(Opened(ui->MissionsWindow));
}

}  // namespace

namespace {

TEST_F(Upgrades, TheSelectedTypesNextLevelIsPricedAndBoughtForTheAirplaneInUse) {
  const auto fuel = Data::UpgradableTypeIDs::AMOUNT_OF_FUEL;
  const Data::UpgradableItemData* fuel2 = UpgradesController::instance->GetUpgradableItemData(A1, fuel, 2).front();
  // Starts one coin short. The price is still shown, but the item carries no notice and the press
  // below must leave the level at 1.
  store->SetCoinCount(fuel2->cost.cost - 1);
  UpgradesWindowCtrl* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->UpgradeCostResourceItem->CountText->text, std::to_string(fuel2->cost.cost));
  auto itemOf = [w](Data::UpgradableTypeIDs type) -> UpgradesWindowUpgradeItemCtrl* {
    for (auto& item : w->UpgradesWindowUpgradeItems)
      if (item->type == type) return item.get();
    return nullptr;
  };
  UpgradesWindowUpgradeItemCtrl* fuelItem = itemOf(fuel);
  ASSERT_TRUE(fuelItem && itemOf(Data::UpgradableTypeIDs::ARMOR));
  EXPECT_FALSE(Shown(fuelItem->UpgradeNotification));  // one coin short

  w->OnClickUpgradeActionButton();
  EXPECT_EQ(UpgradesController::instance->GetUpgradeLevel(A1, fuel), 1);
  // Exactly the price is enough, which leaves 0 coins after the purchase.
  store->SetCoinCount(fuel2->cost.cost);
  // The coins were set directly, so the notice appears after a refresh.
  w->Refresh();
  EXPECT_TRUE(Shown(fuelItem->UpgradeNotification));
  w->OnClickUpgradeActionButton();
  EXPECT_EQ(UpgradesController::instance->GetUpgradeLevel(A1, fuel), 2);
  EXPECT_TRUE(UpgradesController::instance->IsUpgradeUnlocked(A1, fuel2->itemId));
  EXPECT_EQ(store->GetCoinCount(), 0);
  // The purchase itself redraws the item, as no refresh comes in between.
  EXPECT_EQ(fuelItem->LevelText->text, "Lv. 2");

  // Armour shows the armour step price rather than its record's cost.
  w->OnClickUpgradeItem(Data::UpgradableTypeIDs::ARMOR);
  EXPECT_EQ(w->UpgradeCostResourceItem->CountText->text, "5");
  EXPECT_TRUE(Shown(itemOf(Data::UpgradableTypeIDs::ARMOR)->Selection));
  EXPECT_FALSE(Shown(fuelItem->Selection));
}

}  // namespace
