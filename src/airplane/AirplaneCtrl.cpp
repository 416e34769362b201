/*
 * Runs the player airplane from Init to Unload. The physics step starts the engines, pushes the
 * body and refreshes drag, while the frame update moves the landing gear, measures altitude and
 * decides whether the flight has ended in a landing, a stop off the runway or a loss. Those
 * outcomes go to the mission controller by slot, with the first defeat reason kept. Init has to
 * come first, since it fetches the rigid body and sets up the parts; most parts and the mission
 * itself may be absent and are checked before use.
 */
#include "airplane/AirplaneCtrl.h"

#include <algorithm>

#include <cmath>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneEngineCtrl.h"
#include "airplane/AirplaneFXCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CameraController.h"
#include "airplane/DefeatReason.h"
#include "airplane/GroundCheckCtrl.h"
#include "airplane/LandingIndicatorCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/TutorialHooks.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "data/Items.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "foundation/Accessibility.h"
#include "foundation/FXController.h"
#include "foundation/LocalStore.h"
#include "foundation/SoundController.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/UpgradesController.h"

namespace Quorvel {

namespace {
// Without a sound controller the request is dropped, so flight code can call this freely.
void PlaySound(const char* name) {
  if (SoundController::instance) SoundController::instance->Play(name);
}
void StopSound(const char* name) {
  if (SoundController::instance) SoundController::instance->Stop(name);
}
// Falls back to level 1 when there is no upgrades controller, which gives the airplane 8 rounds
// and no bombs in Init.
int UpgradeLevel(int airplane, Data::UpgradableTypeIDs type) {
  UpgradesController* upgrades = UpgradesController::instance.get();
  return upgrades ? upgrades->GetUpgradeLevel(airplane, type, -1) : 1;
}
bool HasAchievement(Data::AchievementIDs id) {
  return LocalStore::instance && LocalStore::instance->GetAchievement(static_cast<int>(id));
}
// Gives nullptr for a missing mission or stage and for an index outside the list, so callers may
// ask for the runway after the last one and test the result.
RunwayCtrl* StageRunway(const SceneController* sc, int index) {
  if (!sc || !sc->stage) return nullptr;
  const auto& runways = sc->stage->Runways;
  if (index < 0 || index >= static_cast<int>(runways.size())) return nullptr;
  return runways[index].get();
}
}  // namespace

void AirplaneCtrl::Awake() { BaseRigidBodyCtrl::Awake(); }

bool AirplaneCtrl::IsHigherPlaneFor(const Data::AirplaneItemData* record, const Data::MissionConfig* mission) {
  if (!record || !mission || !Items::instance) return true;
  // Measured against the latest airplane there is by this week: after the last one (the second
  // campaign's weeks) no later airplane exists to equip.
  const int week = mission->weekIndex;
  // With airplanes unlocking in weeks 0, 3 and 6 and a mission in week 4, latest becomes 3. The
  // airplanes of weeks 3 and 6 then pass, and the one of week 0 passes only if it is purchasable.
  int latest = 0;
  for (const auto& plane : Items::instance->GetAllAirplaneItemsData())
    if (plane.unlockWeek <= week) latest = std::max(latest, plane.unlockWeek);
  // A negative week passes any airplane, whatever its unlock week.
  return week < 0 || record->unlockWeek >= latest ? true : record->isPurchasable;
}

// Prepares a freshly placed airplane for a flight from the given runway. The parts, weapons, gear
// and brake are set up only when a rigid body is found; the altitude and look-ahead routines start
// either way.
void AirplaneCtrl::Init(int initialRunwayIndex) {
  if (!GroundCheck) GroundCheck = gameObject()->GetComponentInChildren<GroundCheckCtrl>();

  const int id = static_cast<int>(itemId);
  const Data::AirplaneItemData* record = Items::instance ? Items::instance->GetAirplaneItemById(id) : nullptr;
  SceneController* sc = Mission();
  const Data::MissionConfig* missionConfig = sc ? sc->GetCurrentMissionConfig() : nullptr;
  isHigerPlane = IsHigherPlaneFor(record, missionConfig);
  engine::Log::Info(std::string("isDefaultPlane ") + (isHigerPlane ? "True" : "False"));

  _initialRunwayIndex = initialRunwayIndex;
  defeatReason.clear();
  _engineStarted = false;
  _isEngineStopped = false;

  // Fetched before anything else is set up because the parts below receive this body, and the
  // engine step later pushes it through _rb.
  _rb = GetComponent<engine::Rigidbody2D>();
  if (engine::Rigidbody2D* rb = _rb.get()) {
    rb->set_mass(weight);
    if (CenterOfGravity) rb->set_centerOfMass(CenterOfGravity->localPosition().xy());
    if (Input) Input->Init();
    if (Characteristics) Characteristics->Init(rb, Input.get(), Damage.get());
    for (auto& wheel : Wheels)
      if (wheel) wheel->Init(this);
    if (Fuel && sc) Fuel->Init(this, missionConfig ? missionConfig->fuelPercentage : 0.0f);
    if (Damage) Damage->Init(this);
    if (FX) FX->Init();
    if (TestCharacteristics) TestCharacteristics->Init(this, rb, Input.get());

    if (PlayerShoot) {
      PlayerShoot->type = PlayerShootBaseCtrl::Type::Bullet;
      // Eight rounds per level: level 3 gives 24, or 96 in versus. The -1 of the achievement is
      // not a count, so the versus factor below is applied to positive totals only.
      PlayerShoot->totalCount = HasAchievement(Data::AchievementIDs::UNLIMITED_AMMO)
                                    ? -1
                                    : 8 * UpgradeLevel(id, Data::UpgradableTypeIDs::GUN_AMMO_AMOUNT);
      // An airplane takes more rounds to bring down than a gun on the ground: a versus sortie
      // carries four racks.
      if (sc && sc->versus() && PlayerShoot->totalCount > 0) PlayerShoot->totalCount *= 4;
    }
    if (MissileLauncher) {
      MissileLauncher->type = PlayerShootBaseCtrl::Type::Bomb;
      // The first level carries no bombs: level 1 gives 0 and level 4 gives 3.
      MissileLauncher->totalCount = HasAchievement(Data::AchievementIDs::UNLIMITED_BOMBS)
                                        ? -1
                                        : UpgradeLevel(id, Data::UpgradableTypeIDs::BOMBS) - 1;
    }

    _isLanded = false;
    // The flight begins on the runway with wheels down and brakes on.
    _landingGearActivated = true;
    _brakeActivated = true;
    _currentRunwayIndex = initialRunwayIndex;

    auto* indicator = gameObject()->GetComponentInChildren<LandingIndicatorCtrl>();
    if (indicator && sc) {
      // The indicator points at the runway after the starting one. On the last runway there is
      // none, and the indicator is left as it was.
      if (RunwayCtrl* next = StageRunway(Mission(), _currentRunwayIndex + 1)) indicator->SetLandingPosition(next->transform()->position());
    }
  }

  if (PropellerAnimator) PropellerAnimator->set_enabled(false);

  int gunOwner = id;
  // The first slot's guns follow the player airplane's level; another slot's, its own.
  if (sc && sc->player && _slot == 0) gunOwner = static_cast<int>(sc->player->itemId);
  _gunMachineAmount = UpgradeLevel(gunOwner, Data::UpgradableTypeIDs::GUN_MACHINE_AMOUNT);

  isTookOff = false;
  // Runs once and ends by itself, so its handle is not kept.
  StartRoutine(_InitialiseAltitude());
  // Stopping the earlier routine first keeps a second Init from leaving two look-ahead loops
  // running.
  StopRoutine(_lookForwardRoutine);
  _lookForwardRoutine = StartRoutine(_LookForwardEverySecond());
}

engine::Routine AirplaneCtrl::_InitialiseAltitude() {
  // The body gets a second to settle on its wheels; measuring at once would take the height at
  // which it was placed.
  co_await engine::WaitSeconds(1);
  _initialYPosition = transform()->position().y;
  // Standing on its wheels: how high the body sits over the ground.
  const float ground = Ground().HeightAt(transform()->position().x);
  // A body at 3.2 over ground at 2.5 gives a rest height of 0.7. Where no ground is known the
  // height is not finite, and storing it would spoil each later altimeter reading.
  if (std::isfinite(ground)) _restHeight = _initialYPosition - ground;
}

// Leaves the first five seconds quiet, then looks ahead once a second. The loop has no end of its
// own; Unload stops it through the stored handle.
engine::Routine AirplaneCtrl::_LookForwardEverySecond() {
  co_await engine::WaitSeconds(5);
  while (true) {
    _LookForward();
    co_await engine::WaitSeconds(1);
  }
}

// Silences the engine and ends the look-ahead loop, which reads this airplane's transform and must
// not outlive it.
void AirplaneCtrl::Unload() {
  StopEngine();
  StopRoutine(_lookForwardRoutine);
  _lookForwardRoutine = 0;
}

float AirplaneCtrl::GetNormalisedMPH() const {
  // A lost airplane reports no speed, even while the wreck still slides.
  if (isFailed || !Characteristics) return 0;
  return Characteristics->GetNormalisedMPH();
}

engine::Vec2 AirplaneCtrl::GetVelocity() const { return _rb ? _rb->velocity() : engine::Vec2{}; }

bool AirplaneCtrl::IsGrounded() const { return GroundCheck && GroundCheck->isGrounded; }

// ---- physics step ----

void AirplaneCtrl::HandlePhysics() {
  // The engine step reads Input without checking it again. Without an input part neither thrust
  // nor drag is worked out.
  if (!Input) return;
  _HandleEngines();
  _HandleCharacteristics();
}

void AirplaneCtrl::_HandleEngines() {
  // Tried at each step until the throttle first opens; from then on the flag skips it.
  if (!_engineStarted) _StartEngine();
  // A dry tank stops the engines for the rest of the flight, because only Init clears
  // _isEngineStopped. An engine that has not started yet is left alone.
  if (Fuel && _engineStarted && !_isEngineStopped && !Fuel->hasFuel) StopEngine();

  const float sticky = Input->stickyThrottle();
  // Any one of these three failures cuts all thrust. It is read afresh at each step and does not
  // set the stopped flag.
  const bool damaged = Damage && (Damage->isEngineFailed || Damage->isPropellerFailed || Damage->isFuelTankFailed);
  if (!isFailed && !damaged && !_isEngineStopped && !Engines.empty()) {
    SceneController* sc = Mission();
    const bool rocket = sc && sc->IsUsingRocketEngineBooster();
    for (auto& engineCtrl : Engines) {
      if (!engineCtrl) continue;
      engine::Vec3 force = engineCtrl->CalculateForce(sticky, _boosterActivated, rocket);
      // Engines add up: each one pushes the body separately, and the force's z is dropped for the
      // 2D physics.
      _rb->AddForce({force.x, force.y});
    }
  }
  // One burn per step, however many engines there are, and none while the throttle is closed.
  if (Fuel && Fuel->hasFuel && sticky > 0) Fuel->Burn();
  if (PropellerAnimator) PropellerAnimator->set_enabled(sticky > 0.05f);
}

void AirplaneCtrl::_HandleCharacteristics() {
  if (Characteristics) Characteristics->UpdateCharacteristics(_brakeActivated, _landingGearActivated, isTookOff, IsGrounded());
}

void AirplaneCtrl::_StartEngine() {
  // A closed throttle leaves _engineStarted false, so the next physics step tries again. The start
  // sound and smoke therefore come once, on the step where the throttle opens.
  if (!Input || Input->stickyThrottle() <= 0) return;
  PlaySound("EngineStart");
  PlaySound("EngineWorking");
  // The playing voice is kept so that each frame can bend its pitch with the throttle.
  if (SoundController::instance) _engineSoundSource = SoundController::instance->GetAudioSource("EngineWorking");
  const engine::Vec3 here = transform()->position();
  // The smoke appears 1.5 world units to the left of the body, whatever its attitude.
  if (FXController::instance) FXController::instance->Play("FXSmoke1", {here.x - 1.5f, here.y, here.z});
  _engineStarted = true;
  if (PropellerAnimator) PropellerAnimator->set_enabled(true);
}

// Shared by fuel cut-off, Kill and Unload, and fit to be called more than once. Dropping the voice
// reference also ends the pitch updates.
void AirplaneCtrl::StopEngine() {
  _isEngineStopped = true;
  StopSound("EngineWorking");
  _engineSoundSource.reset();
  if (PropellerAnimator) PropellerAnimator->set_enabled(false);
}

// ---- frame ----

void AirplaneCtrl::Update() {
  _HandleLandingGear();
  if (SceneController* sc = Mission(); sc && sc->IsUsingMissileStrikeBooster()) {
    const float now = static_cast<float>(engine::Time::time());
    // A frequency of 5 means a launch every 0.2 seconds. The last time is set to now rather than
    // moved on by one interval, so a half-second frame yields one launch and no burst to catch up.
    if (now - _lastMissileStrikeTime >= 1.0f / static_cast<float>(_missileStrikeFrequency)) {
      LaunchMissileStrikeBooster();
      _lastMissileStrikeTime = now;
    }
  }
  _HandleAltitude();
  _CheckLanding();
  _CheckEngineFailure();
  _HandleEngineSound();
}

void AirplaneCtrl::LateUpdate() { _RefreshGunTarget(); }

void AirplaneCtrl::ToggleLandingGear(bool activated) {
  _landingGearActivated = activated;
  const float target = activated ? frontWheelAnchorYLandingGear : frontWheelAnchorYNotLandingGear;
  const float span = std::fabs(frontWheelAnchorYLandingGear - frontWheelAnchorYNotLandingGear);
  float duration = 0;
  // A template whose two anchor heights agree has nothing to move.
  if (WheelJointFront && span > 0)
    duration = _totalTimeForLandingGearChange / span * std::fabs(target - WheelJointFront->anchor().y);
  _currentTotalTimeForLandingGearChange = duration;
  _landingGearTimer = duration;
}

void AirplaneCtrl::_HandleLandingGear() {
  if (_landingGearTimer <= 0 || !WheelJointFront) return;
  _landingGearTimer -= engine::Time::deltaTime();
  engine::Vec2 anchor = WheelJointFront->anchor();
  const float target = _landingGearActivated ? frontWheelAnchorYLandingGear : frontWheelAnchorYNotLandingGear;
  // f is the part of the remaining gap closed in this frame, rising towards 1 as the timer runs
  // out. On the last frame the timer falls to zero or below and the clamp gives exactly 1, which
  // puts the anchor on its target.
  const float f = _currentTotalTimeForLandingGearChange > 0
                      ? engine::Mathf::Clamp01(1 - _landingGearTimer / _currentTotalTimeForLandingGearChange)
                      : 1.0f;
  WheelJointFront->set_anchor({anchor.x, anchor.y + (target - anchor.y) * f});
}

void AirplaneCtrl::_HandleAltitude() {
  const float y = transform()->position().y;
  // Lowering the floor first keeps altitude from going negative. With a floor of 2 and the body at
  // 7, altitude is 40.
  if (y < _initialYPosition) _initialYPosition = y;
  altitude = (y - _initialYPosition) * 8;
}

const GroundProfile& AirplaneCtrl::Ground() {
  SceneController* sc = Mission();
  // Built on first use, once the mission has a stage; until then callers get the empty profile and
  // a later call tries again. After that the profile is not rebuilt, even by another Init. Without
  // a ground check part, all layers count as ground.
  if (!_groundProfileBuilt && sc && sc->stage) {
    _groundProfileBuilt = true;
    _groundProfile.Build(sc->stage.get(), GroundCheck ? GroundCheck->groundLayerMask : ~0u, false);
  }
  return _groundProfile;
}

// With the body at 12, ground at 2 and a rest height of 0.5, this gives 76. The rest height is 0
// until the altitude routine has measured it.
float AirplaneCtrl::HeightAboveGround() {
  const engine::Vec3 p = transform()->position();
  const float ground = Ground().HeightAt(p.x);
  if (!std::isfinite(ground)) return altitude;
  // The wheels sit a little below the body's origin: on the ground the altimeter reads 0.
  return std::max(0.0f, (p.y - ground - _restHeight) * 8);
}

void AirplaneCtrl::_CheckLanding() {
  // Only an airplane that has flown, touches the ground and has slowed to 5 km/h or less is
  // judged. Before take-off this test keeps the parked airplane from counting as stopped.
  if (!isTookOff || _isLanded || !Characteristics || !IsGrounded() || Characteristics->kmh > 5) return;
  SceneController* sc = Mission();
  if (sc && sc->stage) {
    const auto& runways = sc->stage->Runways;
    const engine::Vec3 here = transform()->position();
    // In versus every runway of the ring refuels; in the campaign only those ahead count.
    for (int i = sc->versus() ? 0 : _initialRunwayIndex + 1; i < static_cast<int>(runways.size()); ++i) {
      RunwayCtrl* runway = runways[i].get();
      if (runway && runway->IsPointInsideRange(here)) {
        // The runway's own index is passed on, not its place in the list.
        _InitiateLanding(runway->index);
        return;
      }
    }
  }
  // Repeated calls after the mission ended are ignored by the mission controller.
  if (sc && sc->missionStarted && defeatReason.empty()) {
    // Reached when the airplane stands still outside the runways that count. An empty tank is
    // named first, then having passed the next runway's position; anything else is a stop off the
    // runway. The reason is written once, though this branch runs again each frame.
    RunwayCtrl* next = StageRunway(Mission(), _initialRunwayIndex + 1);
    if (Fuel && !Fuel->hasFuel) defeatReason = DefeatReasons::OUT_OF_FUEL;
    else if (next && transform()->position().x > next->transform()->position().x) defeatReason = DefeatReasons::OVERRAN_RUNWAY;
    else defeatReason = DefeatReasons::STOPPED_OFF_RUNWAY;
  }
  if (sc) sc->OnSlotEnded(_slot, false);
}

void AirplaneCtrl::_CheckEngineFailure() {
  if (isFailed || !Characteristics || !Damage) return;
  // With a failed engine the airplane may still glide; it is lost only once it has slowed to 20
  // km/h. Kill sets isFailed, so this fires once.
  if (Damage->isEngineFailed && Characteristics->kmh <= 20) Kill();
}

void AirplaneCtrl::_HandleEngineSound() {
  // Half throttle plays at pitch 0.9, and idle at 0.4. After StopEngine there is no voice and
  // nothing is done.
  if (engine::AudioSource* voice = _engineSoundSource.get(); voice && Input) voice->set_pitch(Input->Throttle() + 0.4f);
}

bool AirplaneCtrl::_IsCrashLanded() const {
  // Kill has to set isFailed before asking, or this would answer false.
  if (!isFailed) return false;
  // The flight school teaches landing: a wreck on its runway is a try to fly again, not a pass.
  if (SceneController* sc = Mission(); sc && sc->currentMission == -1) return false;
  RunwayCtrl* next = StageRunway(Mission(), _initialRunwayIndex + 1);
  if (!next) return false;
  const engine::Vec3 here = transform()->position();
  // The wreck must be within the next runway's range and less than 2.5 units above its origin; one
  // falling from higher up is a loss.
  return next->IsPointInsideRange(here) && here.y - next->transform()->position().y < 2.5f;
}

// Records the landing and reports it. _isLanded is set first, even without a mission, so
// _CheckLanding does not judge the same landing again.
void AirplaneCtrl::_InitiateLanding(int runwayIndex) {
  _isLanded = true;
  _currentRunwayIndex = runwayIndex;
  SceneController* sc = Mission();
  if (!sc) return;
  // The tutorial's first part ends with its great-landing panel, whose button goes on; like a
  // victory, only while the flight has not ended otherwise.
  TutorialHooks* tutorial = TutorialHooks::Get();
  if (sc->currentMission == -1 && tutorial) {
    if (sc->missionStarted) tutorial->ShowTutorialGreatLanding();
  } else {
    sc->OnSlotEnded(_slot, true);
  }
}

// Ends the flight as a loss, unless the wreck lies on the next runway, which still counts as a
// landing. The shake, rumble, sound, fire and engine stop follow in both cases.
void AirplaneCtrl::Kill() {
  isFailed = true;
  if (_IsCrashLanded()) {
    // Not null here: _IsCrashLanded answers true only after finding this same runway.
    RunwayCtrl* next = StageRunway(Mission(), _initialRunwayIndex + 1);
    _InitiateLanding(next->index);
  } else if (SceneController* sc = Mission()) {
    // A reason already given stays, so a later hit on the wreck does not rewrite why the flight
    // ended.
    if (sc->missionStarted && defeatReason.empty()) {
      // A dry tank explains the crash that follows; a strike explains itself; else the guns did it.
      if (Fuel && !Fuel->hasFuel) defeatReason = DefeatReasons::OUT_OF_FUEL;
      else if (Damage && !Damage->crashedInto.empty()) defeatReason = DefeatReasons::CrashedInto(Damage->crashedInto);
      else defeatReason = DefeatReasons::SHOT_DOWN;
    }
    sc->OnSlotEnded(_slot, false);
  }
  if (CameraController::instance) CameraController::instance->ShakeCamera(5, 1);
  Accessibility::Rumble(1.0f, 0.8f);  // the airplane is lost
  PlaySound("Bomb");
  if (FX) FX->ShowEngineFire();
  StopEngine();
}

void AirplaneCtrl::_RefreshGunTarget() {
  // The aiming mark moves ahead and grows as the camera zooms out.
  SceneController* sc = Mission();
  engine::Transform* mark = GunTarget.get();
  if (!mark || !sc || !sc->MainCamera) return;
  // Camera size 8 gives x = 0, so the mark sits at 7 with scale 3; size 25 gives x = 1, a place of
  // 15 and scale 8.
  const float x = (sc->MainCamera->size - 8) / 17;
  mark->set_localPosition({x * 8 + 7, 0, 0});
  const float scale = x * 5 + 3;
  mark->set_localScale({scale, scale, scale});
}

int AirplaneCtrl::CountRocketLaunchersAhead(float airplaneX, const std::vector<std::pair<int, float>>& enemies) {
  int count = 0;
  for (auto& [id, x] : enemies) {
    const float ahead = x - airplaneX;
    // Both bounds are open: for an airplane at 100, a launcher at 249 counts, while those at 100
    // and 250 do not.
    if (id == static_cast<int>(Data::SceneItemIDs::ROCKET_LAUNCHER_4) && ahead > 0 && ahead < 150) ++count;
  }
  return count;
}

void AirplaneCtrl::_LookForward() {
  SceneController* sc = Mission();
  if (!sc || !sc->stage) return;
  // The stage's own list; a wreck counts until it is removed.
  std::vector<std::pair<int, float>> enemies;
  // References whose enemy is already gone are skipped.
  for (const auto& ref : sc->stage->GetEnemies())
    if (EnemyBaseCtrl* e = ref.get()) enemies.emplace_back(static_cast<int>(e->configId), e->transform()->position().x);
  // Takes at least three launchers ahead, and sounds again at each look while they remain.
  if (CountRocketLaunchersAhead(transform()->position().x, enemies) > 2) sc->BlowDangerSiren();
}

namespace {
// A launcher fires along its own right vector.
void FireLauncher(PlayerShootBaseCtrl* launcher, float timeBetweenShoot) {
  if (!launcher) return;
  // The aim follows the launcher's own rotation, and so the airplane's attitude when it is mounted
  // on it. A launcher missing from the template makes the shot do nothing.
  engine::Vec2 r = launcher->transform()->right();
  launcher->Shoot({r.x, r.y, 0}, 1, timeBetweenShoot);
}
}  // namespace

void AirplaneCtrl::Shoot() { FireLauncher(PlayerShoot.get(), 0); }
void AirplaneCtrl::LaunchMissile() { FireLauncher(MissileLauncher.get(), 0.25f); }
void AirplaneCtrl::LaunchMissileStrikeBooster() { FireLauncher(MissileStrikeBoosterLauncher.get(), 0.25f); }

// Adds no force itself. The engine step asks the mission whether the booster is in use and passes
// that on to each engine's force. When it is not equipped, nothing is spent, shown or played.
bool AirplaneCtrl::UseRocketEngineBooster() {
  constexpr int kRocketEngine = static_cast<int>(Data::BoosterItemIDs::BOOSTER_ROCKET_ENGINE);
  SceneController* sc = Mission();
  if (!sc || !sc->IsEquipBooster(kRocketEngine)) return false;
  sc->UseBooster(kRocketEngine);
  if (FX) FX->ShowRocketFire();
  PlaySound("RocketEingine");
  return true;
}

// Launches nothing here; Update fires the missiles for as long as the mission reports this booster
// in use.
bool AirplaneCtrl::UseMissileStrikeBooster() {
  constexpr int kMissileStrike = static_cast<int>(Data::BoosterItemIDs::BOOSTER_MISSILE_STRIKE);
  SceneController* sc = Mission();
  if (!sc || !sc->IsEquipBooster(kMissileStrike)) return false;
  sc->UseBooster(kMissileStrike);
  return true;
}

}  // namespace Quorvel
