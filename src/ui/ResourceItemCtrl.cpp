/*
 * Shows a resource as an icon with a count, and keeps the coin panel in step with the stored
 * count. At start and on each coin change event, the panel reads the store afresh and passes new
 * options to its item, which sets sprite, number and colour. Panels for other resources neither
 * draw nor answer clicks.
 */
#include "ui/ResourceItemCtrl.h"

#include "data/Items.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/Config.h"
#include "foundation/CoinLedger.h"
#include "foundation/LocalStore.h"
#include "ui/UIController.h"

namespace Quorvel {

void ResourceItemCtrl::Init(const ResourceItemOptions& options) {
  data = options;
  const Data::ResourceItemData* record = Items::instance ? Items::instance->GetResourceItemById(data.itemId) : nullptr;
  const std::string thumb = record ? record->thumb : std::string();
  if (Icon) Icon->sprite = UIController::instance ? UIController::instance->GetSpriteByName(thumb) : nullptr;
  if (CountText) {
    CountText->set_text(std::to_string(data.count));
    // Red overrides the caller's textColor when the resource is not available.
    CountText->color = data.isAvailable ? data.textColor : engine::Color{1, 0, 0, 1};
  }
}

void ResourcePanelCtrl::Awake() {
  if (auto* button = GetComponent<engine::ui::Button>()) {
    engine::Ref<ResourcePanelCtrl> self(this);
    // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
    // nothing.
    button->onClick.Add([self] {
      if (self) self->OnClickThis();
    });
  }
}

void ResourcePanelCtrl::Start() {
  if (resourceItemId != Data::ResourceItemIDs::COIN) return;
  Draw();
  if (UIController::instance) {
    // Lasts as long as the controller; a panel that is gone is skipped.
    engine::Ref<ResourcePanelCtrl> self(this);
    UIController::instance->OnChangeCoinCountEvent.Add([self] {
      if (self) self->Draw();
    });
  }
}

void ResourcePanelCtrl::Draw() {
  if (resourceItemId != Data::ResourceItemIDs::COIN || !ResourceItem) return;
  ResourceItemOptions options;
  options.itemId = static_cast<int>(Data::ResourceItemIDs::COIN);
  // The event carries no count here, so the store is the only source; without a store the panel
  // shows 0. isAvailable keeps its default, so coins are drawn in white.
  options.count = LocalStore::instance ? LocalStore::instance->GetCoinCount() : 0;
  ResourceItem->Init(options);
}

void ResourcePanelCtrl::OnClickThis() {
  if (resourceItemId != Data::ResourceItemIDs::COIN) return;
  if (__Config::env == Data::ENVIRONMENT::PRODUCTION) {
    if (UIController::instance) UIController::instance->ShowShopWindow();
  } else if (LocalStore::instance) {
    CoinLedger::Commit(*LocalStore::instance, {1000});
  }
}

}  // namespace Quorvel
