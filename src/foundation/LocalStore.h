#pragma once
// The game's typed wrapper over the persistent key-value store, and the table of every key the
// game stores. Every value the game stores is an integer; a flag is 1 or 0 and is read with -1
// standing for absent.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/KeyValueStore.h"

namespace Quorvel {

// The stored keys. Keys built from parts join them with nothing between; numbers are decimal.
namespace StoreKeys {
inline constexpr std::string_view COIN = "coin";                            // int, absent 0
inline constexpr std::string_view SELECTED_AIRPLANE = "selected_airplane";  // int, absent: airplane 88
inline constexpr std::string_view WINS = "wins";                            // int, absent 0
inline constexpr std::string_view IS_SOUND_EFFECTS_ON = "is_sound_effects_on";  // flag, absent on
inline constexpr std::string_view IS_MUSIC_ON = "is_music_on";                  // flag, absent on
inline constexpr std::string_view TUTORIAL_FINISHED = "tutorial_finished";      // flag, absent false
inline constexpr std::string_view SHOOT_BUTTON_INTRODUCED = "shoot_button_introduced";
inline constexpr std::string_view LAUNCH_MISSILE_BUTTON_INTRODUCED = "launch_missile_button_introduced";
inline constexpr std::string_view BOOSTER_BUTTON_INTRODUCED = "booster_button_introduced";
// flag: the refuel lesson was shown (on the first leg that ends at a fuel station).
inline constexpr std::string_view REFUEL_INTRODUCED = "refuel_introduced";
inline constexpr std::string_view RATED_APP = "rated_app";
inline constexpr std::string_view SHARED_APP = "shared_app";
inline constexpr std::string_view MORE_GAMES_BUTTON_CLICK = "more_games_button_click";
// int, absent 1: 0 turns off the ghosts of earlier flights (app/GhostFlight.h).
inline constexpr std::string_view GHOSTS = "ghosts";
// int 0..100, absent 100: the loudness of the music and of the effects while they are on.
inline constexpr std::string_view MUSIC_VOLUME = "music_volume";
inline constexpr std::string_view SOUND_EFFECTS_VOLUME = "sound_effects_volume";
inline constexpr std::string_view FULLSCREEN = "fullscreen";  // flag, absent off
// The accessibility page: the game's speed in percent (absent 100); flags, absent off; the pad's
// rumble 0 off, 1 low, 2 full (absent full).
inline constexpr std::string_view GAME_SPEED = "game_speed";
inline constexpr std::string_view FIRE_TOGGLES = "fire_toggles";
inline constexpr std::string_view BOOST_TOGGLES = "boost_toggles";
inline constexpr std::string_view NO_SCREEN_SHAKE = "no_screen_shake";
inline constexpr std::string_view NO_FLASHES = "no_flashes";
inline constexpr std::string_view LARGE_HUD_TEXT = "large_hud_text";
inline constexpr std::string_view RUMBLE = "rumble";
// int, absent: the first seat's airplane. The second player's own airplane in two-player play.
inline constexpr std::string_view SECOND_SEAT_AIRPLANE = "second_seat_airplane";
// int 1..65535, absent 5000: the port HOST GAME listens on.
inline constexpr std::string_view NET_HOST_PORT = "net_host_port";
// text, absent "": the last addresses JOIN GAME joined, newest first, one a line.
inline constexpr std::string_view NET_JOINED = "net_joined";

// flag, absent false: the achievement is owned.
std::string Achievement(int achievementId);
// int, absent: the booster record's initialCount.
std::string Booster(int boosterId);
// flag, absent false: the tutorial tooltip has been shown.
std::string PlayedTooltip(std::string_view tooltipId);
// int, absent 1: upgrade level of a type (102..111) on an airplane.
std::string UpgradeLevel(int airplaneId, int upgradableTypeId);
// int, absent 1: level of an armour piece (125..133) on an airplane, stored under the ARMOR type.
std::string ArmorPieceLevel(int airplaneId, int armorPieceId);
// flag, absent false: an upgradable item (six or more digits) is unlocked on an airplane.
std::string UpgradeUnlocked(int airplaneId, int upgradableItemId);
// flag, absent false: the airplane was bought (no separator before the id).
std::string AirplanePurchased(int airplaneId);
// int, absent -1: platform id of a scheduled local notification, -2 once cancelled.
std::string LocalNotification(int notificationId);
}  // namespace StoreKeys

class LocalStore {
 public:
  static LocalStore* instance;

  // Over the process's store (opened from the data folder on first use).
  LocalStore();
  // Over a given store (tests).
  explicit LocalStore(engine::KeyValueStore& store);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  void SetData(std::string_view key, int value);
  void SetData(std::string_view key, float value);
  void SetData(std::string_view key, std::string_view value);
  void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
  void SetData(std::string_view key, const std::string& value) { SetData(key, std::string_view(value)); }
  // Stores 1 for true, 0 for false.
  void SetData(std::string_view key, bool value);
  // Stores every value in one commit (after a crash all are there or none), then tells the coin
  // displays when "coin" is among them. Coins change only through `CoinLedger`.
  void SetDataTogether(std::span<const std::pair<std::string_view, int>> values);
  // Whether what is stored reaches the disk, and one more try to write what did not.
  engine::KeyValueStore::SaveState saveState() const { return _store.saveState(); }
  bool RetryPendingWrites() { return _store.RetryPendingWrites(); }
  int GetDataInt(std::string_view key, int def) const;
  float GetDataFloat(std::string_view key, float def) const;
  std::string GetDataString(std::string_view key, std::string_view def) const;
  // Absent gives `def`, 1 gives true, any other value false.
  bool GetDataBool(std::string_view key, bool def) const;

  int selectedAirplane() const { return _selectedAirplane; }
  void selectedAirplane(int airplaneId);

  int GetCoinCount() const;
  // Both go through `CoinLedger`, which tells the coin displays (through `coinCountChanged`) and
  // refuses a balance below zero.
  void SetCoinCount(int count);
  void AddCoinCount(int count);

  // The week of the next mission ("wins" + 1), as the mission runtime's mission lookup gives it;
  // 0 while no lookup is installed.
  int GetCurrentWeek() const;
  // "wins", held to 0..kMaxWins: a stored value past any campaign would wrap "wins" + 1 around.
  static constexpr int kMaxWins = 1000000;
  int GetWins() const;

  void SetAchievement(int achievementId);
  bool GetAchievement(int achievementId) const;
  // The stored count, defaulting to the booster record's initialCount; 0 without a record.
  int GetBoosterCount(int boosterId) const;
  // Stores the count when the booster record exists; otherwise does nothing.
  void SetBoosterCount(int boosterId, int count);
  void SetTutorialTooltipPlayed(std::string_view tooltipId);
  bool IsTutorialTooltipPlayed(std::string_view tooltipId) const;

  // Installed by the user-interface layer: raises its coin-changed notification when it exists.
  std::function<void()> coinCountChanged;
  // Installed by the mission runtime: the weekIndex of the mission record for a mission number.
  std::function<int(int mission)> missionWeek;

 private:
  void Construct();

  engine::KeyValueStore& _store;
  int _selectedAirplane = 0;
};

}  // namespace Quorvel
