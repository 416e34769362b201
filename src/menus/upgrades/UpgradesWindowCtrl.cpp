/*
 * Drives the hangar window and the prices shown in it. Init resets the per-opening state and hands
 * an airplane id to _PlacePlane, which swaps the picture, chooses the action button and ends in
 * _RefreshStats for the bars and the upgrade panel. Paging and setting go through _PlacePlane
 * again, while choosing or buying an upgrade only repeats _RefreshStats. Two airplanes are in
 * play: the one on show (_currentId, _current) and the one in use, read from LocalStore each time.
 * Upgrade levels and purchases concern the one in use, even while another is on show.
 */
#include "menus/upgrades/UpgradesWindowCtrl.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "data/Items.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/serial/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "menus/shop/ShopItemCtrl.h"
#include "mission/SceneController.h"
#include "progression/AbilityController.h"
#include "progression/UpgradesController.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<UpgradesWindowCtrl> UpgradesWindowCtrl::instance;
engine::Ref<AirplaneUICtrl> UpgradesWindowCtrl::_current;

namespace {

// Indexed by the current armour level, so the table's length also sets the limit: levels 0 to 7
// have a price. The zero at level 0 stays zero however often it is tripled.
constexpr int kArmorStepBase[] = {0, 5, 10, 20, 28, 40, 75, 140};

// These readers fall back to 0 or false when there is no store, so the window can still be drawn;
// the airplane in use is then id 0.
int StoredWins() { return LocalStore::instance ? LocalStore::instance->GetWins() : 0; }
int AirplaneInUse() { return LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0; }
int CurrentWeek() { return LocalStore::instance ? LocalStore::instance->GetCurrentWeek() : 0; }
bool StoredFlag(std::string_view key) { return LocalStore::instance && LocalStore::instance->GetDataBool(key, false); }

const Data::AirplaneItemData* AirplaneRecord(int id) {
  return Items::instance ? Items::instance->GetAirplaneItemById(id) : nullptr;
}

std::string AirplaneName(int id) {
  const Data::AirplaneItemData* a = AirplaneRecord(id);
  return a && a->name ? *a->name : std::string();
}

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void ShowCost(const engine::Ref<ResourceItemCtrl>& item, int costType, int amount) {
  if (!item) return;
  ResourceItemOptions data;
  data.itemId = costType;
  data.count = amount;
  item->Init(data);
}

// The next-level record of a type for an airplane (nullptr at the top level).
const Data::UpgradableItemData* NextLevelRecord(int airplane, Data::UpgradableTypeIDs type, int level) {
  if (!UpgradesController::instance) return nullptr;
  auto records = UpgradesController::instance->GetUpgradableItemData(airplane, type, level + 1);
  return records.empty() ? nullptr : records.front();
}

// Without an upgrades controller every type counts as level 1, not 0.
int CurrentLevel(int airplane, Data::UpgradableTypeIDs type) {
  return UpgradesController::instance ? UpgradesController::instance->GetUpgradeLevel(airplane, type) : 1;
}

// "AIRPLANE_2S" -> "2s", the suffix of the airplane's sprite sheet.
std::string SpriteSuffix(int airplaneId) {
  // The search from position 0 accepts the prefix only at the very start. Any other name gives an
  // empty suffix, which CreateSpritePicture takes as having no sprite to load.
  std::string name(Data::ToString(static_cast<Data::AirplaneIDs>(airplaneId)));
  const std::string prefix = "AIRPLANE_";
  if (name.rfind(prefix, 0) != 0) return {};
  std::string suffix = name.substr(prefix.size());
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF, and plain char may be signed.
  for (char& ch : suffix) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return suffix;
}

AirplaneUICtrl* CreateSpritePicture(int airplaneId, engine::Transform* parent) {
  const std::string suffix = SpriteSuffix(airplaneId);
  if (suffix.empty()) return nullptr;
  std::string error;
  const std::string path = "sprites/airplane_" + suffix + ".json#airplane_" + suffix;
  auto spr = engine::Assets::Load<engine::Sprite>(path, error);
  // A failed load is logged but does not stop the work: the object is still made, with no sprite,
  // so paging still has a picture component to read the id from.
  if (!spr) engine::Log::Error(path + ": " + error);
  auto* g = engine::GameObject::Create("Airplane_" + suffix, parent);
  auto* rt = g->AddComponent<engine::ui::RectTransform>();
  // Anchors on opposite corners with no extra size stretch the picture over its parent;
  // preserveAspect then keeps the sprite's proportions inside that area.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->set_sizeDelta({0, 0});
  auto* img = g->AddComponent<engine::ui::Image>();
  img->sprite = spr;
  img->preserveAspect = true;
  img->raycastTarget = false;
  auto* pic = g->AddComponent<AirplaneUICtrl>();
  // The window reads the airplane's id back from the picture when it pages, sets or buys, so a
  // picture made here must carry it too.
  pic->itemId = static_cast<Data::AirplaneIDs>(airplaneId);
  return pic;
}

}  // namespace

int GetArmorStepPrice(int airplaneId, int level) {
  if (level < 0 || level >= static_cast<int>(std::size(kArmorStepBase))) return -1;
  long long price = kArmorStepBase[level];
  SceneController* sc = SceneController::instance.get();
  const int index = sc ? sc->GetAirplaneIndex(airplaneId) : -1;
  // The bare base price applies to the airplane at index 0, to one that is not in the list, and
  // when there is no scene controller.
  if (index <= 0) return static_cast<int>(price);
  const int times = airplaneId == static_cast<int>(Data::AirplaneIDs::AIRPLANE_8) ? CurrentWeek() : index;
  // At index 2, level 3 costs 20 * 3 * 3 = 180; for AIRPLANE_8 in week 3, level 1 costs 5 * 27 =
  // 135. The loop stops once the price passes INT_MAX, so the 64-bit product never exceeds three
  // times that and cannot overflow before the clamp below.
  for (int k = 0; k < times && price <= INT_MAX; ++k) price *= 3;
  return static_cast<int>(std::min<long long>(price, INT_MAX));
}

int ComputeUnlockPrice(int coins, int fuelLevel2Cost, int draw) {
  // Negative balances count as 0, and 1 to 100 coins are left as they are. With a draw of 20, 500
  // coins become 480, and 3500 are capped first and become 3080.
  int c = coins;
  if (c < 0)
    c = 0;
  else if (c > 3100)
    c = 3100 - draw;
  else if (c > 100)
    c -= draw;
  // The fuel cost is held back only when something remains after it: 480 with a fuel cost of 100
  // asks 380, but 80 with the same cost asks the full 80.
  return c > fuelLevel2Cost ? c - fuelLevel2Cost : c;
}

std::vector<int> AirplanePagingOrder() {
  std::vector<int> ids;
  if (UIController::instance)
    for (const auto& t : UIController::instance->AirplaneUITemplates) {
      auto* pic = t ? t->GetComponent<AirplaneUICtrl>() : nullptr;
      const int id = pic ? static_cast<int>(pic->itemId) : -1;
      // Several templates may share an airplane, so only the first sets its place. A repeated id
      // would make _Step stick, since it always finds the first match.
      if (pic && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  if (ids.empty())
    for (Data::AirplaneIDs a : Data::EnumInfo<Data::AirplaneIDs>::values) ids.push_back(static_cast<int>(a));
  return ids;
}

AirplaneUICtrl* CreateAirplanePicture(int airplaneId, engine::Transform* parent, bool init) {
  AirplaneUICtrl* made = nullptr;
  if (UIController::instance)
    for (const auto& t : UIController::instance->AirplaneUITemplates) {
      auto* pic = t ? t->GetComponent<AirplaneUICtrl>() : nullptr;
      // There is no break after a match: each template of this airplane is copied under the
      // parent, and the last copy is the one returned.
      if (!pic || static_cast<int>(pic->itemId) != airplaneId) continue;
      engine::GameObject* copy = Utils::CreateInstance(*t.get(), parent ? parent->gameObject() : nullptr, true);
      auto* copyPic = copy ? copy->GetComponent<AirplaneUICtrl>() : nullptr;
      if (!copyPic) continue;
      if (init) copyPic->Init();
      made = copyPic;
    }
  // The sprite stands in for an airplane that has no picture template.
  if (!made) made = CreateSpritePicture(airplaneId, parent);
  return made;
}

// ---------------------------------------------------------------- upgrade items

void UpgradesWindowUpgradeItemCtrl::Init(std::shared_ptr<UIBehaviourOptions> data) {
  if (!data) return;
  _airplaneId = data->id;
  const int level = CurrentLevel(_airplaneId, type);
  if (LevelText) LevelText->text = "Lv. " + std::to_string(level);
  bool available = false;
  SceneController* sc = SceneController::instance.get();
  if (const Data::UpgradableItemData* next = NextLevelRecord(_airplaneId, type, level); next && sc) {
    // Armour is priced by the scene controller, the other types by their record; the currency
    // comes from the record in both cases. At the top level there is no next record and the dot
    // stays off.
    const int price = type == Data::UpgradableTypeIDs::ARMOR ? sc->GetArmorUpdateCost(_airplaneId, level + 1)
                                                             : next->cost.cost;
    available = sc->IsCostAvailable(next->cost.costType, price);
  }
  SetShown(UpgradeNotification, available);
}

void UpgradesWindowUpgradeItemCtrl::OnClickThis() {
  if (UIController::instance) UIController::instance->ShowUpgradeActionWindowNew(_airplaneId, type);
}

void UpgradesWindowUpgradeItemCtrl::SetSelected(bool isTrue) { SetShown(Selection, isTrue); }

void UpgradeWindowUpgradeButtonCtrl::OnClickThis() {
  // The search starts at the button's own object and climbs to the nearest window, so the button
  // needs no reference to it. Outside such a window the press does nothing.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (auto* w = t->gameObject()->GetComponent<UpgradesWindowCtrl>()) {
      w->OnClickUpgradeButton(upgradeType);
      return;
    }
}

// ---------------------------------------------------------------- the window

void UpgradesWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<UpgradesWindowCtrl>(this);
  _options = std::move(options);
  _Initialize();
  // With the cache emptied, _PlacePlane builds a new picture even for the airplane already on
  // show. _current is left alone here because it still tells which airplane to reopen on.
  _airplaneUIDictionary.clear();
  _selectedUpgradableType = -1;
  _PlacePlane(_current ? static_cast<int>(_current->itemId) : AirplaneInUse());

  for (auto* b : {&ShopButton, &ShareButton, &RateButton, &MoreGamesButton, &FreeCoinsTooltipPanel}) SetShown(*b, false);
  // The extra buttons were all hidden just above, so a player with fewer than two wins sees none
  // of them.
  if (StoredWins() < 2) return;
  SetShown(ShopButton, true);
  SetShown(ShareButton, !StoredFlag(StoreKeys::SHARED_APP));
  SetShown(RateButton, !StoredFlag(StoreKeys::RATED_APP));
  SetShown(MoreGamesButton, !StoredFlag(StoreKeys::MORE_GAMES_BUTTON_CLICK));
  // The tooltip follows one button only, the first that exists in this order, and shows only while
  // that button is itself shown.
  engine::GameObject* last = MoreGamesButton ? MoreGamesButton.get() : RateButton ? RateButton.get() : ShareButton.get();
  if (last) SetShown(FreeCoinsTooltipPanel, last->activeSelf());
}

// Init takes its own copy of the pointer, so _options survives the move. The selected upgrade type
// goes back to the default as well.
void UpgradesWindowCtrl::Refresh() { Init(_options); }

void UpgradesWindowCtrl::_PlacePlane(int id) {
  _currentId = id;
  const Data::AirplaneItemData* record = AirplaneRecord(id);
  const int inUse = AirplaneInUse();

  if (_current) _current->gameObject()->SetActive(false);
  _current = {};
  // A cached entry counts only while its picture still exists; otherwise a new one is made and
  // replaces it.
  if (auto it = _airplaneUIDictionary.find(id); it != _airplaneUIDictionary.end() && it->second) {
    _current = it->second;
  } else if (AirplaneUICtrl* pic = CreateAirplanePicture(id, AirplaneParent.get(), true)) {
    _current = engine::Ref<AirplaneUICtrl>(pic);
    _airplaneUIDictionary[id] = _current;
  }
  if (_current) _current->gameObject()->SetActive(true);
  SetShown(UpgradeButtonsContainer, id == inUse);
  SetShown(BottomUpgradesPanel, id == inUse);
  if (NameText) NameText->text = AirplaneName(id);

  const bool purchased = UpgradesController::instance && UpgradesController::instance->IsAirplanePurchased(id);
  const bool reached = record && CurrentWeek() >= record->unlockWeek;
  const bool isPurchasable = record && record->isPurchasable;
  // This only fills in the offer. Whether the button shows is decided further down, and an offer
  // whose first linked achievement is already held is not filled in.
  if (record && record->linkedShopId != -1 && PurchaseButton)
    if (auto* offer = PurchaseButton->GetComponent<ShopItemCtrl>()) {
      const Data::ShopItemData* shop = Items::instance ? Items::instance->GetShopItemById(record->linkedShopId) : nullptr;
      const bool owned = shop && !shop->linkedAchievements.empty() && LocalStore::instance &&
                         LocalStore::instance->GetAchievement(shop->linkedAchievements.front());
      if (shop && !owned) {
        auto item = std::make_shared<UIBehaviourOptions>();
        item->id = record->linkedShopId;
        offer->Init(item);
      }
    }

  if (SetButton && BuyButton && LockedButton && BattleButton) {
    for (auto* b : {&SetButton, &BuyButton, &LockedButton, &BattleButton, &PurchaseButton}) SetShown(*b, false);
  }
  // An owned airplane offers battle when it is in use and selection when it is not. Otherwise
  // reaching its unlock week decides between an offer and the locked button.
  if (purchased) {
    if (SetButton && BattleButton) {
      SetShown(SetButton, id != inUse);
      SetShown(BattleButton, id == inUse);
    } else if (!reached) {
      SetShown(LockedButton, true);
    }
  } else if (reached) {
    if (isPurchasable || !BuyButton) {
      SetShown(PurchaseButton, true);
    } else {
      if (record) ShowCost(CostResourceItem, record->cost.costType, record->cost.cost);
      SetShown(BuyButton, true);
    }
  } else {
    SetShown(LockedButton, true);
    if (LockedButtonActionText)
      LockedButtonActionText->text = "UNLOCKS AT RANK " + std::to_string(record ? record->unlockWeek : 0);
  }

  if (_selectedUpgradableType == -1) _selectedUpgradableType = static_cast<int>(Data::UpgradableTypeIDs::AMOUNT_OF_FUEL);
  _RefreshStats();
}

void UpgradesWindowCtrl::_RefreshStats() {
  if (StatsPanelSpeed && StatsPanelArmor && StatsPanelAttack && StatsPanelWeight) {
    const std::pair<StatsPanelCtrl*, Data::AbilityIDs> bars[] = {
        {StatsPanelSpeed.get(), Data::AbilityIDs::SPEED},
        {StatsPanelArmor.get(), Data::AbilityIDs::ARMOR},
        {StatsPanelAttack.get(), Data::AbilityIDs::ATTACK},
        {StatsPanelWeight.get(), Data::AbilityIDs::WEIGHT}};
    for (const auto& [bar, ability] : bars) {
      auto o = std::make_shared<StatsPanelOptions>();
      const float value =
          AbilityController::instance ? AbilityController::instance->GetAbilityValue(_currentId, static_cast<int>(ability)) : 0;
      // Both values are equal because these bars show the present state, not the effect of an
      // upgrade.
      o->currentValue = o->updatedValue = value;
      if (Items::instance)
        if (const auto* a = Items::instance->GetAbilityItemById(static_cast<int>(ability))) o->icon = a->icon;
      bar->Init(o);
    }
  }
  // The bars above describe the airplane on show; from here on everything is about the one in use.
  const int inUse = AirplaneInUse();
  for (auto& item : UpgradesWindowUpgradeItems) {
    if (!item) continue;
    auto data = std::make_shared<UIBehaviourOptions>();
    data->id = inUse;
    item->Init(data);
    item->SetSelected(static_cast<int>(item->type) == _selectedUpgradableType);
  }
  // Both are hidden before the checks, so that an early return leaves neither on screen.
  SetShown(UpgradeButton, false);
  SetShown(MaxedOutLabel, false);
  if (_selectedUpgradableType == -1 || !UpgradeCostResourceItem || !Items::instance ||
      !Items::instance->GetUpgradeTypeItemById(_selectedUpgradableType))
    return;
  const auto type = static_cast<Data::UpgradableTypeIDs>(_selectedUpgradableType);
  const int level = CurrentLevel(inUse, type);
  const Data::UpgradableItemData* next = NextLevelRecord(inUse, type, level);
  if (next) ShowCost(UpgradeCostResourceItem, next->cost.costType, _UpgradePrice(inUse, type, level, *next));
  // The price comes with the means to pay it; at the top level the label says so instead.
  SetShown(engine::Ref<engine::GameObject>(UpgradeCostResourceItem->gameObject()), next != nullptr);
  SetShown(UpgradeCostCaption, next != nullptr);
  SetShown(UpgradeButton, next != nullptr);
  SetShown(MaxedOutLabel, next == nullptr);
}

int UpgradesWindowCtrl::_UpgradePrice(int airplane, Data::UpgradableTypeIDs type, int level,
                                      const Data::UpgradableItemData& next) const {
  // The armour table takes the current level, not the next: going from level 2 to 3 reads entry 2,
  // a base of 10.
  return type == Data::UpgradableTypeIDs::ARMOR ? GetArmorStepPrice(airplane, level) : next.cost.cost;
}

void UpgradesWindowCtrl::_Step(int delta) {
  if (!_current) return;
  const std::vector<int> order = AirplanePagingOrder();
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), static_cast<int>(_current->itemId));
  const int n = static_cast<int>(order.size());
  const int at = it == order.end() ? 0 : static_cast<int>(it - order.begin());
  // Adding n before the second remainder keeps the index from going negative: from place 0 of 8, a
  // step back gives -1, then 7. An airplane missing from the order counts as place 0.
  _PlacePlane(order[((at + delta) % n + n) % n]);
}

void UpgradesWindowCtrl::OnClickNextButton() { _Step(1); }
void UpgradesWindowCtrl::OnClickPreviousButton() { _Step(-1); }

void UpgradesWindowCtrl::OnClickSetButton() {
  if (!_current) return;
  const int id = static_cast<int>(_current->itemId);
  // The choice is stored before _PlacePlane runs, because that reads it back to pick the buttons
  // and show the upgrade panels.
  if (LocalStore::instance) LocalStore::instance->selectedAirplane(id);
  _PlacePlane(id);
}

void UpgradesWindowCtrl::OnClickBuyButton() {
  if (!_current) return;
  const int id = static_cast<int>(_current->itemId);
  const Data::AirplaneItemData* record = AirplaneRecord(id);
  SceneController* sc = SceneController::instance.get();
  if (!record || !sc) return;
  // Nothing changes unless the cost is accepted; after that the new airplane is also put in use.
  if (!sc->UseCost(record->cost.costType, record->cost.cost, UpgradesController::AirplaneGoods(id))) return;
  OnClickSetButton();
  if (UIController::instance) UIController::instance->rateAppWindowNeeded = true;
}

void UpgradesWindowCtrl::OnClickBattleButton() {
  // The next mission is one past the wins: 20 wins start mission 21 directly, while 21 wins lead
  // to the mission list unless one of the exceptions below holds.
  const int mission = StoredWins() + 1;
  UIController* ui = UIController::instance.get();
  const bool overloadOwned =
      LocalStore::instance &&
      LocalStore::instance->GetAchievement(static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD));
  if (mission <= 21 || __Config::env == Data::ENVIRONMENT::VIDEO_RECORDING || overloadOwned) {
    // When the rating window comes up, the hangar stays open and no mission starts.
    if (ui && ui->ShowRateAppWindowIfNeeded()) return;
    Close();
    if (ui) ui->ShowMissionLoadingWindow(mission);
    return;
  }
  Close();
  if (ui) ui->ShowMissionsWindow();
}

void UpgradesWindowCtrl::OnClickUpgradeButton(Data::UpgradableTypeIDs id) {
  if (UIController::instance) UIController::instance->ShowUpgradeActionWindow(id);
}

void UpgradesWindowCtrl::OnClickUpgradeItem(Data::UpgradableTypeIDs upgradableType) {
  _selectedUpgradableType = static_cast<int>(upgradableType);
  _RefreshStats();
}

void UpgradesWindowCtrl::OnClickUpgradeActionButton() {
  if (_selectedUpgradableType == -1 || !UpgradesController::instance || !SceneController::instance) return;
  const auto type = static_cast<Data::UpgradableTypeIDs>(_selectedUpgradableType);
  const int inUse = AirplaneInUse();
  // The level is read afresh on each press, so repeated presses buy successive levels and stop
  // when no next record is found.
  const int level = CurrentLevel(inUse, type);
  const Data::UpgradableItemData* next = NextLevelRecord(inUse, type, level);
  // Armour is charged the step price the panel shows, not its table row.
  if (!next || !SceneController::instance->UseCost(next->cost.costType, _UpgradePrice(inUse, type, level, *next),
                                                   UpgradesController::UpgradeGoods(inUse, type, level + 1, next->itemId)))
    return;
  // The airplane on show wears the new part at once.
  if (_current && _currentId == inUse) _current->Init();
  _RefreshStats();
}

void UpgradesWindowCtrl::OnClickShopButton() {
  if (UIController::instance) UIController::instance->ShowShopWindow();
}

void UpgradesWindowCtrl::OnClickShareAppButton() {
  if (UIController::instance) UIController::instance->ShowShareAppWindow();
}

void UpgradesWindowCtrl::OnClickRateButton() {
  // The callback may run after the window is gone, so it holds a checked reference instead of a
  // bare this.
  engine::Ref<UpgradesWindowCtrl> self(this);
  if (UIController::instance) UIController::instance->ShowRateAppWindow([self] {
      if (self) self->Refresh();
    });
}

void UpgradesWindowCtrl::OnClickMoreGamesButton() {
  engine::Ref<UpgradesWindowCtrl> self(this);
  if (UIController::instance) UIController::instance->ShowMoreGamesWindow([self] {
      if (self) self->Refresh();
    });
}

void UpgradesWindowCtrl::OnUnlockedNewAirplane() {
  // The old picture is hidden here because _PlacePlane can no longer reach it once _current is
  // empty. Clearing _current makes Refresh open on the airplane in use instead of the one last
  // viewed.
  if (_current) _current->gameObject()->SetActive(false);
  _current = {};
  Refresh();
}

void UpgradesWindowCtrl::OnClickBackButton() { ClosableWindowCtrl::OnClickBackButton(); }

}  // namespace Quorvel
