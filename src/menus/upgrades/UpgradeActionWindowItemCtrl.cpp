/*
 * Drives two clickable parts of the upgrade list window: an entry for one level, and the button of
 * one armour part. A level entry only selects: it passes itself to the window above it in the
 * hierarchy, which then asks for its record through GetData. An armour button buys: it reads the
 * part's stored level, prices the next step, pays through the scene controller, then redraws
 * itself and has the window refresh its bars. Both find their window by climbing the transforms,
 * so neither holds a reference to it.
 */
#include "menus/upgrades/UpgradeActionWindowItemCtrl.h"

#include "data/Items.h"
#include "engine/core/Log.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradeActionCommon.h"
#include "menus/upgrades/UpgradeActionWindowCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

using namespace upgrade_actions;

engine::Ref<UpgradeActionWindowItemCtrl> UpgradeActionWindowItemCtrl::current;

UpgradeActionWindowCtrl* ContainingListWindow(engine::Component* c) {
  for (engine::Transform* t = c ? c->transform() : nullptr; t; t = t->parent())
    if (auto* w = t->gameObject()->GetComponent<UpgradeActionWindowCtrl>()) return w;
  return nullptr;
}

int WeekPricingAirplane(int week) {
  using A = Data::AirplaneIDs;
  constexpr A byWeek[] = {A::AIRPLANE_1, A::AIRPLANE_2, A::AIRPLANE_3, A::AIRPLANE_4,
                          A::AIRPLANE_5, A::AIRPLANE_6, A::AIRPLANE_7};
  // Week 3 reads byWeek[2], AIRPLANE_3; week 0, which GetData uses without a local store, falls
  // through to AIRPLANE_8.
  if (week >= 1 && week <= 7) return static_cast<int>(byWeek[week - 1]);
  return static_cast<int>(A::AIRPLANE_8);
}

// ---------------------------------------------------------------- list item

void UpgradeActionWindowItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  _options = std::dynamic_pointer_cast<UpgradeActionWindowItemOptions>(data);
  // Cleared before the lookup, so an item whose new options fail to resolve keeps no record from
  // earlier ones and GetData returns nothing.
  _data = nullptr;
  if (!_options) return;
  _data = Items::instance ? Items::instance->GetUpgradableItemById(_options->id) : nullptr;
  if (!_data) return;
  const auto type = static_cast<Data::UpgradableTypeIDs>(_options->upgradableType);
  if (LevelText) LevelText->text = "Lv. " + std::to_string(_options->level);
  if (IconImage) {
    const Data::UpgradableTypeData* record = TypeRecord(type);
    const std::string* thumb = record ? record->GetThumb(_options->level) : nullptr;
    const std::string name = thumb ? *thumb : std::string();
    engine::Log::Debug(name);
    IconImage->sprite = NamedSprite(name);
  }
  _ShowIndicator();
}

void UpgradeActionWindowItemCtrl::_ShowIndicator() {
  if (!SelectionIndicator || !_options) return;
  const auto type = static_cast<Data::UpgradableTypeIDs>(_options->upgradableType);
  SelectionIndicator->SetActive(_options->level == CurrentLevel(_options->airplane, type));
}

void UpgradeActionWindowItemCtrl::OnClickThis() { SetSelected(true); }

void UpgradeActionWindowItemCtrl::SetSelected(bool isTrue) {
  UpgradeActionWindowCtrl* window = ContainingListWindow(this);
  if (window && isTrue) {
    // The call with false skips this branch and just redraws the other item's indicator, so the
    // recursion is one level deep.
    if (UpgradeActionWindowItemCtrl* before = current.get(); before && before != this) before->SetSelected(false);
    current = engine::Ref<UpgradeActionWindowItemCtrl>(this);
    window->OnSelectUpgradeActionWindowItem(this);
  }
  // The indicator marks the installed level, not the one inspected.
  _ShowIndicator();
}

std::optional<Data::UpgradableItemData> UpgradeActionWindowItemCtrl::GetData() const {
  if (!_data) return std::nullopt;
  // The change is made on a copy, which leaves the catalogue record as it is; only the cost is
  // replaced. Without a matching record at that level the original cost stays.
  Data::UpgradableItemData copy = *_data;
  if (copy.linkedAirplane != static_cast<int>(Data::AirplaneIDs::AIRPLANE_8)) return copy;
  const int week = LocalStore::instance ? LocalStore::instance->GetCurrentWeek() : 0;
  const int priced = WeekPricingAirplane(week);
  if (priced == copy.linkedAirplane) return copy;
  if (const Data::UpgradableItemData* same =
          LevelRecord(priced, static_cast<Data::UpgradableTypeIDs>(copy.upgradableType), copy.level))
    copy.cost = same->cost;
  return copy;
}

// ---------------------------------------------------------------- armour part

void ArmorUpgradeButtonCtrl::Start() {
  Init(std::make_shared<ArmorUpgradeButtonOptions>());
  Redraw();
}

// Relies on _currentLevel, which Redraw sets, so a click is priced from the level last drawn.
int ArmorUpgradeButtonCtrl::_StepPrice() const { return GetArmorStepPrice(AirplaneInUse(), _currentLevel); }

void ArmorUpgradeButtonCtrl::Redraw() {
  _currentLevel = CurrentLevel(AirplaneInUse(), Data::UpgradableTypeIDs::ARMOR, static_cast<int>(itemId));
  const int price = _StepPrice();
  // Stays true when there is no cost display, and the lock is then hidden.
  bool payable = true;
  if (CostResourceItem) {
    // A negative price means there is no step to sell: the check mark takes the place of the cost.
    CostResourceItem->gameObject()->SetActive(price >= 0);
    if (CheckMark) CheckMark->SetActive(price < 0);
    if (price >= 0) {
      const int coin = static_cast<int>(Data::ResourceItemIDs::COIN);
      payable = SceneController::instance && SceneController::instance->IsCostAvailable(coin, price);
      ShowCost(CostResourceItem.get(), coin, price, payable);
    }
  }
  if (LockIcon) LockIcon->SetActive(price >= 0 && !payable);
  // Level 2 fills 2 / 8 = 0.25 of the image.
  if (Filler) Filler->fillAmount = static_cast<float>(_currentLevel) / 8.0f;
  if (UpgradeActionWindowCtrl* window = ContainingListWindow(this)) window->OnUpdateArmorUpgrade();
}

void ArmorUpgradeButtonCtrl::OnClickThis() {
  const int price = _StepPrice();
  SceneController* sc = SceneController::instance.get();
  if (price <= 0 || !sc || !UpgradesController::instance) return;
  // The step raises this one part by a level. The part is named by the last argument, with -1
  // where the other upgrade windows pass a record's item id.
  const CoinChange goods = UpgradesController::UpgradeGoods(AirplaneInUse(), Data::UpgradableTypeIDs::ARMOR,
                                                            _currentLevel + 1, -1, static_cast<int>(itemId));
  if (!sc->UseCost(static_cast<int>(Data::ResourceItemIDs::COIN), price, goods)) return;
  // Reads the level back from the store, so the next click is priced from the new level.
  Redraw();
  // The hangar underneath shows the armour this part adds when the list closes.
  RefreshOpenHangar();
}

}  // namespace Quorvel
