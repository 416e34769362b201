#pragma once
// The typed records of the game's content. Document records are built by their SetData from one
// item object of the configuration document; the others are filled by the scenes or by the
// upgrade tables.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "data/Json.h"

namespace Quorvel::Data {

// A small map from item id to a value that keeps the order of the document.
template <class V>
class IdMap {
 public:
  const V* Find(int id) const {
    for (const auto& entry : _entries) {
      if (entry.first == id) return &entry.second;
    }
    return nullptr;
  }
  bool Contains(int id) const { return Find(id) != nullptr; }
  // Adds an entry; false (and nothing changes) when the id is there already.
  bool Insert(int id, V value) {
    if (Contains(id)) return false;
    _entries.emplace_back(id, std::move(value));
    return true;
  }
  // Adds an entry or replaces the value of an id that is there already.
  void Assign(int id, V value) {
    for (auto& entry : _entries) {
      if (entry.first == id) {
        entry.second = std::move(value);
        return;
      }
    }
    _entries.emplace_back(id, std::move(value));
  }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<std::pair<int, V>> _entries;
};

// One item object of the document, in every group.
struct ItemData {
  int id = 0;
  std::string name;
  std::string parentGroup;
  const Json* data = nullptr;  // the whole item object, so paths start with "data"
};

// A price: the resource it is paid in and the amount.
struct CostData {
  int costType = -1;
  int cost = -1;

  CostData() = default;
  CostData(int type, int amount) : costType(type), cost(amount) {}
  // From a reference object ({"112": 500}); `reference` may be empty. False, with the fault in
  // `ctx`, when the reference is malformed.
  bool SetData(const Json* reference, ReadContext* ctx = nullptr);
};

// Common part of the document records: the id and the item's "data" object.
struct ItemRecord {
  int itemId = 0;
  const Json* data = nullptr;

 protected:
  void SetHeader(const Json& item);
};

struct SceneItemData : ItemRecord {
  float attackRange = 0;
  float attackRangeMax = 0;
  float fov = 10;
  float hitTime = -1;
  float throwAnInchBeforeAngle = 0;
  float rotationEffort = 0.1f;
  std::optional<std::string> analyticsEventName;
  int hitPoints = 0;
  int hitPointsMax = 0;
  float splashAttackRadius = 0;
  std::string name;
  std::string description;
  int healthPoints = 0;
  int healthPointsMax = 0;
  std::string thumb;
  int rewardOnDestroy = 0;
  bool excludeSplashAttack = false;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct BulletOrMissileItemData : ItemRecord {
  int hitPoints = 0;
  float maxTravelDistance = 0;
  float speed = 0;
  float splashAttackRadius = 0;
  std::optional<std::string> explosionFX;
  std::optional<std::string> fireSound;
  std::optional<std::string> explosionSound;
  bool isPlayerMissileItem = false;
  bool isHomingMissile = false;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct AirplaneItemData : ItemRecord {
  std::optional<std::string> name;
  std::optional<std::string> descriptions;
  IdMap<float> defaultAbilities;
  CostData cost;
  int unlockWeek = -1;
  int linkedShopId = -1;
  bool isPurchasable = false;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
  float GetDefaultAbilityValue(int abilityId) const;
};

struct PlanePartDamageableData : ItemRecord {
  std::string name;
  int health = 0;
  int linkedUpgradableItemId = -1;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct UpgradableTypeData : ItemRecord {
  std::optional<std::string> name;
  std::string description;
  std::string thumb;
  IdMap<float> affectAbilityOnUpgrade;
  // Filled by the base upgrade table, one entry per level; absent until the first entry.
  std::optional<std::vector<std::string>> thumbs;
  std::optional<std::vector<std::string>> descriptions;
  int levelsCount = 0;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
  void AddData(std::string thumb, std::string description);
  // Levels count from 1; none (nullptr) past the entries given.
  const std::string* GetThumb(int level) const;
  const std::string* GetDescription(int level) const;
  float GetAffectAbilityOnUpgrade(int abilityId) const;
};

// One level of one upgrade type for one airplane; built only from the upgrade tables.
struct UpgradableItemData {
  int itemId = 0;
  int linkedAirplane = 0;
  int upgradableType = 0;
  int level = 0;
  CostData cost;

  // The id is the three numbers written one after the other (88, 102, 3 give 881023). False, and
  // nothing but the id set, when that text does not fit an int.
  bool SetData(int linkedAirplane, int upgradableType, int level, int cost);
};

struct ResourceItemData : ItemRecord {
  std::string name;
  std::string thumb;
  int initialCount = 0;
  int max = 0;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct BoosterItemData : ItemRecord {
  std::string name;
  std::string thumb;
  int initialCount = 0;
  float duration = 0;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
  // The persistent-store key of the booster's count.
  std::string GetKey() const;
};

struct ShopItemData : ItemRecord {
  std::string name;
  std::string description;
  std::string thumb;
  int discount = -1;
  IdMap<int> rewards;
  IdMap<int> rewardsBooster;
  CostData cost;
  std::optional<std::string> analyticsEventName;
  std::vector<int> linkedAchievements;
  std::optional<std::string> templateName;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct MarketItemData : ItemRecord {
  IdMap<int> items;  // shop-offer id -> position
  std::string name;
  std::string thumb;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
  // The offer ids by position; a position outside 0..n-1 is left out and its place keeps -1.
  std::vector<int> GetItems() const;
};

struct AbilityItemData : ItemRecord {
  std::string name;
  std::string icon;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

struct AchievementItemData : ItemRecord {
  std::optional<std::string> name;

  bool SetData(const Json& item, ReadContext* ctx = nullptr);
};

// ---- Records set up in the scenes ----

struct RewardData {
  int resourceItem = 0;  // a ResourceItemIDs value
  int count = 0;
};

struct MissionConfig {
  int mission = 0;
  int weekIndex = 0;
  int runwayIndex = 0;
  float fuelPercentage = 0;
  std::vector<RewardData> rewards;
  float distance = 0;
};

struct LocalNotificationData {
  int itemId = 0;
  bool isTimeFromInstall = false;
  bool isLapseNotification = false;
  float time = 0;
  int day = 0;
  std::string name;
  std::string description;
  std::string analyticsEventName;
};

}  // namespace Quorvel::Data
