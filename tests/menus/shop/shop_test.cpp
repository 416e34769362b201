// Offers granted by kind, the deal pop-up, the shop lists and the map purchase.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/core/Transform.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MenusTestAccess.h"
#include "menus/MissionsWindowCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "progression/UpgradesController.h"
#include "ui/DataListComponentCtrl.h"

using namespace Quorvel;

namespace {

// Buys offers through the service, the cards and the windows, and reads the outcome from the
// store's coins, boosters and achievements. A real-money offer is granted within the call, while
// one for an advertisement waits until the fixture ends the advertisement. After a purchase or a
// close the tests run a frame before they look whether a window is still open. Offers are told
// apart by numeric ids, which the tests read from a card's data through its test access class.
class Shop : public shoptest::ShopTest {};

TEST_F(Shop, EachPriceKindGrantsWhatItShould) {
  const struct {
    const char* what;
    int offer;
    bool watchAd, earned;
    // An achievement of -1 means that the row checks none; it does not claim that none was
    // recorded.
    int coins, rocket, missile, achievement;
  } cases[] = {
      {"coin pack, real money", 114, false, false, 2500, 0, 0, -1},
      {"booster pair, advertisement earned", 164, true, true, 0, 1, 1, -1},
      {"booster pair, advertisement closed early", 164, true, false, 0, 0, 0, -1},
      {"no advertisements", 172, false, false, 0, 0, 0, 156},
      {"best offer: coins, boosters and unlimited ammunition", 151, false, false, 25000, 5, 5, 155},
  };
  AdReady(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, so each compares differences: the last row expects 25000 coins
    // more than it found, not a total of 25000.
    const int coins = store->GetCoinCount(), rocket = Boosters(shoptest::kRocket),
              missile = Boosters(shoptest::kMissile);
    ShopService::ChooseOffer(c.offer);
    // EndAd returns false when no advertisement is on screen, so a row with watchAd false also
    // proves that none was started. In the advertisement rows it closes the one shown, which has
    // to happen before the boosters are counted.
    EXPECT_EQ(EndAd(c.earned), c.watchAd);
    EXPECT_EQ(store->GetCoinCount() - coins, c.coins);
    EXPECT_EQ(Boosters(shoptest::kRocket) - rocket, c.rocket);
    EXPECT_EQ(Boosters(shoptest::kMissile) - missile, c.missile);
    if (c.achievement >= 0) {
      EXPECT_TRUE(store->GetAchievement(c.achievement));
    }
  }
  // Unknown offers and the empty id do nothing.
  const int coins = store->GetCoinCount();
  ShopService::ChooseOffer(9999);
  ShopService::GrantOffer(-1);
  EXPECT_EQ(store->GetCoinCount(), coins);
}

TEST_F(Shop, TheDealPopUpShowsItsOfferAndClosesOnlyWhenAnOfferIsBought) {
  for (int dealId : {150, 151}) {
    SCOPED_TRACE(dealId);
    auto o = std::make_shared<DealPopupWindowOptions>();
    o->dealId = dealId;
    // The options carry the deal's id, so they are filled in before the window is shown.
    ui->WindowManager->ShowWindow(ui->DealPopupWindow.get(), o);
    Frames(1);
    auto* deal = Open<DealPopupWindowCtrl>();
    ASSERT_TRUE(deal);
    ASSERT_GE(deal->Container->childCount(), 1);
    engine::Transform* first = deal->Container->GetChild(0);
    auto* view = first->gameObject()->GetComponent<ShopItemCtrl>();
    ASSERT_TRUE(view && ShopItemCtrlTestAccess::shopItemData(*view));
    EXPECT_EQ(ShopItemCtrlTestAccess::shopItemData(*view)->itemId, dealId);
    EXPECT_FLOAT_EQ(first->localScale().x, 1.2f);
    EXPECT_TRUE(Shown(deal->TestStoreLabel));

    ShopService::GrantOffer(162);  // a booster for an advertisement: the deal stays
    Frames(1);
    // Comparing with the earlier pointer shows that the same window is still open.
    EXPECT_EQ(Open<DealPopupWindowCtrl>(), deal);
    view->OnClickThis();
    Frames(1);
    EXPECT_FALSE(Open<DealPopupWindowCtrl>());
  }
}

TEST_F(Shop, TheShopListsItsOffersWithTheirPricesAndTheTestStoreMark) {
  ui->ShowShopWindow();
  Frames(1);
  auto* shop = Open<ShopWindowCtrl>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(Shown(shop->TestStoreLabel));
  const struct {
    int list, offers;
  } lists[] = {{118, 5}, {157, 3}, {158, 6}, {166, 3}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list);
    // An entry of another type gives null here, as does a null entry, and the assertion below
    // stops the test before it is used.
    auto* set = dynamic_cast<ShopSetItemCtrl*>(shop->DataList->GetItem(l.list));
    ASSERT_TRUE(set);
    ASSERT_TRUE(set->DataList->items);
    EXPECT_EQ(static_cast<int>(set->DataList->items->size()), l.offers);
  }
  // The loop above has already asserted lists 118 and 166, so both casts succeed here.
  auto* coins = dynamic_cast<ShopSetItemCtrl*>(shop->DataList->GetItem(118));
  auto* boosters = dynamic_cast<ShopSetItemCtrl*>(shop->DataList->GetItem(166));
  auto* pack = dynamic_cast<ShopItemCtrl*>(coins->DataList->GetItem(114));
  auto* pair = dynamic_cast<ShopItemCtrl*>(boosters->DataList->GetItem(164));
  ASSERT_TRUE(pack && pair);
  // Real money: the store's price and no resource icon; an advertisement: its icon and panel.
  EXPECT_TRUE(Shown(pack->CostPanel));
  EXPECT_FALSE(Shown(pack->AdsPanel));
  EXPECT_FALSE(Shown(pack->ResourceIcon));
  EXPECT_EQ(pack->CurrencyCodeText->text, "TEST");
  EXPECT_EQ(pack->CostText->text, "0.99");
  EXPECT_EQ(pack->DescriptionText->text, "2 500 coins");
  EXPECT_FALSE(Shown(pair->CostPanel));
  EXPECT_TRUE(Shown(pair->AdsPanel));
  EXPECT_TRUE(Shown(pair->ResourceIcon));
  EXPECT_FALSE(Shown(pair->CurrencyCodeText));
  // The offers named after their templates come from them.
  auto* deals = dynamic_cast<ShopSetItemCtrl*>(shop->DataList->GetItem(158));
  // A backward search from position 0 can match only at the start, so this is a prefix test: 0 on
  // a match, npos otherwise, with whatever ending the name has.
  EXPECT_EQ(deals->DataList->GetItem(150)->gameObject()->name().rfind("ShopItemDeal", 0), 0u);

  const int before = store->GetCoinCount();
  pack->OnClickThis();
  EXPECT_EQ(store->GetCoinCount(), before + 2500);
  shop->Close();
  Frames(1);
  EXPECT_FALSE(Open<ShopWindowCtrl>());
}

// NO ADS shows the offer with its price first: closing that buys nothing, the offer's own press buys
// it, and the menu's button is gone.
TEST_F(Shop, TheMainMenusNoAdsButtonShowsTheOfferWhichBuysItAndThenTheButtonIsGone) {
  ui->ShowMainMenuWindow();
  Frames(1);
  auto* menu = Open<MainMenuWindowCtrl>();
  ASSERT_TRUE(menu && Shown(menu->NoAdsButton));
  // Presses the menu's own button, so its wiring is tested too, and returns null when no offer
  // opens.
  auto pressNoAds = [&] {
    menu->NoAdsButton->GetComponent<engine::ui::Button>()->Press();
    Frames(1);
    return Open<DealPopupWindowCtrl>();
  };
  DealPopupWindowCtrl* offer = pressNoAds();
  ASSERT_TRUE(offer);
  EXPECT_FALSE(store->GetAchievement(156));
  ASSERT_TRUE(offer->TitleText);
  EXPECT_EQ(offer->TitleText->text, "NO ADVERTISEMENTS");
  offer->OnClickCloseButton();
  Frames(1);
  EXPECT_FALSE(Open<DealPopupWindowCtrl>());
  EXPECT_FALSE(store->GetAchievement(156));
  EXPECT_TRUE(Shown(menu->NoAdsButton));

  // The first window was closed, so the offer is fetched anew instead of using the old pointer.
  offer = pressNoAds();
  ASSERT_TRUE(offer && offer->Container && offer->Container->childCount() > 0);
  auto* card = offer->Container->GetChild(0)->gameObject()->GetComponent<ShopItemCtrl>();
  ASSERT_TRUE(card);
  card->OnClickThis();
  Frames(1);
  EXPECT_TRUE(store->GetAchievement(156));
  EXPECT_FALSE(Open<DealPopupWindowCtrl>());
  EXPECT_FALSE(Shown(menu->NoAdsButton));
}

TEST_F(Shop, TheHangarsAirplaneOfferRecordsTheAirplaneAsPurchased) {
  ui->ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, -1);
  Frames(1);
  auto* hangar = Open<UpgradesWindowCtrl>();
  ASSERT_TRUE(hangar);
  ShopItemCtrl* offer = nullptr;
  // Turns the hangar's pages until offer 146 is on the button. Twelve rounds bound the search, so
  // an offer that never comes up ends in the failed assertion below and not in an endless loop.
  for (int i = 0; i < 12 && !offer; ++i) {
    auto* view = hangar->PurchaseButton->GetComponent<ShopItemCtrl>();
    // Read again in each round, because the button's offer depends on the page shown; without a
    // card or its data the search just moves on.
    const Data::ShopItemData* data = view ? ShopItemCtrlTestAccess::shopItemData(*view) : nullptr;
    if (data && data->itemId == 146) offer = view;
    else hangar->OnClickNextButton();
  }
  ASSERT_TRUE(offer) << "the Desert Falcon's offer";
  offer->OnClickThis();
  Frames(1);
  // One purchase is checked in two places: achievement 149 in the store, and the upgrades
  // controller's answer for airplane 173.
  EXPECT_TRUE(store->GetAchievement(149));
  ASSERT_TRUE(UpgradesController::instance);
  EXPECT_TRUE(UpgradesController::instance->IsAirplanePurchased(173));
  // Redrawn: the offer's button gives way now that the airplane is owned.
  EXPECT_FALSE(Shown(hangar->PurchaseButton));
}

TEST_F(Shop, BuyingTheMapClosesItsWindowAndOpensTheMissions) {
  ui->ShowPurchaseMapWindow();
  Frames(1);
  auto* map = Open<PurchaseMapWindowCtrl>();
  ASSERT_TRUE(map);
  ASSERT_TRUE(ShopItemCtrlTestAccess::shopItemData(*map->ShopItem));
  EXPECT_EQ(ShopItemCtrlTestAccess::shopItemData(*map->ShopItem)->itemId, 171);
  // The press goes through the window's own card; closing the window and opening the missions must
  // follow from it with no further call from the test.
  map->ShopItem->OnClickThis();
  Frames(1);
  EXPECT_TRUE(store->GetAchievement(170));
  EXPECT_FALSE(Open<PurchaseMapWindowCtrl>());
  EXPECT_TRUE(Open<MissionsWindowCtrl>());
}

}  // namespace
