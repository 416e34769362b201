#pragma once
// The catalogue of every content record, read once at start from "appconfig.txt" and the upgrade
// tables in the asset folder. After loading it only answers lookups.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/Data.h"
#include "data/Json.h"

namespace Quorvel {

class Items {
 public:
  static Items* instance;

  static constexpr std::string_view kConfigFile = "appconfig.txt";
  static constexpr std::string_view kUpgradeConfigBaseFile = "SKUpgradeConfigBase.csv";
  // Read in this order.
  static constexpr std::array<std::string_view, 11> kUpgradeConfigFiles = {
      "SK_UPGRADE_CONFIG - PLANE_1.csv",  "SK_UPGRADE_CONFIG - PLANE_2.csv",
      "SK_UPGRADE_CONFIG - PLANE_2S.csv", "SK_UPGRADE_CONFIG - PLANE_3.csv",
      "SK_UPGRADE_CONFIG - PLANE_4.csv",  "SK_UPGRADE_CONFIG - PLANE_4S.csv",
      "SK_UPGRADE_CONFIG - PLANE_5.csv",  "SK_UPGRADE_CONFIG - PLANE_6.csv",
      "SK_UPGRADE_CONFIG - PLANE_6S.csv", "SK_UPGRADE_CONFIG - PLANE_7.csv",
      "SK_UPGRADE_CONFIG - PLANE_8.csv"};

  Items();
  ~Items();
  Items(const Items&) = delete;
  Items& operator=(const Items&) = delete;

  // ---- Loading ----
  // Starts over from empty lists and queues the three loaders: the document (which invokes
  // `callback` once every typed list is built), the base table and the airplane tables. Nothing is
  // read until the loader is driven: a boot routine calls PollLoad once per frame until it answers
  // false.
  void LoadConfigs(std::function<void()> callback);
  // Runs the next queued step; true while steps remain.
  bool PollLoad();
  // LoadConfigs driven to the end at once. True when the document was loaded.
  bool LoadConfigsNow(std::function<void()> callback = {});
  // True once the document has been read and every typed list built.
  bool IsLoaded() const { return _loaded; }
  // An upgrade table was missing, cut short or held a value no game may use (logged with file and
  // line); start-up stops.
  bool contentFaulty() const { return _contentFaulty; }

  void Init();

  // The same work on texts already in memory (`fileName` only names them in messages).
  // ApplyConfigText parses and builds every list; false when the text is malformed.
  bool ApplyConfigText(std::string_view text, std::string fileName);
  void ApplySKUpgradeConfigBase(std::string_view text, std::string_view fileName);
  void ApplySKUpgradeConfig(std::string_view text, std::string_view fileName);

  // Each answers false, with the fault recorded for the log, when the document is malformed.
  bool PopulateAllItems();
  bool PopulateAllSceneItems();
  bool PopulateAllBulletOrMissileItems();
  bool PopulateAllAirplaneItems();
  bool PopulateAllDamageablePartItems();
  bool PopulateAllUpgradeTypeItems();
  bool PopulateAllResourceItems();
  bool PopulateAllShopItems();
  bool PopulateAllMarketItems();
  bool PopulateAllAbilityItems();
  bool PopulateAllAchievementItems();
  bool PopulateAllBoosterItems();

  // ---- Lookups: first record in list order, or nullptr ----
  const Data::SceneItemData* GetSceneItemById(int itemId) const;
  const Data::BulletOrMissileItemData* GetBulletOrMissileItemById(int itemId) const;
  const Data::AirplaneItemData* GetAirplaneItemById(int itemId) const;
  const Data::PlanePartDamageableData* GetDamageablePartItemById(int itemId) const;
  const Data::UpgradableTypeData* GetUpgradeTypeItemById(int itemId) const;
  const Data::UpgradableItemData* GetUpgradableItemById(int itemId) const;
  const Data::ResourceItemData* GetResourceItemById(int itemId) const;
  const Data::ShopItemData* GetShopItemById(int itemId) const;
  const Data::MarketItemData* GetMarketItem(int itemId) const;
  const Data::AbilityItemData* GetAbilityItemById(int itemId) const;
  const Data::AchievementItemData* GetAchievementItemById(int itemId) const;
  const Data::BoosterItemData* GetBoosterItemById(int itemId) const;

  // The catalogue's own lists.
  const std::vector<Data::AirplaneItemData>& GetAllAirplaneItemsData() const { return _airplaneItems; }
  const std::vector<Data::PlanePartDamageableData>& GetAllDamageablePartData() const {
    return _damageablePartItems;
  }
  const std::vector<Data::UpgradableTypeData>& GetAllUpgradableTypes() const { return _upgradableTypeItems; }
  const std::vector<Data::UpgradableItemData>& GetAllUpgradableItems() const { return _upgradableItems; }
  const std::vector<Data::ShopItemData>& GetAllShopItems() const { return _shopItems; }
  const std::vector<Data::MarketItemData>& GetAllMarketItems() const { return _marketItems; }
  const std::vector<Data::SceneItemData>& GetAllSceneItems() const { return _sceneItems; }
  const std::vector<Data::BulletOrMissileItemData>& GetAllBulletOrMissileItems() const {
    return _bulletOrMissileItems;
  }
  const std::vector<Data::ResourceItemData>& GetAllResourceItems() const { return _resourceItems; }
  const std::vector<Data::AbilityItemData>& GetAllAbilityItems() const { return _abilityItems; }
  const std::vector<Data::AchievementItemData>& GetAllAchievementItems() const { return _achievementItems; }
  const std::vector<Data::BoosterItemData>& GetAllBoosterItems() const { return _boosterItems; }
  const std::vector<Data::ItemData>& GetAllItems() const { return _items; }

  // A new list of the group's own items (not those of its subgroups), in catalogue order.
  std::vector<const Data::ItemData*> GetItemsByGroup(std::string_view groupName) const;
  const Data::ItemData* GetItemByName(std::string_view groupName, std::string_view itemName) const;
  const Data::UpgradableItemData* GetUpgradableItem(int linkedAirplane, int upgradableType, int level) const;
  // The first airplane that a campaign week unlocks, or -1.
  int GetDefaultAirplaneFromWeek(int weekIndex) const;
  // The "MISSIONS_COUNT" constant; 39 without it.
  int GetMissionsCount() const;
  // The "VERSUS_DOWNS_TO_WIN" constant: the downs that win a versus match; 5 without it.
  int GetVersusDownsToWin() const;
  // The "VERSUS_TIME_LIMIT" constant: game seconds a versus match lasts at most; 300 without it.
  int GetVersusTimeLimit() const;
  // The number at "data" -> "C" -> "v" of the "GAME_CONFIGS" item `name`, or `def`.
  int GetGameConfigValue(std::string_view name, int def) const;

  // The parsed document (null before it has been read).
  const Json& GetConfig() const;
  const std::unordered_map<std::string, std::vector<std::string>>& groupsDictionary() const {
    return _groupsDictionary;
  }

 private:
  friend struct ItemsTestAccess;
  // The three loaders the queued steps run. _LoadConfigs answers whether the document loaded (and
  // `callback` ran); a fault is logged with its file, line and column.
  bool _LoadConfigs(const std::function<void()>& callback);
  void _LoadSKUpgradeConfigBase();
  void _LoadSKUpgradeConfigs();
  void _LoadSKUpgradeConfig(std::string_view fileName);
  // Appends one upgradable-item record (one table cell).
  void _AddUpgradableItem(int linkedAirplane, int upgradableType, int level, int cost);

  bool Traverse(const Json& container, const std::string& name);
  template <class R>
  bool PopulateGroup(std::string_view groupName, std::vector<R>& list);
  template <class R>
  bool PopulateGroupBelow(const std::string& name, std::vector<R>& list, std::vector<std::string>& path);
  Data::UpgradableTypeData* MutableUpgradeType(int itemId);
  // The game-wide constants against the content rules.
  bool CheckGameConfigs();
  // An upgrade table that cannot be used as written: logged, and start-up stops.
  void TableFault(const std::string& line);

  std::unique_ptr<JsonDocument> _document;
  ReadContext _read;
  bool _contentFaulty = false;
  const Json* _rootGroup = nullptr;
  bool _loaded = false;

  std::unordered_map<std::string, std::vector<std::string>> _groupsDictionary;
  std::vector<Data::ItemData> _items;
  std::vector<Data::SceneItemData> _sceneItems;
  std::vector<Data::BulletOrMissileItemData> _bulletOrMissileItems;
  std::vector<Data::AirplaneItemData> _airplaneItems;
  std::vector<Data::PlanePartDamageableData> _damageablePartItems;
  std::vector<Data::UpgradableTypeData> _upgradableTypeItems;
  std::vector<Data::ResourceItemData> _resourceItems;
  std::vector<Data::ShopItemData> _shopItems;
  std::vector<Data::MarketItemData> _marketItems;
  std::vector<Data::AbilityItemData> _abilityItems;
  std::vector<Data::AchievementItemData> _achievementItems;
  std::vector<Data::BoosterItemData> _boosterItems;
  std::vector<Data::UpgradableItemData> _upgradableItems;

  // Queued loading steps: 0 the document, 1 the base table, 2.. the airplane tables.
  std::function<void()> _callback;
  std::size_t _nextStep = 0;
  bool _loading = false;
};

}  // namespace Quorvel
