/*
 * Builds the content catalogue in two stages: one JSON document becomes a flat item list and a map
 * of group names to subgroup names, and from those two each typed list is filled; the upgrade
 * tables are then applied on top. Loading is a queue of steps driven by PollLoad, and the lookups
 * afterwards are plain scans of the finished lists. Items and records hold raw pointers into the
 * parsed document, so document and lists are dropped and rebuilt together. A fault in the document
 * empties the whole catalogue, while an unreadable table only raises a flag and lets the remaining
 * tables load.
 */
#include "data/Items.h"

#include <nlohmann/json.hpp>

#include "data/ContentChecks.h"

#include <algorithm>
#include <optional>

#include "data/Utils.h"
#include "engine/core/Log.h"
#include "engine/serial/Assets.h"

namespace Quorvel {

// The catalogue constructed last. It is null before the first one exists and after that one is
// destroyed.
Items* Items::instance = nullptr;

namespace {

// Scans from the front, so of two records with the same id the earlier one answers. The pointer
// leads into the list's own storage and ends with the next Init.
template <class R>
const R* FindById(const std::vector<R>& list, int itemId) {
  for (const R& record : list) {
    if (record.itemId == itemId) return &record;
  }
  return nullptr;
}

// The text of a file of the asset folder; nothing (and one error line naming the file) when it
// cannot be read. `path` becomes the file's full path, which names it in later messages.
std::optional<std::string> ReadAsset(std::string_view name, std::string& path, std::string_view consequence) {
  std::string error;
  path = engine::Assets::Resolve(std::string(name), error);
  std::string text;
  // The path is tested first: when it is empty, ReadText is not called and the message from
  // Resolve is the one that gets logged.
  if (path.empty() || !engine::Assets::ReadText(std::string(name), text, error)) {
    engine::Log::Error(error + "; " + std::string(consequence));
    return std::nullopt;
  }
  return text;
}

// A missing key and a value that is not an object both give nullptr, so callers can probe without
// checking the kind first. The check must come before get_ref, which throws on a value of another
// kind.
const Json* FindKey(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  for (const auto& [k, v] : object.get_ref<const Json::object_t&>()) {
    if (k == key) return &v;
  }
  return nullptr;
}

}  // namespace

// Leaves an empty catalogue and reads no file; loading starts with LoadConfigs or ApplyConfigText.
Items::Items() {
  instance = this;
  Init();
}

Items::~Items() {
  // A newer catalogue may have taken over the pointer, and destroying an older one must not clear
  // it.
  if (instance == this) instance = nullptr;
}

// Forgets the content but not the progress of loading: _callback, _nextStep, _loading and
// _contentFaulty stay as they are. That matters because ApplyConfigText calls this in the middle
// of step 0, and resetting them here would break the running queue.
void Items::Init() {
  // _rootGroup and the data pointers in the lists below point into this document, so every one of
  // them has to be emptied in the same call.
  _document.reset();
  _rootGroup = nullptr;
  _groupsDictionary = {};
  _items = {};
  _sceneItems = {};
  _bulletOrMissileItems = {};
  _airplaneItems = {};
  _damageablePartItems = {};
  _upgradableTypeItems = {};
  _resourceItems = {};
  _shopItems = {};
  _marketItems = {};
  _abilityItems = {};
  _achievementItems = {};
  _boosterItems = {};
  _upgradableItems = {};
  _loaded = false;
}

// ---------------------------------------------------------------- loading

void Items::LoadConfigs(std::function<void()> callback) {
  // The old content is gone from this moment, not from the first PollLoad, so lookups find nothing
  // in between.
  Init();
  _callback = std::move(callback);
  _nextStep = 0;
  // Cleared only here, so a table fault stays visible until a new load is started.
  _contentFaulty = false;
  _loading = true;
}

// With 11 airplane tables there are 13 steps, numbered 0 to 12. The call that runs step 12 already
// answers false, so no extra empty call follows. A call while nothing is queued does no work and
// answers false.
bool Items::PollLoad() {
  if (!_loading) return false;
  const std::size_t step = _nextStep++;
  if (step == 0) {
    // Without a document there is nothing for the tables to belong to: stop here.
    if (!_LoadConfigs(_callback)) _loading = false;
  } else if (step == 1) {
    _LoadSKUpgradeConfigBase();
  } else if (step - 2 < kUpgradeConfigFiles.size()) {
    // Steps 0 and 1 are taken by the branches above, so the unsigned subtraction cannot wrap: step
    // 2 reads table 0 and step 12 reads table 10.
    _LoadSKUpgradeConfig(kUpgradeConfigFiles[step - 2]);
  }
  if (_nextStep >= 2 + kUpgradeConfigFiles.size()) _loading = false;
  return _loading;
}

bool Items::LoadConfigsNow(std::function<void()> callback) {
  LoadConfigs(std::move(callback));
  while (PollLoad()) {
  }
  // Tells only about the document. An unreadable upgrade table leaves this true, so contentFaulty
  // has to be asked as well.
  return _loaded;
}

bool Items::_LoadConfigs(const std::function<void()>& callback) {
  std::string path;
  auto text = ReadAsset(kConfigFile, path, "the configuration document was not read");
  if (!text) return false;
  if (!ApplyConfigText(*text, path)) return false;
  engine::Log::Info("Items loaded");
  // Runs inside step 0, before any upgrade table is read: the callback finds the typed lists built
  // but no upgradable items yet.
  if (callback) callback();
  return true;
}

// Replaces everything, including upgradable items from tables applied earlier, so the tables have
// to be applied again after this call.
bool Items::ApplyConfigText(std::string_view text, std::string fileName) {
  Init();
  std::string error;
  _document = JsonDocument::Parse(text, std::move(fileName), &error);
  if (!_document) {
    engine::Log::Error(error + "; the configuration was not loaded");
    return false;
  }
  _read = ReadContext(_document.get());
  // PopulateAllItems must come first, since the others work from the _items and _groupsDictionary
  // it fills. The chain stops at the first fault, which is the one logged below.
  const bool ok = PopulateAllItems() && PopulateAllSceneItems() && PopulateAllBulletOrMissileItems() &&
                  PopulateAllAirplaneItems() && PopulateAllDamageablePartItems() &&
                  PopulateAllUpgradeTypeItems() && PopulateAllResourceItems() && PopulateAllShopItems() &&
                  PopulateAllMarketItems() && PopulateAllAbilityItems() && PopulateAllAchievementItems() &&
                  PopulateAllBoosterItems() && CheckGameConfigs();
  if (!ok) {
    engine::Log::Error(_read.fault() + "; the configuration was not loaded");
    // A half-built catalogue must not be mistaken for a loaded one.
    Init();
    return false;
  }
  _loaded = true;
  return true;
}

// These items have no typed list, so the check that PopulateGroupBelow makes for the other groups
// is made here. A document without the group passes, and GetGameConfigValue then answers its
// defaults.
bool Items::CheckGameConfigs() {
  for (const Data::ItemData* item : GetItemsByGroup("GAME_CONFIGS"))
    if (auto fault = ContentChecks::CheckItem(*item->data, "GAME_CONFIGS", item->name))
      return _read.Fail(*item->data, *fault);
  return true;
}

// Without a table the airplanes would have no upgrade levels, which no player could tell from a
// game that has none: a missing table stops start-up like a faulty one.
void Items::_LoadSKUpgradeConfigBase() {
  std::string path;
  if (auto text = ReadAsset(kUpgradeConfigBaseFile, path, "the upgrade tables are incomplete")) {
    ApplySKUpgradeConfigBase(*text, path);
  } else {
    // Loading goes on after this, so one start-up logs every table that cannot be read and not
    // just the first.
    _contentFaulty = true;
  }
}

void Items::_LoadSKUpgradeConfigs() {
  for (std::string_view file : kUpgradeConfigFiles) _LoadSKUpgradeConfig(file);
}

void Items::_LoadSKUpgradeConfig(std::string_view fileName) {
  std::string path;
  if (auto text = ReadAsset(fileName, path, "the upgrade tables are incomplete")) {
    ApplySKUpgradeConfig(*text, path);
  } else {
    _contentFaulty = true;
  }
}

const Json& Items::GetConfig() const {
  // Gives callers a valid reference to a JSON null when there is no document. A reference to the
  // real root ends with the next Init.
  static const Json none;
  return _document ? _document->root() : none;
}

// ---------------------------------------------------------------- populations

bool Items::PopulateAllItems() {
  _items.clear();
  _groupsDictionary.clear();
  _rootGroup = nullptr;
  if (!_document) return false;
  const Json& root = _document->root();
  const Json* groups = FindKey(root, "groups");
  if (groups == nullptr || !groups->is_array() || groups->empty()) {
    return _read.Fail(root, "the document needs a \"groups\" list");
  }
  const Json& first = (*groups)[0];
  if (FindKey(first, "ROOT") == nullptr) {
    // A first element that is not an object cannot hold the key, so the fault is then placed on
    // the list around it.
    return _read.Fail(first.is_object() ? first : *groups, "the first element of \"groups\" needs a \"ROOT\" group");
  }
  // Kept as the place to report faults that belong to no single item, such as a missing group.
  _rootGroup = &first;
  return Traverse(first, "ROOT");
}

// Walks the group tree depth first: a group's own items are appended before those of its
// subgroups, which fixes the catalogue order that "first record" lookups rely on.
bool Items::Traverse(const Json& container, const std::string& name) {
  const Json* body = FindKey(container, name);
  if (body == nullptr) return true;
  // Enters the group even if it has no subgroups, because PopulateGroup takes a name absent from
  // the map for a missing group. When a name occurs again the existing entry is kept, so its
  // subgroups add up.
  _groupsDictionary.try_emplace(name);
  if (!body->is_object()) {
    return _read.Fail(container, "group \"" + name + "\" must be an object with \"subgroups\" and \"items\"");
  }
  const Json* subgroups = FindKey(*body, "subgroups");
  const Json* items = FindKey(*body, "items");
  if (subgroups == nullptr || !subgroups->is_array()) {
    return _read.Fail(*body, "group \"" + name + "\" needs a \"subgroups\" list");
  }
  if (items == nullptr || !items->is_array()) {
    return _read.Fail(*body, "group \"" + name + "\" needs an \"items\" list");
  }
  for (const Json& item : *items) {
    if (!item.is_object()) return _read.Fail(*items, "every item of group \"" + name + "\" must be an object");
    const Json* id = FindKey(item, "id");
    const Json* itemName = FindKey(item, "name");
    if (id == nullptr || !id->is_number()) return _read.Fail(item, "an item needs a number \"id\"");
    if (itemName == nullptr || !itemName->is_string()) return _read.Fail(item, "an item needs a text \"name\"");
    Data::ItemData entry;
    entry.id = Utils::TruncateToInt(Utils::NumberAsFloat(*id));
    entry.name = itemName->get<std::string>();
    entry.parentGroup = name;
    // Points at the element inside the document and is not a copy, so it is valid only as long as
    // _document is.
    entry.data = &item;
    _items.push_back(std::move(entry));
  }
  for (const Json& entry : *subgroups) {
    if (!entry.is_object() || entry.empty()) {
      return _read.Fail(entry.is_object() ? entry : *subgroups,
                        "a subgroup entry of \"" + name + "\" must be an object keyed by the subgroup's name");
    }
    // Only the first key of the entry names a subgroup; the emptiness check above makes front()
    // valid.
    const std::string subName = entry.get_ref<const Json::object_t&>().front().first;
    _groupsDictionary[name].push_back(subName);
    if (!Traverse(entry, subName)) return false;
  }
  return true;
}

// Fills one typed list from a top group and everything below it. The group must exist, though it
// may be empty. The path starts with the top name, which PopulateGroupBelow uses both to pick the
// content rules and to detect loops.
template <class R>
bool Items::PopulateGroup(std::string_view groupName, std::vector<R>& list) {
  list.clear();
  const std::string name(groupName);
  if (!_groupsDictionary.contains(name)) {
    static const Json none;
    return _read.Fail(_rootGroup ? *_rootGroup : none, "the group \"" + name + "\" is missing");
  }
  std::vector<std::string> path{name};
  return PopulateGroupBelow(name, list, path);
}

template <class R>
bool Items::PopulateGroupBelow(const std::string& name, std::vector<R>& list, std::vector<std::string>& path) {
  for (const Data::ItemData& item : _items) {
    // Items are matched by group name alone, so groups of the same name in different places count
    // as one.
    if (item.parentGroup != name) continue;
    R record;
    if (!record.SetData(*item.data, &_read)) return false;
    // The rules are chosen by the top group: an item in a subgroup of "AIRPLANES" is still checked
    // as "AIRPLANES".
    if (auto fault = ContentChecks::CheckItem(*item.data, path.front(), item.name))
      return _read.Fail(*item.data, *fault);
    // The by-id lookups answer the first; a second is a mistake in the document, not a reason to stop.
    for (const R& earlier : list)
      if (earlier.itemId == record.itemId) {
        engine::Log::Error(_read.Where(*item.data) + ": " + item.name + ": the id " + std::to_string(record.itemId) +
                           " is used twice in group \"" + std::string(path.front()) + "\"; the first one counts");
        break;
      }
    // A record with a repeated id is still added: by-id lookups pass over it, but the full list
    // contains it.
    list.push_back(std::move(record));
  }
  auto it = _groupsDictionary.find(name);
  if (it == _groupsDictionary.end()) return true;
  for (const std::string& sub : it->second) {
    // Groups that share a name share their subgroups; a loop through them would never end.
    if (std::find(path.begin(), path.end(), sub) != path.end()) {
      static const Json none;
      return _read.Fail(_rootGroup ? *_rootGroup : none,
                        "group \"" + sub + "\" ends up inside itself through groups of the same name");
    }
    path.push_back(sub);
    if (!PopulateGroupBelow(sub, list, path)) return false;
    // Removes the finished subgroup, so the same name may appear again in a sibling branch. Only a
    // name on the current path counts as a loop.
    path.pop_back();
  }
  return true;
}

bool Items::PopulateAllSceneItems() { return PopulateGroup("SCENE_ITEMS", _sceneItems); }
bool Items::PopulateAllBulletOrMissileItems() {
  return PopulateGroup("BULLET_OR_MISSILE_ITEMS", _bulletOrMissileItems);
}
bool Items::PopulateAllAirplaneItems() { return PopulateGroup("AIRPLANES", _airplaneItems); }
bool Items::PopulateAllDamageablePartItems() {
  return PopulateGroup("PLANE_PARTS_DAMAGEABLE", _damageablePartItems);
}
bool Items::PopulateAllUpgradeTypeItems() { return PopulateGroup("UPGRADABLE_TYPES", _upgradableTypeItems); }
bool Items::PopulateAllResourceItems() { return PopulateGroup("RESOURCE_ITEMS", _resourceItems); }
bool Items::PopulateAllShopItems() { return PopulateGroup("SHOP_ITEMS", _shopItems); }
bool Items::PopulateAllMarketItems() { return PopulateGroup("MARKET", _marketItems); }
bool Items::PopulateAllAbilityItems() { return PopulateGroup("ABILITIES", _abilityItems); }
bool Items::PopulateAllAchievementItems() { return PopulateGroup("ACHIEVEMENTS", _achievementItems); }
bool Items::PopulateAllBoosterItems() { return PopulateGroup("BOOSTERS", _boosterItems); }

void Items::_AddUpgradableItem(int linkedAirplane, int upgradableType, int level, int cost) {
  Data::UpgradableItemData record;
  if (!record.SetData(linkedAirplane, upgradableType, level, cost)) {
    // A record without its fields would only answer lookups wrongly.
    engine::Log::Error("upgrade level " + std::to_string(level) + " of type " + std::to_string(upgradableType) +
                       " on airplane " + std::to_string(linkedAirplane) +
                       " has no valid id (the joined numbers do not fit); it is left out");
    return;
  }
  _upgradableItems.push_back(std::move(record));
}

// Gives write access to a loaded type, or nullptr for an unknown id. The pointer ends when the
// list is rebuilt.
Data::UpgradableTypeData* Items::MutableUpgradeType(int itemId) {
  for (auto& record : _upgradableTypeItems) {
    if (record.itemId == itemId) return &record;
  }
  return nullptr;
}

// ---------------------------------------------------------------- lookups

const Data::SceneItemData* Items::GetSceneItemById(int itemId) const { return FindById(_sceneItems, itemId); }
const Data::BulletOrMissileItemData* Items::GetBulletOrMissileItemById(int itemId) const {
  return FindById(_bulletOrMissileItems, itemId);
}
const Data::AirplaneItemData* Items::GetAirplaneItemById(int itemId) const {
  return FindById(_airplaneItems, itemId);
}
const Data::PlanePartDamageableData* Items::GetDamageablePartItemById(int itemId) const {
  return FindById(_damageablePartItems, itemId);
}
const Data::UpgradableTypeData* Items::GetUpgradeTypeItemById(int itemId) const {
  return FindById(_upgradableTypeItems, itemId);
}
// Searches by the joined id, which different triples can share: 88, 102, 3 and 8, 8102, 3 both
// give 881023. Use GetUpgradableItem when the three numbers are known.
const Data::UpgradableItemData* Items::GetUpgradableItemById(int itemId) const {
  return FindById(_upgradableItems, itemId);
}
const Data::ResourceItemData* Items::GetResourceItemById(int itemId) const {
  return FindById(_resourceItems, itemId);
}
const Data::ShopItemData* Items::GetShopItemById(int itemId) const { return FindById(_shopItems, itemId); }
const Data::MarketItemData* Items::GetMarketItem(int itemId) const { return FindById(_marketItems, itemId); }
const Data::AbilityItemData* Items::GetAbilityItemById(int itemId) const {
  return FindById(_abilityItems, itemId);
}
const Data::AchievementItemData* Items::GetAchievementItemById(int itemId) const {
  return FindById(_achievementItems, itemId);
}
const Data::BoosterItemData* Items::GetBoosterItemById(int itemId) const {
  return FindById(_boosterItems, itemId);
}

// The pointers lead into _items and end with the next Init. An unknown group gives an empty list.
std::vector<const Data::ItemData*> Items::GetItemsByGroup(std::string_view groupName) const {
  std::vector<const Data::ItemData*> found;
  for (const auto& item : _items) {
    if (item.parentGroup == groupName) found.push_back(&item);
  }
  return found;
}

const Data::ItemData* Items::GetItemByName(std::string_view groupName, std::string_view itemName) const {
  for (const Data::ItemData* item : GetItemsByGroup(groupName)) {
    if (item->name == itemName) return item;
  }
  return nullptr;
}

// Compares the three numbers themselves and not the joined id, so the match is exact.
const Data::UpgradableItemData* Items::GetUpgradableItem(int linkedAirplane, int upgradableType, int level) const {
  for (const auto& record : _upgradableItems) {
    if (record.linkedAirplane == linkedAirplane && record.upgradableType == upgradableType &&
        record.level == level) {
      return &record;
    }
  }
  return nullptr;
}

// List order decides when several airplanes share a week. unlockWeek starts at -1, so a weekIndex
// of -1 can match an airplane that was given no week.
int Items::GetDefaultAirplaneFromWeek(int weekIndex) const {
  for (const auto& airplane : _airplaneItems) {
    if (airplane.unlockWeek == weekIndex) return airplane.itemId;
  }
  return -1;
}

int Items::GetGameConfigValue(std::string_view name, int def) const {
  const Data::ItemData* item = GetItemByName("GAME_CONFIGS", name);
  // Before a document is loaded the item list is empty, so the answer is `def`.
  return item ? Utils::GetInt(item->data, {"data", "C", "v"}, def) : def;
}

int Items::GetMissionsCount() const { return GetGameConfigValue("MISSIONS_COUNT", 39); }
int Items::GetVersusDownsToWin() const { return GetGameConfigValue("VERSUS_DOWNS_TO_WIN", 5); }
int Items::GetVersusTimeLimit() const { return GetGameConfigValue("VERSUS_TIME_LIMIT", 300); }

}  // namespace Quorvel
