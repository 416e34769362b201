/*
 * Keeps upgrade levels, unlock flags and ownership as integers in the local store and joins them
 * with the Items catalogue to answer queries. The direct setters and the CoinChange builders use
 * the same keys, so the getters read the same entries whichever way they were written. Without the
 * store or the catalogue, queries fall back to a default and writes are dropped.
 */
#include "progression/UpgradesController.h"

#include <algorithm>

#include "data/Items.h"
#include "foundation/LocalStore.h"

namespace Quorvel {

engine::Ref<UpgradesController> UpgradesController::instance;

namespace {
// An item id other than -1 is appended, so item 7 gets the type's key plus "_7" and its level
// never mixes with the type's own.
std::string LevelKey(int airplane, Data::UpgradableTypeIDs type, int itemId) {
  std::string key = StoreKeys::UpgradeLevel(airplane, static_cast<int>(type));
  if (itemId != -1) key += "_" + std::to_string(itemId);
  return key;
}
}  // namespace

void UpgradesController::Awake() { instance = engine::Ref<UpgradesController>(this); }

void UpgradesController::OnDestroy() {
  // Only the controller that is registered clears the pointer; if a newer one has taken over in
  // Awake, it stays.
  if (instance.get() == this) instance.reset();
}

int UpgradesController::GetUpgradeLevel(int airplane, Data::UpgradableTypeIDs upgradableType, int itemId) const {
  if (!LocalStore::instance) return 1;
  return LocalStore::instance->GetDataInt(LevelKey(airplane, upgradableType, itemId), 1);
}

void UpgradesController::SetUpgradeLevel(int airplane, Data::UpgradableTypeIDs upgradableType, int level,
                                         int itemId) {
  if (LocalStore::instance) LocalStore::instance->SetData(LevelKey(airplane, upgradableType, itemId), level);
}

std::vector<const Data::UpgradableItemData*> UpgradesController::GetUpgradableItemData(
    int airplane, Data::UpgradableTypeIDs upgradableType, int level) const {
  std::vector<const Data::UpgradableItemData*> out;
  if (!Items::instance) return out;
  for (const auto& record : Items::instance->GetAllUpgradableItems()) {
    if (record.linkedAirplane == airplane && record.upgradableType == static_cast<int>(upgradableType) &&
        (level == -1 || record.level == level)) {
      // Callers get the address of the record, not a copy, so it is valid only while that record
      // stays in place.
      out.push_back(&record);
    }
  }
  return out;
}

bool UpgradesController::IsUpgradeUnlocked(int airplane, int upgradableItemId) const {
  const Data::UpgradableItemData* record =
      Items::instance ? Items::instance->GetUpgradableItemById(upgradableItemId) : nullptr;
  // Level 1 needs no stored flag. An id the catalogue does not know depends on the flag alone.
  if (record && record->level == 1) return true;
  return LocalStore::instance &&
         LocalStore::instance->GetDataInt(StoreKeys::UpgradeUnlocked(airplane, upgradableItemId), 0) == 1;
}

void UpgradesController::UnlockUpgrade(int airplane, int upgradableItemId) {
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::UpgradeUnlocked(airplane, upgradableItemId), 1);
}

bool UpgradesController::IsAirplanePurchased(int airplaneId) const {
  if (!Items::instance || !LocalStore::instance) return false;
  const Data::AirplaneItemData* airplane = Items::instance->GetAirplaneItemById(airplaneId);
  if (!airplane) return false;
  // Without an offer, week 1 airplanes are owned from the start and the others need their purchase
  // flag.
  if (airplane->linkedShopId == -1) {
    return airplane->unlockWeek == 1 ||
           LocalStore::instance->GetDataInt(StoreKeys::AirplanePurchased(airplaneId), 0) == 1;
  }
  // Sold through an offer: only the offer's achievement counts.
  const Data::ShopItemData* offer = Items::instance->GetShopItemById(airplane->linkedShopId);
  if (!offer || offer->linkedAchievements.empty()) return false;
  return LocalStore::instance->GetAchievement(offer->linkedAchievements.front());
}

// This flag counts only for airplanes whose linkedShopId is -1; IsAirplanePurchased does not read
// it for the others.
void UpgradesController::SetAirplanePurchased(int airplaneId) {
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::AirplanePurchased(airplaneId), 1);
}

CoinChange UpgradesController::UpgradeGoods(int airplane, Data::UpgradableTypeIDs upgradableType, int level,
                                            int unlockItemId, int itemId) {
  CoinChange change;
  // The change holds the unlock flag and then the level, or the level alone when unlockItemId is
  // -1.
  if (unlockItemId != -1) change.goods.emplace_back(StoreKeys::UpgradeUnlocked(airplane, unlockItemId), 1);
  change.goods.emplace_back(LevelKey(airplane, upgradableType, itemId), level);
  return change;
}

CoinChange UpgradesController::AirplaneGoods(int airplaneId) {
  CoinChange change;
  change.goods.emplace_back(StoreKeys::AirplanePurchased(airplaneId), 1);
  return change;
}

void UpgradesController::RegisterUpgradableObject(IUpgradableObject* upgradableObject) {
  if (!upgradableObject) return;
  // A second registration is ignored. The list holds plain pointers and owns nothing, so an object
  // must deregister before it is destroyed.
  if (std::find(_upgradableObjects.begin(), _upgradableObjects.end(), upgradableObject) == _upgradableObjects.end())
    _upgradableObjects.push_back(upgradableObject);
}

void UpgradesController::DeregisterUpgradableObject(IUpgradableObject* upgradableObject) {
  std::erase(_upgradableObjects, upgradableObject);
}

namespace Utils {
// Counts records instead of reading their level numbers: a table with one record for each of
// levels 1 to 5 gives 5.
int GetMaxUpgradeLevel(Data::UpgradableTypeIDs upgradableType, int airplaneId) {
  if (!Items::instance) return 0;
  int count = 0;
  for (const auto& record : Items::instance->GetAllUpgradableItems())
    if (record.linkedAirplane == airplaneId && record.upgradableType == static_cast<int>(upgradableType)) ++count;
  return count;
}
}  // namespace Utils

}  // namespace Quorvel
