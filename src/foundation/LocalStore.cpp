/*
 * Builds the string keys under which the game keeps its progress, and reads and writes typed
 * values through one key-value store. Coin changes take a separate road: they reach the ledger as
 * signed differences, and the grouped write tells the coin displays once the store has the new
 * values. The selected airplane is also held in a member, filled at construction, while the coin
 * count and the wins are read from the store at each call.
 */
#include "foundation/LocalStore.h"

#include <algorithm>
#include <climits>

#include "data/Enums.h"
#include "foundation/CoinLedger.h"
#include "data/Items.h"

namespace Quorvel {

namespace StoreKeys {
std::string Achievement(int achievementId) { return "achievement_" + std::to_string(achievementId); }
std::string Booster(int boosterId) { return "booster_" + std::to_string(boosterId); }
std::string PlayedTooltip(std::string_view tooltipId) { return "played_tooltip_" + std::string(tooltipId); }
// Shares its prefix with UpgradeUnlocked, so only the size of the last number keeps the two apart:
// (88, 102) gives "upgrade_unlocked_88_102", while an item id has six or more digits.
std::string UpgradeLevel(int airplaneId, int upgradableTypeId) {
  return "upgrade_unlocked_" + std::to_string(airplaneId) + "_" + std::to_string(upgradableTypeId);
}
std::string ArmorPieceLevel(int airplaneId, int armorPieceId) {
  return UpgradeLevel(airplaneId, static_cast<int>(Data::UpgradableTypeIDs::ARMOR)) + "_" +
         std::to_string(armorPieceId);
}
std::string UpgradeUnlocked(int airplaneId, int upgradableItemId) {
  return "upgrade_unlocked_" + std::to_string(airplaneId) + "_" + std::to_string(upgradableItemId);
}
std::string AirplanePurchased(int airplaneId) { return "airplane_purchased" + std::to_string(airplaneId); }
std::string LocalNotification(int notificationId) { return "ln_" + std::to_string(notificationId); }
}  // namespace StoreKeys

LocalStore* LocalStore::instance = nullptr;

LocalStore::LocalStore() : _store(engine::ProcessStore()) { Construct(); }

LocalStore::LocalStore(engine::KeyValueStore& store) : _store(store) { Construct(); }

// The newest object takes over `instance`, so an older one that goes away must leave the pointer
// alone.
LocalStore::~LocalStore() {
  if (instance == this) instance = nullptr;
}

void LocalStore::Construct() {
  instance = this;
  // 0 stands for nothing stored, so it cannot serve as an airplane id; on a first run the default
  // goes through the setter and is stored at once.
  _selectedAirplane = GetDataInt(StoreKeys::SELECTED_AIRPLANE, 0);
  if (_selectedAirplane == 0) selectedAirplane(static_cast<int>(Data::AirplaneIDs::AIRPLANE_1));
}

void LocalStore::SetData(std::string_view key, int value) { _store.SetInt(key, value); }
void LocalStore::SetData(std::string_view key, float value) { _store.SetFloat(key, value); }
void LocalStore::SetData(std::string_view key, std::string_view value) { _store.SetString(key, value); }
void LocalStore::SetData(std::string_view key, bool value) { _store.SetInt(key, value ? 1 : 0); }

void LocalStore::SetDataTogether(std::span<const std::pair<std::string_view, int>> values) {
  _store.SetInts(values);
  // Runs after the commit, so a display that reads the balance in its callback gets the new one.
  for (const auto& entry : values)
    if (entry.first == StoreKeys::COIN && coinCountChanged) coinCountChanged();
}

int LocalStore::GetDataInt(std::string_view key, int def) const { return _store.GetInt(key, def); }
float LocalStore::GetDataFloat(std::string_view key, float def) const { return _store.GetFloat(key, def); }
std::string LocalStore::GetDataString(std::string_view key, std::string_view def) const {
  return _store.GetString(key, def);
}

bool LocalStore::GetDataBool(std::string_view key, bool def) const {
  // -1 is the mark for absent, so a flag must not be stored as -1: it would read as `def`.
  const int value = GetDataInt(key, -1);
  if (value == -1) return def;
  return value == 1;
}

// Member and store change together; writing the key through SetData alone would leave the getter
// on the old airplane.
void LocalStore::selectedAirplane(int airplaneId) {
  _selectedAirplane = airplaneId;
  SetData(StoreKeys::SELECTED_AIRPLANE, airplaneId);
}

int LocalStore::GetCoinCount() const { return GetDataInt(StoreKeys::COIN, 0); }

void LocalStore::SetCoinCount(int count) {
  // The ledger takes a difference: with 500 coins, SetCoinCount(200) commits -300. Widening first
  // keeps the subtraction from overflowing int.
  CoinLedger::Commit(*this, {static_cast<long long>(count) - GetCoinCount()});
}

void LocalStore::AddCoinCount(int count) { CoinLedger::Commit(*this, {count}); }

int LocalStore::GetCurrentWeek() const {
  if (!missionWeek) return 0;
  // Wins count finished missions, so 4 wins ask for mission 5.
  return missionWeek(GetWins() + 1);
}

// Limits only what is read; the stored number stays as it is, and a negative one counts as 0.
int LocalStore::GetWins() const { return std::clamp(GetDataInt(StoreKeys::WINS, 0), 0, kMaxWins); }

void LocalStore::SetAchievement(int achievementId) { SetData(StoreKeys::Achievement(achievementId), 1); }

bool LocalStore::GetAchievement(int achievementId) const {
  return GetDataInt(StoreKeys::Achievement(achievementId), -1) == 1;
}

int LocalStore::GetBoosterCount(int boosterId) const {
  const Data::BoosterItemData* booster = Items::instance ? Items::instance->GetBoosterItemById(boosterId) : nullptr;
  if (booster == nullptr) return 0;
  return GetDataInt(booster->GetKey(), booster->initialCount);
}

void LocalStore::SetBoosterCount(int boosterId, int count) {
  const Data::BoosterItemData* booster = Items::instance ? Items::instance->GetBoosterItemById(boosterId) : nullptr;
  if (booster != nullptr) SetData(booster->GetKey(), count);
}

void LocalStore::SetTutorialTooltipPlayed(std::string_view tooltipId) {
  SetData(StoreKeys::PlayedTooltip(tooltipId), 1);
}

bool LocalStore::IsTutorialTooltipPlayed(std::string_view tooltipId) const {
  return GetDataInt(StoreKeys::PlayedTooltip(tooltipId), -1) == 1;
}

}  // namespace Quorvel
