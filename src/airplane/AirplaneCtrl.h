#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "airplane/BaseRigidBodyCtrl.h"
#include "airplane/GroundProfile.h"
#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"
#include "mission/MissionContext.h"

namespace engine {
class AudioSource;
class Transform;
class WheelJoint2D;
}  // namespace engine

namespace Quorvel {

namespace Data {
struct AirplaneItemData;
struct MissionConfig;
}  // namespace Data

class BaseAirplaneInputCtrl;
class AirplaneCharacteristicsCtrl;
class PlayerShootBaseCtrl;
class TestCharacteristicsCtrl;
class AirplaneDamageCtrl;
class GroundCheckCtrl;
class AirplaneFuelCtrl;
class AirplaneFXCtrl;
class AirplaneEngineCtrl;
class AirplaneWheelCtrl;

// The player airplane: the root of the airplane object, beside its rigid body. It holds the other
// airplane components, pushes the engines and refreshes drag each physics step, and decides take-off
// state, landing, engine start and stop, fuel cut-off and destruction.
//
// The mission runtime places a copy of the airplane template on the starting runway, calls
// Init(runway index), and calls Unload before it destroys the copy.
class AirplaneCtrl : public BaseRigidBodyCtrl, public MissionContextHolder {
 public:
  // ---- set on the template ----
  engine::Ref<BaseAirplaneInputCtrl> Input;
  engine::Ref<AirplaneCharacteristicsCtrl> Characteristics;
  engine::Ref<PlayerShootBaseCtrl> PlayerShoot;
  engine::Ref<PlayerShootBaseCtrl> MissileLauncher;
  engine::Ref<PlayerShootBaseCtrl> MissileStrikeBoosterLauncher;
  engine::Ref<TestCharacteristicsCtrl> TestCharacteristics;
  engine::Ref<AirplaneDamageCtrl> Damage;
  engine::Ref<GroundCheckCtrl> GroundCheck;  // else the first one among the children
  engine::Ref<AirplaneFuelCtrl> Fuel;
  engine::Ref<AirplaneFXCtrl> FX;
  engine::Ref<engine::Transform> CenterOfGravity;
  std::vector<engine::Ref<AirplaneEngineCtrl>> Engines;
  std::vector<engine::Ref<AirplaneWheelCtrl>> Wheels;
  engine::Ref<engine::WheelJoint2D> WheelJointFront;
  engine::Ref<engine::Transform> GunTarget;
  // The propeller's animation player; only enabled and disabled here.
  engine::Ref<engine::Component> PropellerAnimator;
  Data::AirplaneIDs itemId = Data::AirplaneIDs::AIRPLANE_1;
  float weight = 1;
  float tyreBrakeForce = 10;
  float frontWheelAnchorYLandingGear = 0;
  float frontWheelAnchorYNotLandingGear = 0;

  // ---- state ----
  bool isFailed = false;
  // Why the flight ended in defeat (DefeatReason.h), empty while it goes on.
  std::string defeatReason;
  float altitude = 0;  // height above the lowest point seen, x 8
  bool isTookOff = false;
  bool isHigerPlane = true;

 private:
  friend struct AirplaneCtrlTestAccess;
  bool _engineStarted = false;
  bool _isEngineStopped = false;
  bool _landingGearActivated = false;
  float _landingGearTimer = 0;
  float _totalTimeForLandingGearChange = 20;
  float _currentTotalTimeForLandingGearChange = 2;
  bool _brakeActivated = false;
  bool _boosterActivated = false;
  bool _isLanded = false;
  int _currentRunwayIndex = 0;
  float _initialYPosition = 0;
  GroundProfile _groundProfile;
  bool _groundProfileBuilt = false;
  float _restHeight = 0;
  int _initialRunwayIndex = 0;
  int _gunMachineAmount = 1;
  int _missileStrikeFrequency = 5;
  float _lastMissileStrikeTime = 0;
  engine::Ref<engine::AudioSource> _engineSoundSource;

 public:
  // Handed by the mission before Init; the airplane's parts reach the mission through it.
  void SetMissionContext(MissionContext* context) { _context = context; }
  MissionContext* missionContext() const override { return _context; }
  // The player slot the airplane flies in (0 for the campaign's one).
  void SetSlot(int slot) { _slot = slot; }
  int slot() const { return _slot; }
  // The mission controller of the handed context, nullptr outside a mission.
  SceneController* Mission() const { return _context ? _context->mission : nullptr; }

  // ---- operations ----
  void Init(int initialRunwayIndex);
  void Unload();
  void HandlePhysics() override;
  float GetNormalisedMPH() const;
  engine::Vec2 GetVelocity() const;
  int GetInitialRunwaIndex() const { return _initialRunwayIndex; }
  int GetGunMachineAmount() const { return _gunMachineAmount; }
  engine::Rigidbody2D* GetRB() const { return _rb.get(); }
  void ToggleBooster() { _boosterActivated = !_boosterActivated; }
  // The hold-to-boost button: the engines push harder while it is held.
  void ActivateBooster() { _boosterActivated = true; }
  void DeactivateBooster() { _boosterActivated = false; }
  bool IsBoosterActivated() const { return _boosterActivated; }
  void Kill();

  // Engines, gear, brakes, ground and landing.
  void StopEngine();
  void ToggleLandingGear(bool activated);
  void ToggleBrake(bool activated) { _brakeActivated = activated; }
  bool IsBrakeActivated() const { return _brakeActivated; }
  bool IsLandingGearActivated() const { return _landingGearActivated; }
  bool IsGrounded() const;
  int GetCurrentRunwayIndex() const { return _currentRunwayIndex; }
  // Landed on a runway ahead (set once the airplane has stopped there).
  bool IsLanded() const { return _isLanded; }
  // The lowest height the airplane has been at; altitude is measured from it.
  float GetInitialYPosition() const { return _initialYPosition; }
  // isHigerPlane for that airplane in that mission: true without either record.
  static bool IsHigherPlaneFor(const Data::AirplaneItemData* record, const Data::MissionConfig* mission);
  // Height above the ground straight below, in the altimeter's scale (x 8); where no ground is
  // known, the altitude above the lowest point seen.
  float HeightAboveGround();
  // The stage's ground as the wheels meet it (outlines and runways).
  const GroundProfile& Ground();

  // Weapons (the launchers fire once the weapons exist).
  void Shoot();
  void LaunchMissile();
  void LaunchMissileStrikeBooster();
  // The mission's equipped boosters, worked from this airplane: false when not equipped.
  bool UseRocketEngineBooster();
  bool UseMissileStrikeBooster();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  // How many ROCKET_LAUNCHER_4 (kind id, x) lie strictly between 0 and 150 ahead.
  static int CountRocketLaunchersAhead(float airplaneX, const std::vector<std::pair<int, float>>& enemies);

 private:
  // Pieces of the per-frame and per-step work.
  void _StartEngine();
  void _HandleEngines();
  void _HandleCharacteristics();
  void _HandleLandingGear();
  void _HandleAltitude();
  void _CheckLanding();
  void _CheckEngineFailure();
  void _HandleEngineSound();
  bool _IsCrashLanded() const;
  void _InitiateLanding(int runwayIndex);
  void _RefreshGunTarget();
  void _LookForward();

 public:
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Input", &AirplaneCtrl::Input)
        .Add("Characteristics", &AirplaneCtrl::Characteristics)
        .Add("PlayerShoot", &AirplaneCtrl::PlayerShoot)
        .Add("MissileLauncher", &AirplaneCtrl::MissileLauncher)
        .Add("MissileStrikeBoosterLauncher", &AirplaneCtrl::MissileStrikeBoosterLauncher)
        .Add("TestCharacteristics", &AirplaneCtrl::TestCharacteristics)
        .Add("Damage", &AirplaneCtrl::Damage)
        .Add("GroundCheck", &AirplaneCtrl::GroundCheck)
        .Add("Fuel", &AirplaneCtrl::Fuel)
        .Add("FX", &AirplaneCtrl::FX)
        .Add("CenterOfGravity", &AirplaneCtrl::CenterOfGravity)
        .Add("Engines", &AirplaneCtrl::Engines)
        .Add("Wheels", &AirplaneCtrl::Wheels)
        .Add("WheelJointFront", &AirplaneCtrl::WheelJointFront)
        .Add("GunTarget", &AirplaneCtrl::GunTarget)
        .Add("PropellerAnimator", &AirplaneCtrl::PropellerAnimator)
        .Add("itemId", &AirplaneCtrl::itemId)
        .Add("weight", &AirplaneCtrl::weight)
        .Add("tyreBrakeForce", &AirplaneCtrl::tyreBrakeForce)
        .Add("frontWheelAnchorYLandingGear", &AirplaneCtrl::frontWheelAnchorYLandingGear)
        .Add("frontWheelAnchorYNotLandingGear", &AirplaneCtrl::frontWheelAnchorYNotLandingGear)
        .Add("_totalTimeForLandingGearChange", &AirplaneCtrl::_totalTimeForLandingGearChange)
        .Add("_missileStrikeFrequency", &AirplaneCtrl::_missileStrikeFrequency);
  }

 private:
  engine::Routine _InitialiseAltitude();
  engine::Routine _LookForwardEverySecond();
  engine::RoutineHandle _lookForwardRoutine = 0;
  MissionContext* _context = nullptr;
  int _slot = 0;
};

}  // namespace Quorvel
