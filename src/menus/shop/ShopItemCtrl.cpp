/*
 * Fills in the views of the shop. ShopSetItemCtrl turns a market list into one entry per offer id,
 * choosing a template for each, and passes them to its DataList. ShopItemCtrl::Init looks up the
 * record behind such an id, shows the parts that suit its kind of cost, and keeps the record so
 * that a click can pass the offer to ShopService.
 */
#include "menus/shop/ShopItemCtrl.h"

#include <cstdio>
#include <string>

#include "data/Items.h"
#include "menus/shop/ShopService.h"
#include "ui/UIController.h"

namespace Quorvel {

namespace {
std::shared_ptr<const engine::Sprite> SpriteNamed(const std::string& name) {
  return UIController::instance ? UIController::instance->GetSpriteByName(name) : nullptr;
}
void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
// Real-money amounts are configured in cents; the desktop store has no currency of its own.
std::string StorePrice(int cents) {
  char buf[32];
  // The padding keeps the zero of small amounts: 1205 gives 12 and 5, printed as "12.05".
  std::snprintf(buf, sizeof buf, "%d.%02d", cents / 100, cents % 100);
  return buf;
}
}  // namespace

void ShopItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  // Reassigned on each Init, so a view used again for an unknown id drops its former offer and
  // ignores clicks.
  _shopItemData = data && Items::instance ? Items::instance->GetShopItemById(data->id) : nullptr;
  if (!_shopItemData) return;
  const Data::ShopItemData& offer = *_shopItemData;
  if (DescriptionText) DescriptionText->set_text(offer.description);
  const bool realMoney = offer.cost.costType == static_cast<int>(Data::ResourceItemIDs::REAL_MONEY);
  const bool watchAd = offer.cost.costType == static_cast<int>(Data::ResourceItemIDs::WATCH_AD);
  SetShown(CostPanel, realMoney);
  SetShown(AdsPanel, watchAd);
  // The icon and the currency code exclude each other; an ad offer counts as not real money and
  // keeps the icon.
  if (ResourceIcon) ResourceIcon->gameObject()->SetActive(!realMoney);
  if (CurrencyCodeText) CurrencyCodeText->gameObject()->SetActive(realMoney);
  if (realMoney) {
    if (CurrencyCodeText && CostText && ShopService::IsTestStore()) {
      CurrencyCodeText->set_text("TEST");
      CostText->set_text(StorePrice(offer.cost.cost));
    }
  } else {
    const Data::ResourceItemData* resource =
        Items::instance ? Items::instance->GetResourceItemById(offer.cost.costType) : nullptr;
    // A cost type without a record clears the picture, so that none is left from an earlier offer.
    if (ResourceIcon) ResourceIcon->sprite = resource ? SpriteNamed(resource->thumb) : nullptr;
    if (CostText) CostText->set_text(std::to_string(offer.cost.cost));
  }
  if (Thumb) Thumb->sprite = SpriteNamed(offer.thumb);
}

void ShopItemCtrl::OnClickThis() {
  if (_shopItemData) ShopService::ChooseOffer(_shopItemData->itemId);
}

void ShopSetItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  _listId = data ? data->id : -1;
  const Data::MarketItemData* market = Items::instance ? Items::instance->GetMarketItem(_listId) : nullptr;
  // Clears the title when the list is unknown, before the early return.
  if (TitleText) TitleText->set_text(market ? market->name : std::string());
  if (!market || !DataList) return;
  auto options = std::make_shared<DataListComponentOptions>();
  // The list's general template; an offer that names one of its own gets that below.
  options->template_ = engine::Ref<UIBehaviour>(ShopItem.get());
  for (int offerId : market->GetItems()) {
    auto item = std::make_shared<UIBehaviourOptions>();
    item->id = offerId;
    const Data::ShopItemData* offer = Items::instance->GetShopItemById(offerId);
    // The first template with the right name wins. An offer without a match is still listed, with
    // no template of its own.
    if (offer && offer->templateName)
      for (const auto& t : templates)
        if (t && t->gameObject()->name() == *offer->templateName) {
          item->template_ = engine::Ref<UIBehaviour>(t.get());
          break;
        }
    options->list.push_back(std::move(item));
  }
  // Called last, when the list is complete.
  DataList->Init(options);
}

}  // namespace Quorvel
