/*
 * Drives the real mission, shop and save code through a campaign, one step per Tick. Tick waits
 * for the game's singletons, then alternates between a running MissionRun and a short pause;
 * StartFlight picks the mission from the saved win count, and EndFlight books the result, unloads
 * the mission and shops. The current row gathers the flights of one mission and joins the finished
 * rows on a win or when the flight limit is reached. An error text ends the simulation for good,
 * and Finish writes the table.
 */
#include "app/CampaignSim.h"

#include <climits>
#include <fstream>

#include "airplane/AirplaneCtrl.h"
#include "airplane/DefeatReason.h"
#include "data/Enums.h"
#include "data/Items.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/time/Time.h"
#include "foundation/LocalStore.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/MissionRun.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/UpgradesController.h"

namespace app {

using namespace Quorvel;

namespace {
constexpr int kCoin = static_cast<int>(Data::ResourceItemIDs::COIN);
constexpr int kEndOfWarMission = 21;

// Dereferences the singleton unchecked; Tick starts no flight, and so no shopping, before it
// exists.
LocalStore& Store() { return *LocalStore::instance; }
int Coins() { return Store().GetCoinCount(); }
int Wins() { return Store().GetDataInt(StoreKeys::WINS, 0); }

// The newest airplane this week offers for coins (ties go to the dearer one).
const Data::AirplaneItemData* WeeksAirplane() {
  const int week = Store().GetCurrentWeek();
  const Data::AirplaneItemData* best = nullptr;
  for (Data::AirplaneIDs id : Data::EnumInfo<Data::AirplaneIDs>::values) {
    const Data::AirplaneItemData* a = Items::instance->GetAirplaneItemById(static_cast<int>(id));
    // Only airplanes with linkedShopId -1 and a price in coins count; NextAirplanePrice and Finish
    // filter the same way.
    if (!a || a->linkedShopId != -1 || a->unlockWeek > week || a->cost.costType != kCoin) continue;
    // In week 3, with offers of week 2 at 500 and week 3 at 800 and 900, the one at 900 wins.
    if (!best || a->unlockWeek > best->unlockWeek || (a->unlockWeek == best->unlockWeek && a->cost.cost > best->cost.cost))
      best = a;
  }
  return best;
}

// What the first airplane of a later week costs (0 when no later week brings one): the careful
// player keeps it, as the week it arrives in cannot be flown to the end on an older airplane.
int NextAirplanePrice() {
  const int week = Store().GetCurrentWeek();
  const Data::AirplaneItemData* next = nullptr;
  for (Data::AirplaneIDs id : Data::EnumInfo<Data::AirplaneIDs>::values) {
    const Data::AirplaneItemData* a = Items::instance->GetAirplaneItemById(static_cast<int>(id));
    if (!a || a->linkedShopId != -1 || a->unlockWeek <= week || a->cost.costType != kCoin) continue;
    // The strict comparison keeps the first listed of several airplanes that arrive in the same
    // week.
    if (!next || a->unlockWeek < next->unlockWeek) next = a;
  }
  return next ? next->cost.cost : 0;
}

// The price of the next level of `type` for `airplane` as the hangar asks it; -1 at the top.
int NextLevelPrice(int airplane, Data::UpgradableTypeIDs type, const Data::UpgradableItemData** next) {
  UpgradesController& up = *UpgradesController::instance;
  const int level = up.GetUpgradeLevel(airplane, type);
  auto records = up.GetUpgradableItemData(airplane, type, level + 1);
  // A level that costs something other than coins also answers -1. `next` is written only when a
  // price is returned.
  if (records.empty() || records.front()->cost.costType != kCoin) return -1;
  *next = records.front();
  // Armour is priced by its step from the present level, not by the cost in the record.
  return type == Data::UpgradableTypeIDs::ARMOR ? GetArmorStepPrice(airplane, level) : records.front()->cost.cost;
}

// One word for why a flight was lost, for the table.
std::string LossWord(const std::string& reason) {
  if (reason == DefeatReasons::OUT_OF_FUEL) return "fuel";
  if (reason == DefeatReasons::SHOT_DOWN) return "shot";
  if (reason == DefeatReasons::OVERRAN_RUNWAY) return "overran";
  if (reason == DefeatReasons::STOPPED_OFF_RUNWAY) return "short";
  // rfind from position 0 tests the prefix only, so any text may follow the word.
  if (reason.rfind("Crashed", 0) == 0) return "crash";
  // EndFlight also passes an empty reason when there is no player to ask.
  return reason.empty() ? "timeout" : "other";
}

// Upgrade levels in enum order, parted by spaces, such as "2 0 1".
std::string Levels(int airplane) {
  std::string out;
  for (Data::UpgradableTypeIDs type : Data::EnumInfo<Data::UpgradableTypeIDs>::values) {
    if (!out.empty()) out += ' ';
    out += std::to_string(UpgradesController::instance->GetUpgradeLevel(airplane, type));
  }
  return out;
}
}  // namespace

std::unique_ptr<CampaignSim> CampaignSim::Start(std::string tableFile) {
  auto store = std::make_unique<engine::MemoryKeyValueStore>();
  // The tutorial and its hints are done: their windows pause the game until a click.
  for (std::string_view key : {StoreKeys::TUTORIAL_FINISHED, StoreKeys::SHOOT_BUTTON_INTRODUCED,
                               StoreKeys::LAUNCH_MISSILE_BUTTON_INTRODUCED, StoreKeys::BOOSTER_BUTTON_INTRODUCED})
    store->SetInt(key, 1);
  // The keys are set before this move, as `store` is empty afterwards.
  engine::InstallProcessStore(std::move(store));
  return std::make_unique<CampaignSim>(std::move(tableFile));
}

CampaignSim::CampaignSim(std::string tableFile) : _file(std::move(tableFile)) {}
// Defined here, where MissionRun is a complete type, as unique_ptr needs that to delete it.
CampaignSim::~CampaignSim() = default;

bool CampaignSim::Tick() {
  if (!_error.empty()) return false;
  SceneController* sc = SceneController::instance.get();
  if (!_prepared) {
    // True means try again next frame: the singletons and the item data may take several frames to
    // arrive.
    if (!sc || !Items::instance || !Items::instance->IsLoaded() || !LocalStore::instance || !UpgradesController::instance)
      return true;
    _prepared = true;
    StartFlight();
    return _error.empty();
  }
  if (!sc) {
    _error = "campaign simulation: the mission controller went away";
    return false;
  }
  // No run means a pause between flights. From 30, the first 29 ticks return early and the 30th
  // starts the flight.
  if (!_run) {
    // The airplane and stage of the last flight go at the end of a frame; the next flight waits.
    if (--_waitFrames > 0) return true;
    StartFlight();
    return _error.empty();
  }
  _run->Tick(SceneController::instance.get());
  if (!_run->error().empty()) {
    _error = "campaign simulation: " + _run->error();
    return false;
  }
  // Counted once per flight, as soon as stage and player exist and the mission has started.
  // Replays stay out, since the row speaks of its own mission.
  if (!_enemiesCounted && sc->stage && sc->player && sc->missionStarted) {
    _enemiesCounted = true;
    if (!_replaying) _current.enemies += EnemiesOnTheWay(*sc);
  }
  const bool timedOut = engine::Time::time() - _attemptStart > kAttemptSeconds;
  if (!_run->finished() && !timedOut) return true;
  // A flight cut off by the clock is a loss, as only a finished run can carry a victory.
  EndFlight(_run->finished() && _run->result().victory);
  if (!_error.empty()) return false;
  // Wins are read from the save again, because the flight just ended may have raised them.
  if (Wins() >= sc->LastMission()) return Finish();
  _waitFrames = kFramesBetweenFlights;
  return true;
}

void CampaignSim::StartFlight() {
  SceneController* sc = SceneController::instance.get();
  const int mission = Wins() + 1;
  // The row is renewed only when the mission number changes, so retries and replays add up in it.
  if (_current.mission != mission) {
    _current = Row();
    _current.mission = mission;
  }
  // After a run of losses, the last mission won once more for its coins.
  _replaying = mission > 1 && _current.attempts > 0 && _current.attempts % kAttemptsBeforeReplay == 0 &&
               _current.replays < _current.attempts / kAttemptsBeforeReplay;
  // After 3 losses, 3 % 3 is 0 and 0 replays < 1, so a replay is flown; then 1 < 1 fails and
  // attempt 4 follows. The count of replays is what stops a second one in a row.
  if (_replaying) ++_current.replays;
  else ++_current.attempts;
  _coinsBefore = Coins();
  _attemptStart = engine::Time::time();
  // A mission left loaded would otherwise still be there when the new run begins.
  if (sc->missionStarted || sc->stage) sc->UnloadMission();
  _enemiesCounted = false;
  _run = std::make_unique<MissionRun>(_replaying ? mission - 1 : MissionRun::kNextMission, true);
  // The first tick comes at once, so a run that cannot start reports its error here.
  _run->Tick(SceneController::instance.get());
  if (!_run->error().empty()) _error = "campaign simulation: " + _run->error();
}

void CampaignSim::EndFlight(bool won) {
  // Taken before Shop runs, so purchases do not lower what the flight earned.
  _current.earned += Coins() - _coinsBefore;
  if (!_replaying && _run->finished()) _current.kills += _run->result().kills;
  if (!won && !_replaying) {
    SceneController* sc = SceneController::instance.get();
    // Copied before UnloadMission below, while the player can still be asked.
    const std::string reason = sc && sc->player ? sc->player->defeatReason : std::string();
    // Words are joined by commas, as in "fuel,shot".
    _current.losses += (_current.losses.empty() ? "" : ",") + LossWord(reason);
  }
  engine::Log::Debug("campaign: airplane " + std::to_string(Store().selectedAirplane()) + " " +
                     (_run->finished() ? MissionRun::ResultLine(_run->result()) : std::string("the flight did not end")));
  _run.reset();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  // Coins spent after a replay count for the mission that is still unwon.
  _current.spent += Shop();
  // Read after Shop, which may have switched to a new airplane.
  _current.airplane = Store().selectedAirplane();
  _current.levels = Levels(_current.airplane);
  if (_replaying) return;
  if (won) {
    _current.won = true;
    _rows.push_back(_current);
    // Table puts a header above the row; cutting up to the first line break and dropping the last
    // one leaves a single log line.
    std::string row = Table({_current});
    row = row.substr(row.find('\n') + 1);
    row.pop_back();
    engine::Log::Info(row);
    // The second campaign is a purchase; the careful player makes it.
    if (_current.mission == kEndOfWarMission)
      Store().SetAchievement(static_cast<int>(Data::AchievementIDs::UNLOCK_OPERATION_OVERLOAD));
    return;
  }
  // Replays count too: with one after losses 3, 6 and 9, the 12th loss makes 12 + 3 = 15 and ends
  // the campaign.
  if (_current.attempts + _current.replays >= kMaxFlights) {
    _rows.push_back(_current);
    Finish();
    _error = "campaign simulation: mission " + std::to_string(_current.mission) + " still lost after " +
             std::to_string(kMaxFlights) + " flights; the table so far is in " + _file;
  }
}

int CampaignSim::Shop() {
  SceneController& sc = *SceneController::instance;
  UpgradesController& up = *UpgradesController::instance;
  int spent = 0;
  const Data::AirplaneItemData* newest = WeeksAirplane();
  const int newestId = newest ? static_cast<int>(newest->itemId) : -1;
  // The payment is tried last, and the airplane is selected only if it went through.
  if (newest && !up.IsAirplanePurchased(newestId) && Coins() >= newest->cost.cost &&
      sc.UseCost(kCoin, newest->cost.cost, UpgradesController::AirplaneGoods(newestId))) {
    spent += newest->cost.cost;
    Store().selectedAirplane(newestId);
  }
  // Still not owned: keep the coins for it and buy no upgrades.
  if (newest && !up.IsAirplanePurchased(newestId)) return spent;
  const int airplane = Store().selectedAirplane();
  const int reserve = NextAirplanePrice();
  for (;;) {
    int bestPrice = INT_MAX;
    Data::UpgradableTypeIDs bestType{};
    const Data::UpgradableItemData* bestNext = nullptr;
    for (Data::UpgradableTypeIDs type : Data::EnumInfo<Data::UpgradableTypeIDs>::values) {
      // More machine guns multiply the damage of every shot fired while the airplane flies, the
      // enemies' too: the careful player leaves them.
      if (type == Data::UpgradableTypeIDs::GUN_MACHINE_AMOUNT) continue;
      const Data::UpgradableItemData* next = nullptr;
      const int price = NextLevelPrice(airplane, type, &next);
      // On equal prices the type listed first wins.
      if (price >= 0 && price < bestPrice) {
        bestPrice = price;
        bestType = type;
        bestNext = next;
      }
    }
    // With 1000 coins and 600 kept back, a level at 300 is bought; the next at 150 is refused, as
    // only 700 - 600 = 100 is free.
    if (!bestNext || bestPrice > Coins() - reserve) break;
    const int level = up.GetUpgradeLevel(airplane, bestType) + 1;
    // A refused payment must end the loop, since the same cheapest level would be chosen again
    // without end.
    if (!sc.UseCost(kCoin, bestPrice, UpgradesController::UpgradeGoods(airplane, bestType, level, bestNext->itemId))) break;
    spent += bestPrice;
  }
  return spent;
}

std::string CampaignSim::Table(const std::vector<Row>& rows) {
  std::string out =
      "mission attempts replays result earned  spent kills enemies airplane levels (engine fuel tank-armour weight "
      "gears bombs armour propeller guns ammo) losses\n";
  char line[256];
  for (const Row& r : rows) {
    // The number widths match the header words so the columns line up; levels and losses come last
    // because their length varies.
    std::snprintf(line, sizeof line, "%7d %8d %7d %-6s %6d %6d %5d %7d %8d %s %s\n", r.mission, r.attempts, r.replays,
                  r.won ? "won" : "LOST", r.earned, r.spent, r.kills, r.enemies, r.airplane, r.levels.c_str(),
                  r.losses.c_str());
    out += line;
  }
  return out;
}

std::string CampaignSim::KillShare(const std::vector<Row>& rows) {
  long kills = 0, enemies = 0;
  for (const Row& r : rows) {
    kills += r.kills;
    enemies += r.enemies;
  }
  char line[160];
  // Without enemies the share is 0.0 rather than a division by zero; 30 of 40 gives 75.0 %.
  std::snprintf(line, sizeof line, "kill share: %ld of %ld enemies on the legs flown (%.1f %%)\n", kills, enemies,
                enemies > 0 ? 100.0 * static_cast<double>(kills) / static_cast<double>(enemies) : 0.0);
  return line;
}

int CampaignSim::EnemiesOnTheWay(SceneController& sc) {
  // From the starting runway to where the mission ends: the first later runway that is no fuel station.
  StageItemCtrl* stage = sc.stage.get();
  AirplaneCtrl* player = sc.player.get();
  const auto& runways = stage->Runways;
  const int start = player->GetInitialRunwaIndex();
  // No valid starting runway means no leg to count, so the answer is 0.
  if (start < 0 || start >= static_cast<int>(runways.size()) || !runways[start]) return 0;
  // From runway 0, with runway 1 a fuel station and runway 2 not, `end` moves to 2. The last
  // runway ends the walk even if it is a fuel station.
  int end = start + 1;
  while (end + 1 < static_cast<int>(runways.size()) && runways[end] && runways[end]->isFuelStation) ++end;
  if (end >= static_cast<int>(runways.size()) || !runways[end]) return 0;
  // The mission runs towards larger x, and enemies exactly level with either runway are left out.
  const float a = runways[start]->transform()->position().x, b = runways[end]->transform()->position().x;
  int n = 0;
  for (const auto& e : stage->GetEnemies())
    if (e && e->transform()->position().x > a && e->transform()->position().x < b) ++n;
  return n;
}

// The result is false so that Tick can return it directly as its "over" answer.
bool CampaignSim::Finish() {
  // Binary mode keeps the line ends the same on all platforms.
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  std::string airplanes = "airplanes on offer for coins (id week price):";
  // Lists airplanes of all weeks, as id:week:price.
  for (Data::AirplaneIDs id : Data::EnumInfo<Data::AirplaneIDs>::values)
    if (const Data::AirplaneItemData* a = Items::instance->GetAirplaneItemById(static_cast<int>(id)))
      if (a->linkedShopId == -1 && a->cost.costType == kCoin)
        airplanes += " " + std::to_string(static_cast<int>(id)) + ":" + std::to_string(a->unlockWeek) + ":" +
                     std::to_string(a->cost.cost);
  out << Table(_rows) << airplanes << '\n' << KillShare(_rows);
  if (!out) _error = _file + ": cannot be written";
  else std::fputs((Table(_rows) + KillShare(_rows)).c_str(), stdout);
  return false;
}

}  // namespace app
