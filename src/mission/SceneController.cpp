/*
 * Runs a mission from loading to payment and keeps the coin and booster rules around it.
 * LoadMission copies the stage, then the player, and missionStarted opens the way for one end:
 * OnSlotEnded leads to Victory or Defeat, which pay, start a delayed result timer and close the
 * flag again. UnloadMission has to come before another load, because it destroys the stage and
 * player and cancels pending timers. Scores and pay live in _session, lasting values in
 * LocalStore, and windows are reached through MissionScreens, which may be absent.
 */
#include "mission/SceneController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/Items.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/ObjectPooler.h"
#include "foundation/SceneUtils.h"
#include "foundation/SoundController.h"
#include "mission/BulletBaseCtrl.h"
#include "mission/MissionConfigFields.h"
#include "mission/MissionScreens.h"
#include "mission/PlayerAirplaneOps.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"
#include "mission/TutorialHooks.h"
#include "services/AnalyticsController.h"
#include "engine/render/Camera.h"

namespace Quorvel {

engine::Ref<SceneController> SceneController::instance;

namespace {
constexpr int kMaxDefeatCount = 8;

void PlaySound(std::string_view name) {
  if (SoundController::instance) SoundController::instance->Play(name);
}
void StopSound(std::string_view name) {
  if (SoundController::instance) SoundController::instance->Stop(name);
}
constexpr float kResultWindowDelay = 2.0f;
}  // namespace

// ---------------------------------------------------------------- creation

void SceneController::Awake() {
  // Published first, so that code called from the rest of Awake can already find the controller.
  instance = engine::Ref<SceneController>(this);
  if (Designs) Designs->SetActive(false);
  if (UIRoot) UIRoot->SetActive(true);
  _HidePlayerTemplateInScene();
  // The store keeps a callback holding a plain pointer to this controller, which is why OnDestroy
  // has to clear it.
  if (LocalStore::instance) LocalStore::instance->missionWeek = [this](int mission) {
      const Data::MissionConfig* config = GetMissionConfig(mission);
      return config ? config->weekIndex : 0;
    };
  // The context is filled before Attach hands this controller to the screens. Stages and
  // projectiles receive its address, so it has to stay in place as long as they use it.
  _context.mission = this;
  _context.session = &_session;
  _context.screens = MissionScreens::Get();
  _context.gameplayRandom = &engine::Random::Global();
  _context.presentationRandom = &engine::Random::Presentation();
  if (MissionScreens* screens = MissionScreens::Get()) screens->Attach(*this);
}

void SceneController::OnDestroy() {
  _CancelAllTimers();
  _CancelVersusTimers();
  // _CancelAllTimers covers the booster timers only; the result timer has to be cancelled on its
  // own.
  if (_showResultWindowTimer) engine::CancelTimer(_showResultWindowTimer);
  _showResultWindowTimer = 0;
  // If another controller has taken over the instance, its registration and its store callback
  // must stay untouched.
  if (instance.get() == this) {
    instance.reset();
    if (LocalStore::instance) LocalStore::instance->missionWeek = nullptr;
  }
}

void SceneController::Update() {
  // Comes before the environment test because versus play runs in production too.
  _UpdateVersus();
  // Development shortcuts; none in a shipped build.
  if (__Config::env == Data::ENVIRONMENT::PRODUCTION) return;
  // The victory key works in the development environment only, while the two keys below work in
  // every environment except production.
  if (__Config::env == Data::ENVIRONMENT::DEVELOPMENT && engine::Input::GetKeyDown(engine::Key::V)) Victory();
  if (engine::Input::GetKeyDown(engine::Key::R)) Revive();
  if (engine::Input::GetKeyDown(engine::Key::M)) _DropDevelopmentMissile();
}

// A player missile where the pointer is, fired to the right: explosions on demand.
void SceneController::_DropDevelopmentMissile() {
  if (!PlayerMissile || !MainCamera) return;
  const engine::Vec2 at = MainCamera->ScreenToWorldPoint(engine::Input::mousePosition());
  engine::GameObject* copy = Utils::CreateInstance(*PlayerMissile, nullptr, false);
  copy->transform()->set_localRotation(0);
  copy->transform()->set_position({at.x, at.y, 0});
  // The context goes in before activation and the shot is fired after it. A copy without a bullet
  // component could never fly, so it is destroyed at the end.
  if (BulletBaseCtrl* missile = copy->GetComponent<BulletBaseCtrl>()) missile->SetMissionContext(&_context);
  copy->SetActive(true);
  if (BulletBaseCtrl* missile = copy->GetComponent<BulletBaseCtrl>()) missile->Fire({1, 0}, false);
  else engine::Destroy(copy);
}

// ---------------------------------------------------------------- mission records

const Data::MissionConfig* SceneController::GetMissionConfig(int mission) {
  // The arena is tested first, so its number is never looked up in the campaign list.
  if (mission == kArenaMission) return &arenaMissionConfig;
  if (mission >= 0) {
    for (const auto& config : missionConfigs)
      if (config.mission == mission) return &config;
    // A campaign number without a record uses the last record; null comes back only when the list
    // is empty.
    return missionConfigs.empty() ? nullptr : &missionConfigs.back();
  }
  // Both tutorial parts share one record; the part picks its starting runway.
  if (mission == -1) tutorialMissionConfig.runwayIndex = 0;
  // The call writes to the shared record: a pointer obtained for -1 shows runway 1 after a request
  // for -2. Other negative numbers keep the runway set last.
  if (mission == -2) tutorialMissionConfig.runwayIndex = 1;
  return &tutorialMissionConfig;
}

// Takes the highest number of the whole list, so the order of the records does not matter; an
// empty list gives 0.
int SceneController::LastMission() const {
  int last = 0;
  for (const auto& config : missionConfigs) last = std::max(last, config.mission);
  return last;
}

// Measures along x from the starting runway to the next one, on the stage template, so it works
// without a loaded mission. The fallback distance is returned whenever a record, template or
// runway is missing.
float SceneController::GetDistanceOfMission(int mission) {
  constexpr float kNoDistance = 100;
  const Data::MissionConfig* config = GetMissionConfig(mission);
  // Weeks count from 1 and the stage list from 0: week 1 uses StageItems[0], and week 0 has no
  // entry.
  if (!config || config->weekIndex < 1 || config->weekIndex > static_cast<int>(StageItems.size()))
    return kNoDistance;
  StageItemCtrl* stageTemplate = StageItems[config->weekIndex - 1].get();
  if (!stageTemplate) return kNoDistance;
  const auto& runways = stageTemplate->Runways;
  const int r = config->runwayIndex;
  // The next runway must exist as well: with 3 runways, r may be 0 or 1 but not 2.
  if (r < 0 || r + 1 >= static_cast<int>(runways.size()) || !runways[r] || !runways[r + 1]) return kNoDistance;
  return runways[r + 1]->transform()->position().x - runways[r]->transform()->position().x;
}

// ---------------------------------------------------------------- load and unload

void SceneController::LoadMission(int mission, bool isRevive) {
  // Also set on a fresh load, so the mark of an earlier revive does not carry over.
  isRevivedMission = isRevive;
  _seatPlanFlown = true;
  if (ObjectPooler::instance) ObjectPooler::instance->ReturnAllToPool();
  currentMission = mission;
  _session.OnLoad(mission, isRevive);
  StartGameplayBGM();
  StopMenuBGM();

  const Data::MissionConfig* config = GetMissionConfig(mission);
  // A missing record gives -1, which _LoadStage treats like the tutorial, as it does a record of
  // week 0.
  const int stageIndex = config ? config->weekIndex - 1 : -1;
  const int startRunway = mission == -2 ? 1 : (config ? config->runwayIndex : 0);

  // Every load starts with the camera on its own slot again, undoing a switch made by OnSlotEnded
  // when that player went down.
  _followedSlot = cameraSlot;
  _LoadStage(stageIndex);
  _StartVersus();
  if (stage) {
    // The player needs the stage copy made above, since it is placed on one of that stage's
    // runways; without a stage neither is set up.
    _LoadPlayer(startRunway);
    stage->Init(mission, false);
  }
  if (MissionScreens* screens = MissionScreens::Get()) screens->OnMissionLoaded();
  if (TutorialHooks* tutorial = TutorialHooks::Get()) {
    // A revive resumes at the landing part of the tutorial instead of starting the tutorial over.
    if (isRevive) tutorial->SetTutorialLandingEnable();
    else tutorial->Init();
  }
  _showResultWindowTimer = 0;  // forgotten, not cancelled
  _missionStartTime = engine::Time::time();

  if (!isRevive) {
    // Only a fresh load drops the equipped boosters; after a revive they are still equipped,
    // though their running timers are cancelled below.
    _equippedBoosters.clear();
    _CancelAllTimers();
    isEndMission = false;
    return;
  }
  // The airplane was first loaded on the runway and is now moved to the revive position. If either
  // object is missing, booster timers and isEndMission stay as they were.
  if (stage && player) {
    _PlaceRevivedPlayer(stage->GetRevivePosition(startRunway));
    _CancelAllTimers();
    isEndMission = false;
  }
}

// Picks the template by mission kind: the arena first, then the tutorial for a negative index,
// then the stage of the week. An index past the list finds no template, and the method returns
// without touching stage or missionStarted.
void SceneController::_LoadStage(int stageIndex) {
  StageItemCtrl* stageTemplate = nullptr;
  if (currentMission == kArenaMission) {
    stageTemplate = ArenaStage.get();
  } else if (stageIndex < 0) {
    stageTemplate = TutorialStage.get();
  } else if (stageIndex < static_cast<int>(StageItems.size()) && StageContainer) {
    stageTemplate = StageItems[stageIndex].get();
  }
  if (!stageTemplate) return;
  engine::GameObject* copy = Utils::CreateInstance(*stageTemplate->gameObject(), StageContainer.get(), true);
  stage = engine::Ref<StageItemCtrl>(copy ? copy->GetComponent<StageItemCtrl>() : nullptr);
  if (stage) stage->SetMissionContext(&_context);
  // Set only when a stage exists, because Victory and Defeat do nothing while this flag is false.
  if (stage) missionStarted = true;
}

// Clears what belongs to the running mission but leaves currentMission alone, which RestartMission
// and Revive rely on to load the same one again.
void SceneController::UnloadMission() {
  if (ObjectPooler::instance) ObjectPooler::instance->ReturnAllToPool();
  StartMenuBGM();
  StopGameplayBGM();
  StopSirenSFX();
  if (stage) {
    // The stage gets its own Unload while it is still active and referenced; only then is it
    // switched off and destroyed.
    stage->Unload();
    // Inert at once, like the airplane: its enemies must not fight a mission loaded in this frame.
    stage->gameObject()->SetActive(false);
    engine::Destroy(stage->gameObject());
  }
  stage.reset();
  _DestroyPlayer();
  _CancelVersusTimers();
  // Without this reset, OnSlotEnded would still send the ends of the next ordinary mission to the
  // versus rules.
  _versus.reset();
  missionStarted = false;
  if (MissionScreens* screens = MissionScreens::Get()) screens->OnMissionUnloaded();
  // The controller outlives the mission, so a pending timer would otherwise raise the old
  // mission's result after the unload.
  if (_showResultWindowTimer) engine::CancelTimer(_showResultWindowTimer);
  _showResultWindowTimer = 0;
  _CancelAllTimers();
}

// Continues the same stage after a fuel stop: the player is replaced by a fresh airplane on the
// same runway, and the stage is initialised again rather than copied anew.
void SceneController::LoadMissionAfterRefuel() {
  if (!stage) return;
  if (player) {
    // Read before the airplane is destroyed, because the runway index is taken from it.
    const int runway = playerRunwayIndex();
    _DestroyPlayer();
    _LoadPlayer(runway);
  }
  stage->Init(currentMission, true);
  // Victory cleared this flag at the fuel stop; without setting it again the next landing or crash
  // would not count as an end.
  missionStarted = true;
  if (MissionScreens* screens = MissionScreens::Get()) screens->OnMissionLoaded();
  // Mission 21 enters its closing phase only here, after a refuel; the LoadMission path leaves
  // isEndMission false.
  if (currentMission == 21) _PrepareForEndMission();
}

void SceneController::RestartMission() {
  UnloadMission();
  // The loading window loads the same mission again; without one (headless runs), load directly.
  MissionScreens* screens = MissionScreens::Get();
  // The window's answer decides who loads: true leaves the loading to the window, false or no
  // screens at all loads here, so the mission is not loaded twice.
  if (!screens || !screens->ShowMissionLoadingWindow(currentMission)) LoadMission(currentMission, false);
}

void SceneController::Revive() {
  UnloadMission();
  LoadMission(currentMission, true);
  // The pause countdown with the throttle-down instruction, and the instruction once more later.
  engine::ScheduleTimer(0.2f, [] {
    MissionScreens* screens = MissionScreens::Get();
    if (!screens) return;
    screens->ShowRevivePause();
    screens->ShowThrottleDownInstruction();
  });
  engine::ScheduleTimer(2.0f, [] {
    if (MissionScreens* screens = MissionScreens::Get()) screens->ShowThrottleDownInstruction();
  });
}

// ---------------------------------------------------------------- ends

void SceneController::Victory() {
  // The first end wins: later landings or crashes of the same mission return here, so it is
  // neither paid nor counted twice.
  if (!missionStarted) return;
  missionStarted = false;
  if (currentMission < 0)
    if (TutorialHooks* tutorial = TutorialHooks::Get()) tutorial->FinishTutorial();
  // A stop left over from an earlier landing would make the payment test below skip the final
  // landing too.
  _session.ClearRefuelStop();
  if (stage && player) {
    const int runway = playerRunwayIndex();
    engine::Log::Info(std::to_string(runway));
    if (stage->IsRunwayFuelStation(runway)) _session.StopToRefuel(runway);
  }
  // A fuel-station stop pays nothing: the whole mission pays when it finally ends.
  if (!_session.isRefuelStop()) _PayMissionEnd(true);
  // A refuel stop starts this timer as well; only the payment above is left out.
  _StartResultTimer(true);
  if (AnalyticsController::instance) AnalyticsController::instance->Track(AnalyticsController::MissionWinEvent(currentMission));
}

void SceneController::SetSeatPlan(const SeatPlan& plan) {
  _seatPlan = plan;
  _seatPlanFlown = false;
  // An empty plan becomes one default seat, so slotCount is at least 1.
  if (_seatPlan.seats.empty()) _seatPlan.seats.push_back(Seat{});
  slotCount = static_cast<int>(_seatPlan.seats.size());
  slotAirplaneIds.clear();
  // Seat 0 is left out of the list: a plan of three seats gives slotCount 3 and two ids, with seat
  // 1 at position 0.
  for (size_t seat = 1; seat < _seatPlan.seats.size(); ++seat) slotAirplaneIds.push_back(_seatPlan.seats[seat].airplaneId);
}

// One entry for the end of any airplane. Versus play has its own rules, a single slot ends the
// mission directly, and several slots wait until the last one has landed or crashed.
void SceneController::OnSlotEnded(int slot, bool landed) {
  if (_versus) {
    _OnVersusSlotEnded(slot, landed);
    return;
  }
  if (slotCount <= 1) {
    landed ? Victory() : Defeat();
    return;
  }
  if (!missionStarted) return;
  // The session records this slot before anything else is decided, so the search below no longer
  // finds it flying.
  const bool allEnded = _session.EndSlot(slot, landed, slotCount);
  // A downed player watches one still flying.
  if (!landed && slot == _followedSlot && !allEnded)
    for (int s = 0; s < slotCount; ++s)
      if (_session.SlotFlying(s)) {
        _followedSlot = s;
        if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->FollowSlot(*this, s);
        break;
      }
  if (!allEnded) return;
  // One landing is enough: with three slots, two crashes and one landing make a victory.
  _session.AnySlotLanded() ? Victory() : Defeat();
}

// Mirrors Victory, with the same guard against a second end, but it also counts the defeat and
// always pays, since a crash is never a refuel stop.
void SceneController::Defeat() {
  if (!missionStarted) return;
  missionStarted = false;
  _session.CountDefeat(currentMission, kMaxDefeatCount);
  if (MissionScreens* screens = MissionScreens::Get()) screens->CloseTutorialsWindow();
  _PayMissionEnd(false);
  _StartResultTimer(false);
}

// Pays distance and kills at the end and records the win in the same step. The kind of end is kept
// in _missionPaidLanding so that the later settlement measures the distance by the same rule.
void SceneController::_PayMissionEnd(bool victory) {
  // A landing pays the whole leg; a defeat at most up to the next runway's landing zone.
  _missionPaidLanding = victory;
  const int coins = _session.PayEnd(stage ? stage->GetEarnedRewardsCount(victory) : 0, GetEarnedRewardsCountFromKills());
  if (LocalStore* store = LocalStore::instance) {
    // "wins" is the highest mission won: replaying an earlier one never lowers it, and it never
    // goes past the last mission of the campaign.
    const int wins = store->GetDataInt(StoreKeys::WINS, 0);
    // With 4 as the stored value, winning mission 5 raises it to 5, while winning mission 3
    // changes nothing. Tutorials are negative and never count.
    const bool won = victory && currentMission >= 0 && currentMission > wins && currentMission <= LastMission();
    // The win and its pay go in one commit: a crash between two writes would keep one of them.
    CoinChange pay{coins};
    if (won) pay.goods.emplace_back(StoreKeys::WINS, currentMission);
    CoinLedger::Commit(*store, pay);
  }
  // Raised after the commit, so listeners that read the store find the coins and the win already
  // handled.
  _session.missionEnded.Raise({victory, _session.pay()});
}

// Counts distance and kills again when the result is due, because kills are still recorded after
// the end. Only the difference reported by Settle is paid, not the whole sum a second time. If the
// stage has gone, the distance paid before is used again.
void SceneController::_SettleMissionPay() {
  const int distance = stage ? stage->GetEarnedRewardsCount(_missionPaidLanding) : _session.pay().distance;
  const int extra = _session.Settle(distance, GetEarnedRewardsCountFromKills());
  if (extra > 0 && LocalStore::instance) CoinLedger::Commit(*LocalStore::instance, {extra});
}

void SceneController::_StartResultTimer(bool victory) {
  engine::Ref<SceneController> self(this);
  _showResultWindowTimer = engine::ScheduleTimer(kResultWindowDelay, [self, victory] {
    if (!self) return;
    // Cleared before the event, so a listener that unloads the mission does not try to cancel a
    // timer that has already fired.
    self->_showResultWindowTimer = 0;
    self->_SettleMissionPay();
    self->_session.resultDue.Raise({victory, self->_session.pay()});
  });
}

void SceneController::_PrepareForEndMission() {
  isEndMission = true;
  _FillPlayerForEndMission();
  PlaySound("EndOfWar");
  StopSound("BattlefieldSound");
  StopSound("TrainLoop");
}

// ---------------------------------------------------------------- sound

void SceneController::Init() { StartMenuBGM(); }
void SceneController::StartMenuBGM() {
  PlaySound("BGMSad");
  PlaySound("BGMFighter");
}
void SceneController::StopMenuBGM() {
  StopSound("BGMSad");
  StopSound("BGMFighter");
}
void SceneController::StartGameplayBGM() { PlaySound("BattlefieldSound"); }
// Also stops the closing music, which _PrepareForEndMission starts in place of the battlefield
// sound.
void SceneController::StopGameplayBGM() {
  StopSound("BattlefieldSound");
  StopSound("EndOfWar");
}
void SceneController::StopSirenSFX() { StopSound("Siren"); }

void SceneController::BlowDangerSiren() {
  const float now = static_cast<float>(engine::Time::time());
  // Keeps at least 20 seconds of game time between sirens: after one at 100 seconds, calls are
  // ignored until 120. An ignored call does not extend the wait.
  if (now - _lastSirenBlowedTime < 20.0f) return;
  _lastSirenBlowedTime = now;
  PlaySound("Siren");
}

// ---------------------------------------------------------------- economy

bool SceneController::UseCost(int costType, int cost, CoinChange purchase) {
  // Other cost types are refused without opening the shop; only a lack of coins leads there.
  if (costType != static_cast<int>(Data::ResourceItemIDs::COIN) || !LocalStore::instance) return false;
  if (LocalStore::instance->GetCoinCount() >= cost) {
    // Overwrites any coin value the caller put in. Price and goods then travel in one change, so
    // neither is committed without the other.
    purchase.coins = -static_cast<long long>(cost);
    return CoinLedger::Commit(*LocalStore::instance, purchase);
  }
  if (MissionScreens* screens = MissionScreens::Get()) screens->ShowShopWindow();
  return false;
}

// The same test UseCost makes, but without spending anything or opening a window.
bool SceneController::IsCostAvailable(int costType, int cost) const {
  return costType == static_cast<int>(Data::ResourceItemIDs::COIN) && LocalStore::instance &&
         cost <= LocalStore::instance->GetCoinCount();
}

void SceneController::ProcessEarnedRewards(const Data::IdMap<int>* rewards) {
  if (!rewards || rewards->empty() || !LocalStore::instance) return;
  for (const auto& [resource, count] : *rewards)
    if (resource == static_cast<int>(Data::ResourceItemIDs::COIN)) CoinLedger::Commit(*LocalStore::instance, {count});
}

void SceneController::ProcessEarnedRewardsBooster(const Data::IdMap<int>* rewardsBooster) {
  if (!rewardsBooster || rewardsBooster->empty() || !LocalStore::instance) return;
  // Adds to the stored counts instead of replacing them: 2 in store and 3 earned make 5. The
  // screens are told once, after the last booster.
  for (const auto& [booster, count] : *rewardsBooster)
    LocalStore::instance->SetBoosterCount(booster, LocalStore::instance->GetBoosterCount(booster) + count);
  if (MissionScreens* screens = MissionScreens::Get()) screens->OnBoosterCountsChanged();
}

void SceneController::FinishAchievements(const std::vector<int>* achievements) {
  if (!achievements || !LocalStore::instance) return;
  // Each achievement is stored before the screens hear of it. The closing call after the loop
  // comes once, even for an empty list.
  for (int id : *achievements) {
    LocalStore::instance->SetAchievement(id);
    if (MissionScreens* screens = MissionScreens::Get()) screens->OnAchievementFinished(id);
  }
  if (MissionScreens* screens = MissionScreens::Get()) screens->OnAchievementsFinished();
}

void SceneController::OnKilledEnemy(int configId) { _session.CountKill(configId); }

int SceneController::GetEarnedRewardsCountFromKills() const {
  const KillMap* kills = _session.kills();
  if (!kills || !Items::instance) return 0;
  // The mission number multiplies the reward: 3 kills worth 10 each give 120 in mission 4.
  // Tutorials and mission 0 have factor 0 and pay nothing for kills.
  const long long factor = std::clamp(currentMission, 0, 9999);
  long long sum = 0;
  for (const auto& [kind, count] : *kills) {
    const Data::SceneItemData* record = Items::instance->GetSceneItemById(kind);
    // Kinds without a record earn nothing and do not stop the count.
    if (!record) continue;
    sum += static_cast<long long>(count) * record->rewardOnDestroy * factor;
  }
  // The sum is built in 64 bits and limited here, so a very large total does not wrap when it
  // becomes an int.
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void SceneController::EquipBooster(int boosterId) {
  // A booster is listed once however often it is chosen, so OnEquipBooster takes only one from the
  // store; the analytics event is still sent each time.
  if (std::find(_equippedBoosters.begin(), _equippedBoosters.end(), boosterId) == _equippedBoosters.end())
    _equippedBoosters.push_back(boosterId);
  if (AnalyticsController::instance) AnalyticsController::instance->Track(AnalyticsController::BoosterEquipEvent(boosterId));
}

void SceneController::UnEquipBooster(int boosterId) { std::erase(_equippedBoosters, boosterId); }

// Takes one of each equipped booster from the store, never below 0. The list itself stays, so a
// second call would take another one of each.
void SceneController::OnEquipBooster() {
  if (!LocalStore::instance) return;
  for (int booster : _equippedBoosters)
    LocalStore::instance->SetBoosterCount(booster, std::max(0, LocalStore::instance->GetBoosterCount(booster) - 1));
}

bool SceneController::IsEquipBooster(int boosterId) const {
  return std::find(_equippedBoosters.begin(), _equippedBoosters.end(), boosterId) != _equippedBoosters.end();
}

void SceneController::UseBooster(int boosterId) {
  const Data::BoosterItemData* record = Items::instance ? Items::instance->GetBoosterItemById(boosterId) : nullptr;
  if (!record) return;
  engine::Ref<SceneController> self(this);
  if (boosterId == static_cast<int>(Data::BoosterItemIDs::BOOSTER_MISSILE_STRIKE)) {
    // A second use while the first is running is ignored; it neither restarts nor lengthens the
    // effect.
    if (_missileStrikeBoosterTimer) return;
    _usingMissileStrikeBooster = true;
    // The handle marks the booster as running until _OnBoosterTimerEnded or _CancelAllTimers sets
    // it back to 0.
    _missileStrikeBoosterTimer = engine::ScheduleTimer(record->duration, [self, boosterId] {
      if (self) self->_OnBoosterTimerEnded(boosterId);
    });
  } else if (boosterId == static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE)) {
    if (_rocketEngineBoosterTimer) return;
    _usingRocketEngineBooster = true;
    _rocketEngineBoosterTimer = engine::ScheduleTimer(record->duration, [self, boosterId] {
      if (self) self->_OnBoosterTimerEnded(boosterId);
    });
  }
}

// Anything but the missile strike is treated as the rocket engine, so a third timed booster would
// need its own branch here as well as in UseBooster.
void SceneController::_OnBoosterTimerEnded(int boosterId) {
  if (boosterId == static_cast<int>(Data::BoosterItemIDs::BOOSTER_MISSILE_STRIKE)) {
    _usingMissileStrikeBooster = false;
    _missileStrikeBoosterTimer = 0;
  } else {
    _usingRocketEngineBooster = false;
    _rocketEngineBoosterTimer = 0;
  }
  // Each equipped booster works once per mission: its overlay button goes away.
  UnEquipBooster(boosterId);
}

// Ends both effects at once but, unlike a timer that runs out, leaves the boosters in the equipped
// list.
void SceneController::_CancelAllTimers() {
  if (_rocketEngineBoosterTimer) engine::CancelTimer(_rocketEngineBoosterTimer);
  if (_missileStrikeBoosterTimer) engine::CancelTimer(_missileStrikeBoosterTimer);
  _rocketEngineBoosterTimer = _missileStrikeBoosterTimer = 0;
  _usingRocketEngineBooster = _usingMissileStrikeBooster = false;
}

int SceneController::GetArmorUpdateCost(int airplaneId, int level) const {
  // Levels count from 1, so level 1 reads costs[0]. A level outside 1 to 8 or past the list gives
  // -1, which callers must not take for a price.
  if (level < 1 || level > 8 || level > static_cast<int>(costs.size())) return -1;
  const long long base = static_cast<long long>(costs[level - 1]) * 5;
  const int i = GetAirplaneIndex(airplaneId);
  // The airplane at index 0, or one that is not found with a negative index, pays the base price
  // without any tripling.
  if (i <= 0) return static_cast<int>(base);
  // The price triples once per index: a cost of 100 gives a base of 500, and index 2 makes it
  // 4500. For AIRPLANE_8 the current week takes the place of the index.
  const int exponent = airplaneId == static_cast<int>(Data::AirplaneIDs::AIRPLANE_8)
                           ? (LocalStore::instance ? LocalStore::instance->GetCurrentWeek() : 0)
                           : i;
  long long price = base;
  // Stopping once the price passes INT_MAX keeps the 64-bit product from overflowing, whatever the
  // exponent; the return then limits it to INT_MAX.
  for (int k = 0; k < exponent && price <= INT_MAX; ++k) price *= 3;
  return static_cast<int>(std::min<long long>(price, INT_MAX));
}

// ---------------------------------------------------------------- fields

template <class T>
void SceneController::Fields(engine::FieldTable<T>& f) {
  // The strings are the keys under which the values are stored, so renaming one breaks existing
  // data even though the code still compiles.
  f.Add("StageItems", &SceneController::StageItems)
      .Add("TutorialStage", &SceneController::TutorialStage)
      .Add("ArenaStage", &SceneController::ArenaStage)
      .Add("arenaMissionConfig", &SceneController::arenaMissionConfig)
      .Add("PlayerMissile", &SceneController::PlayerMissile)
      .Add("MainCamera", &SceneController::MainCamera)
      .Add("CameraTargetGroup", &SceneController::CameraTargetGroup)
      .Add("MissionsContainer", &SceneController::MissionsContainer)
      .Add("FXContainer", &SceneController::FXContainer)
      .Add("PlayerContainer", &SceneController::PlayerContainer)
      .Add("StageContainer", &SceneController::StageContainer)
      .Add("Designs", &SceneController::Designs)
      .Add("UIRoot", &SceneController::UIRoot)
      .Add("PlayerSpawnPosition", &SceneController::PlayerSpawnPosition)
      .Add("tutorialMissionConfig", &SceneController::tutorialMissionConfig)
      .Add("missionConfigs", &SceneController::missionConfigs)
      .Add("AirDensityCurve", &SceneController::AirDensityCurve)
      .Add("maxHeight", &SceneController::maxHeight)
      .Add("TakeOffCurve", &SceneController::TakeOffCurve)
      .Add("costs", &SceneController::costs);
  // The airplane fields come from the registered PlayerAirplaneOps, because this folder does not
  // include the airplane types.
  _AddAirplaneFields(f);
}
// The template body is in this source file, so other files can link to it only through this
// explicit instantiation.
template void SceneController::Fields<SceneController>(engine::FieldTable<SceneController>&);

}  // namespace Quorvel
