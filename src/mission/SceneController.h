#pragma once
// The mission controller: loads a mission's stage and airplane, turns the airplane's landing or
// failure into victory or defeat, continues after a refuelling stop, restarts and revives, switches
// the music, and keeps the mission's economy (costs, rewards, kills, boosters).

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Data.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/time/Curve.h"
#include "engine/time/TimerScheduler.h"
#include "foundation/CoinLedger.h"
#include "mission/MissionContext.h"
#include "mission/MissionSession.h"
#include "mission/SeatPlan.h"
#include "mission/VersusMatch.h"

namespace engine {
class OrthographicCamera;
}

namespace Quorvel {

class AirplaneCtrl;
class StageItemCtrl;

class SceneController : public engine::Component {
 public:
  static engine::Ref<SceneController> instance;
  // The versus arena's mission number, outside the campaign's.
  static constexpr int kArenaMission = 100;

  // Kills by enemy kind, in the order the kinds were first killed.
  using KillMap = MissionSession::KillMap;

  // ---- Scene data and state, in declaration order ----
  std::vector<engine::Ref<AirplaneCtrl>> AirplaneItems;
  std::vector<engine::Ref<StageItemCtrl>> StageItems;
  engine::Ref<StageItemCtrl> TutorialStage;
  engine::Ref<StageItemCtrl> ArenaStage;
  engine::Ref<engine::GameObject> PlayerMissile;
  engine::Ref<engine::OrthographicCamera> MainCamera;
  // The follow-camera rig's target group object.
  engine::Ref<engine::GameObject> CameraTargetGroup;
  engine::Ref<engine::GameObject> MissionsContainer, FXContainer;
  engine::Ref<engine::GameObject> PlayerContainer;
  engine::Ref<engine::GameObject> StageContainer;
  engine::Ref<engine::GameObject> Designs;
  engine::Ref<engine::GameObject> UIRoot;
  engine::Ref<engine::Transform> PlayerSpawnPosition;
  Data::MissionConfig tutorialMissionConfig;
  Data::MissionConfig arenaMissionConfig;
  std::vector<Data::MissionConfig> missionConfigs;
  engine::Ref<AirplaneCtrl> player;
  // Player slots: how many airplanes a load places (the campaign flies one), the airplane of each
  // (the first is `player`), the ids of the airplanes of the slots after the first (missing: the
  // selected one) and the slot the camera follows.
  int slotCount = 1;
  std::vector<engine::Ref<AirplaneCtrl>> slotAirplanes;
  std::vector<int> slotAirplaneIds;
  int cameraSlot = 0;
  // Who sits in the seats of the next loads: sets slotCount and slotAirplaneIds from the plan (a
  // seat's -1 airplane is the hangar's selected one). A computer seat gets the test pilot.
  void SetSeatPlan(const SeatPlan& plan);
  const SeatPlan& seatPlan() const { return _seatPlan; }
  // The match of a versus load (the plan's mode on the arena), nullptr otherwise.
  VersusMatch* versus() const { return _versus.get(); }
  // A mission has been loaded with the plan since it was set (the match has begun).
  bool seatPlanFlown() const { return _seatPlanFlown; }
  // The slot the camera follows now (cameraSlot until its airplane is lost while another flies).
  int followedSlot() const { return _followedSlot; }
  engine::Ref<StageItemCtrl> stage;
  engine::Curve AirDensityCurve;
  // Flight ceiling in the airplane's altitude scale.
  float maxHeight = 2;
  bool missionStarted = false;
  int currentMission = 0;
  bool isRevivedMission = false;
  engine::Curve TakeOffCurve;
  bool isEndMission = false;
  // The armour cost base of each level.
  std::vector<int> costs{0, 6, 11, 21, 29, 41, 76, 141};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Mission control ----
  void LoadMission(int mission, bool isRevive);
  void UnloadMission();
  void LoadMissionAfterRefuel();
  void RestartMission();
  void Revive();
  void Victory();
  void Defeat();
  // A slot's airplane has landed (true) or is lost. With one slot that is the mission's victory or
  // defeat; with more, the mission ends once every slot has, won when one of them landed.
  void OnSlotEnded(int slot, bool landed);
  bool IsVictoryByFuelStation() const { return _session.isRefuelStop(); }
  // A pointer into the table (or the tutorial record); nullptr when the table is empty.
  const Data::MissionConfig* GetMissionConfig(int mission);
  const Data::MissionConfig* GetCurrentMissionConfig() { return GetMissionConfig(currentMission); }
  float GetDistanceOfMission(int mission);
  // The highest campaign mission of the mission table (0 without one).
  int LastMission() const;
  int GetAirplaneIndex(int airplaneId) const;
  int GetDefeatCount() const { return _session.defeatCount(); }
  void SetThrottleChangeFactor(float factor) { _throttleChangeFactor = factor; }
  float GetThrottleChangeFactor() const { return _throttleChangeFactor; }

  // ---- Sound ----
  void Init();
  void StartMenuBGM();
  void StopMenuBGM();
  void StartGameplayBGM();
  void StopGameplayBGM();
  void StopSirenSFX();
  void BlowDangerSiren();

  // ---- Economy ----
  // `purchase` holds what the coins buy: it is stored in the same commit as the payment.
  bool UseCost(int costType, int cost, CoinChange purchase = {});
  bool IsCostAvailable(int costType, int cost) const;
  void ProcessEarnedRewards(const Data::IdMap<int>* rewards);
  void ProcessEarnedRewardsBooster(const Data::IdMap<int>* rewardsBooster);
  void FinishAchievements(const std::vector<int>* achievements);
  // A destroyed enemy, by its configId (the ground enemies report their own kind here).
  void OnKilledEnemy(int configId);
  // nullptr before the first fresh load.
  const KillMap* GetKilledEnemies() const { return _session.kills(); }
  int GetEarnedRewardsCountFromKills() const;
  // The mission's own record: kills, defeats, the fuel-station stop and the end's pay, with the
  // events the screens follow.
  MissionSession& session() { return _session; }
  const MissionSession& session() const { return _session; }
  // What the stage, the airplane and everything that fights in the mission are handed.
  MissionContext& missionContext() { return _context; }
  void EquipBooster(int boosterId);
  void UnEquipBooster(int boosterId);
  void OnEquipBooster();
  bool IsEquipBooster(int boosterId) const;
  void UseBooster(int boosterId);
  bool IsUsingRocketEngineBooster() const { return _usingRocketEngineBooster; }
  bool IsUsingMissileStrikeBooster() const { return _usingMissileStrikeBooster; }
  int GetArmorUpdateCost(int airplaneId, int level) const;
  const std::vector<int>& equippedBoosters() const { return _equippedBoosters; }

  // Game time of the mission's start (the last fresh load or revive), for the result line.
  double missionStartTime() const { return _missionStartTime; }
  engine::TimerHandle showResultWindowTimer() const { return _showResultWindowTimer; }
  float lastSirenBlowedTime() const { return _lastSirenBlowedTime; }
  // The player airplane's transform, nullptr without one.
  engine::Transform* playerTransform() const;
  // The runway the airplane stands on or landed on, -1 without an airplane.
  int playerRunwayIndex() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f);

 private:
  void _LoadStage(int stageIndex);
  void _DropDevelopmentMissile();
  void _LoadPlayer(int runwayIndex);
  void _PrepareForEndMission();
  void _CancelAllTimers();
  void _OnBoosterTimerEnded(int boosterId);
  void _StartResultTimer(bool victory);
  // Pays the distance and the kills, and records a win, in one commit of the store.
  void _PayMissionEnd(bool victory);
  // Pays what the mission earned after it ended (a bomb still falling, a wreck still sliding),
  // just before the result is due.
  void _SettleMissionPay();
  // What touches the airplane itself.
  static void _AddAirplaneFields(engine::FieldTable<SceneController>& f);
  void _HidePlayerTemplateInScene();
  void _DestroyPlayer();
  void _PlaceRevivedPlayer(engine::Vec3 position);
  void _FillPlayerForEndMission();
  // Versus (SceneControllerVersus.cpp).
  void _StartVersus();
  void _OnVersusSlotEnded(int slot, bool landed);
  void _UpdateVersus();
  void _EndVersus();
  void _CancelVersusTimers();

  MissionSession _session;
  MissionContext _context;
  engine::TimerHandle _showResultWindowTimer = 0;
  std::vector<int> _equippedBoosters;
  bool _usingRocketEngineBooster = false;
  bool _usingMissileStrikeBooster = false;
  engine::TimerHandle _rocketEngineBoosterTimer = 0;
  engine::TimerHandle _missileStrikeBoosterTimer = 0;
  float _lastSirenBlowedTime = 0;
  float _throttleChangeFactor = 0;
  double _missionStartTime = 0;
  // The slot the camera follows now: the chosen one until it is lost while another flies.
  int _followedSlot = 0;
  SeatPlan _seatPlan;
  std::unique_ptr<VersusMatch> _versus;
  // A slot's airplane waiting to come back on its runway.
  std::vector<engine::TimerHandle> _versusTimers;
  bool _seatPlanFlown = false;
  // The end being paid was a landing (which pays the whole leg).
  bool _missionPaidLanding = false;
};

}  // namespace Quorvel
