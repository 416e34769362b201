/*
 * Chooses which tutorial panel or hint is due and trims the pitch stick in the flight school. Init
 * resets or loads the finished flags and takes the start time; after that Update compares mission,
 * elapsed time, speed and progress along the leg with each step's conditions. Missions -1 and -2
 * use the guided panels, missions from 1 up the instruction rows. A finished flag keeps a step
 * from repeating, and some flags are also stored so that they outlast the mission load. While a
 * test pilot flies or the pause window is open, Update starts no step of its own.
 */
#include "tutorial/TutorialController.h"

#include <cmath>

#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "airplane/TestCharacteristicsCtrl.h"
#include "airplane/TouchControls.h"
#include "engine/physics/Rigidbody2D.h"
#include "mission/RunwayCtrl.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "services/AnalyticsController.h"
#include "tutorial/OverlayControls.h"
#include "tutorial/SchoolTrim.h"
#include "ui/UIController.h"
#include "ui/WindowTemplates.h"

namespace Quorvel {

engine::Ref<TutorialController> TutorialController::instance;

namespace {
constexpr float kJoystickPanelSpeed = 50;  // km/h
constexpr int kAttentionMissiles = 15;
constexpr int kInstructionMissiles = 8;
// In the flight school the pitch stick comes back to the trim within a second of letting go, so
// that a climb ends in level flight rather than in the clouds.
constexpr float kSchoolLevelRate = 1.5f;  // per second

SceneController* Scene() { return SceneController::instance.get(); }
int CurrentMission() { return Scene() ? Scene()->currentMission : 0; }
AirplaneCtrl* Airplane() { return Scene() ? Scene()->player.get() : nullptr; }
StageItemCtrl* Stage() { return Scene() ? Scene()->stage.get() : nullptr; }

// A missing key reads as -1, so only a stored 1 counts as set.
bool StoredFlag(std::string_view key) { return LocalStore::instance && LocalStore::instance->GetDataInt(key, -1) == 1; }
void StoreFlag(std::string_view key) {
  if (LocalStore::instance) LocalStore::instance->SetData(key, 1);
}
void Track(Data::AnalyticsEventIDs id) {
  if (AnalyticsController::instance) AnalyticsController::instance->Track(Data::ToString(id));
}
void Full(TutorialID id) {
  if (UIController::instance) UIController::instance->ShowTutorialsWindow(id);
}
// Returns nothing, so callers mark a hint finished whether or not a window was asked for.
void Instruction(TutorialID id) {
  // The hints point at the one-player controls, which two seats replace with their strips.
  if (Scene() && Scene()->slotAirplanes.size() > 1) return;
  if (UIController::instance) UIController::instance->ShowInstructionTutorialsWindow(id);
}
void ShowOverlayButton(engine::Ref<engine::GameObject> TutorialControls::*button) {
  TutorialControls c;
  if (!FindOverlayControls(c)) return;
  if (engine::GameObject* g = (c.*button).get()) g->SetActive(true);
}
// Sets the launcher's total instead of adding to it, so a repeated call leaves the same count.
void GiveMissiles(int count) {
  if (AirplaneCtrl* a = Airplane(); a && a->MissileLauncher) a->MissileLauncher->totalCount = count;
}
}  // namespace

void TutorialController::Awake() {
  instance = this;
  Register(this);
}

// Unregister and the check below both compare with this controller, so destroying an older one
// leaves a newer one's registration in place.
void TutorialController::OnDestroy() {
  Unregister(this);
  if (instance.get() == this) instance.reset();
}

// ---------------------------------------------------------------- the flow's hooks

void TutorialController::Init() {
  // One stored flag decides all the guided panels: once the tutorial is finished or skipped they
  // start as done, otherwise each load starts them afresh.
  const bool finished = StoredFlag(StoreKeys::TUTORIAL_FINISHED);
  for (bool* flag : {&_introTutorialFinished, &_joystickTutorialFinished, &_canYoSeeTutorialFinished,
                     &_landingTutorialFinished, &_greatLandingTutorialFinished, &_attentionTutorialFinished,
                     &_anotherGroupTutorialFinished, &_burnerTutorialFinished})
    *flag = finished;
  // The time thresholds count from here, not from the moment missionStarted turns true. A mission
  // that starts 10 seconds after Init already meets the 5 and 8 second conditions.
  _missionStartTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  // These hints come back on every load, unlike the ones below, which are read from the store.
  for (bool* flag : {&_instructionTutorialReleaseBrakeFinished, &_instructionTutorialThrottleFinished,
                     &_instructionTutorialJoystickFinished, &_instructionTutorialLandingFinished,
                     &_instructionTutorialBrakeFinished})
    *flag = false;
  _instructionTutorialRefuelFinished = StoredFlag(StoreKeys::REFUEL_INTRODUCED);
  _instructionTutorialBoosterFinished = StoredFlag(StoreKeys::BOOSTER_BUTTON_INTRODUCED);
  _instructionTutorialLaunchMissileFinished = StoredFlag(StoreKeys::LAUNCH_MISSILE_BUTTON_INTRODUCED);
  _instructionTutorialShootFinished = StoredFlag(StoreKeys::SHOOT_BUTTON_INTRODUCED);
  // Each try at the flight school ends with its brake panel, not only the first of the run.
  if (CurrentMission() == -1 && !finished) _applyBrakeTutorialFinished = false;
}

// With a pilot flying the flag stays clear, so a later call without one can still show the panel.
void TutorialController::ShowIntroTutorial() {
  if (_introTutorialFinished || _PilotFlies()) return;
  Full(TutorialID::Intro);
  _introTutorialFinished = true;
}

// Does not mark itself finished; _RunGuidedPanels sets the flag right after the call. The same
// holds for the Attention, AnotherGroup and Burner panels, so a new caller must set the flag too
// or the panel repeats.
void TutorialController::ShowJoystickTutorial() {
  if (!_joystickTutorialFinished) Full(TutorialID::Joystick);
}

void TutorialController::ShowCanYouSeeTutorial() {
  if (!_canYoSeeTutorialFinished) Full(TutorialID::CanYouSee);
}

void TutorialController::ShowTutorialLanding() { Full(TutorialID::Landing); }

void TutorialController::ShowTutorialGreatLanding() {
  // The test pilot's landing is a plain victory (which also finishes the tutorial), so that a run
  // it flies comes to its result.
  if (_PilotFlies()) {
    if (SceneController::instance) SceneController::instance->Victory();
    return;
  }
  if (_greatLandingTutorialFinished) return;
  Full(TutorialID::GreatLanding);
  _greatLandingTutorialFinished = true;
}

void TutorialController::ShowTutorialAttention() {
  if (_attentionTutorialFinished) return;
  // The button and the missiles are set up before the panel is requested, so both are ready by the
  // time the player returns to flying.
  ShowOverlayButton(&TutorialControls::LaunchMissileButton);
  GiveMissiles(kAttentionMissiles);
  Full(TutorialID::Attention);
}

void TutorialController::ShowTutorialAnotherGroup() {
  if (_anotherGroupTutorialFinished) return;
  ShowOverlayButton(&TutorialControls::ShootButton);
  Full(TutorialID::AnotherGroup);
}

void TutorialController::ShowTutorialBurner() {
  if (_burnerTutorialFinished) return;
  ShowOverlayButton(&TutorialControls::BoosterButton);
  Full(TutorialID::Burner);
}

// Leaving early, for a pilot or for brakes already on, does not set the flag, so a later call can
// still show the panel.
void TutorialController::ShowApplyBrakeTutorial() {
  if (_applyBrakeTutorialFinished || _PilotFlies()) return;
  // Brakes already on: tapping the switch the panel points at would release them.
  if (AirplaneCtrl* a = Airplane(); a && a->IsBrakeActivated()) return;
  Full(TutorialID::ApplyBrake);
  _applyBrakeTutorialFinished = true;
}

void TutorialController::ShowReviveTutorial() { Full(TutorialID::Revive); }

// Skipping stores the same flag as finishing, so the next Init treats both alike; only the tracked
// event differs. The flags of the current run are left as they are.
void TutorialController::OnSkippedTutorial() {
  StoreFlag(StoreKeys::TUTORIAL_FINISHED);
  Track(Data::AnalyticsEventIDs::TUTORIAL_SKIP);
}

void TutorialController::FinishTutorial() {
  StoreFlag(StoreKeys::TUTORIAL_FINISHED);
  Track(Data::AnalyticsEventIDs::TUTORIAL_FINISH);
}

// ---------------------------------------------------------------- each frame

float TutorialController::_SinceStart() const {
  return static_cast<float>(engine::Time::realtimeSinceStartup()) - _missionStartTime;
}

// Returns -1 without an airplane or stage. Tests such as progress >= 70 then fail, while rows that
// also accept progress < 0 go by time alone.
float TutorialController::_Progress() const {
  AirplaneCtrl* airplane = Airplane();
  StageItemCtrl* stage = Stage();
  if (!airplane || !stage) return -1;
  return stage->GetCurrentMissionPercentage(airplane->transform()->position().x);
}

bool TutorialController::_PilotFlies() const {
  AirplaneCtrl* airplane = Airplane();
  return airplane && airplane->Input && airplane->Input->HasPilot();
}

void TutorialController::Update() {
  if (__Config::env != Data::ENVIRONMENT::PRODUCTION) {
    if (engine::Input::GetKeyDown(engine::Key::I)) Instruction(TutorialID::Throttle);
    if (engine::Input::GetKeyDown(engine::Key::J)) Instruction(TutorialID::Joystick);
  }
  if (_PilotFlies()) return;
  // Comes before the pause check, so the stick's trim stays current while the pause window is
  // open.
  _SetStickLevelling();
  // Nothing new pops up over the pause window (its closing would resume the game).
  if (OpenWindowOf("PauseWindow")) return;
  RunInstructionTutorials();
  _RunGuidedPanels();
}

// Sets where the released pitch stick settles and how fast it gets there. Only mission -1 in the
// air, before any failure, gets a trim; in every other case rate and rest go back to 0, so that no
// trim lingers from an earlier flight.
void TutorialController::_SetStickLevelling() {
  TutorialControls c;
  if (!FindOverlayControls(c) || !c.Joystick) return;
  AirplaneCtrl* airplane = Airplane();
  StageItemCtrl* stage = Stage();
  engine::Rigidbody2D* rb = airplane ? airplane->GetRB() : nullptr;
  const bool school = CurrentMission() == -1 && airplane && stage && rb && airplane->isTookOff && !airplane->isFailed;
  c.Joystick->levelRate = school ? kSchoolLevelRate : 0.0f;
  if (!school) {
    c.Joystick->restValue = 0;
    return;
  }
  // The leg ends at the runway after the initial one. With two runways, initial index 0 gives
  // runway 1, while index 1 gives 2, which is past the end: no runway, and so no approach.
  const int next = airplane->GetInitialRunwaIndex() + 1;
  RunwayCtrl* runway = next < static_cast<int>(stage->Runways.size()) ? stage->Runways[next].get() : nullptr;
  SchoolTrimState st;
  st.position = rb->position();
  st.velocity = rb->velocity();
  st.groundY = airplane->Ground().HeightAt(st.position.x);
  // The floor and ceiling are measured from the ground, so a height that is not finite would make
  // Rest's comparisons meaningless; the airplane's initial height stands in.
  if (!std::isfinite(st.groundY)) st.groundY = airplane->GetInitialYPosition();
  const float maxAngle = airplane->TestCharacteristics ? airplane->TestCharacteristics->maxAngle : 15.0f;
  // The range grows with speed: a normalised speed of 0.5 and a maxAngle of 15 give 0.5 * 15 * 2 =
  // 15 degrees. Without characteristics it is 0, and Rest then returns 0 instead of dividing by
  // it.
  st.attitudeRange = airplane->Characteristics ? airplane->Characteristics->GetNormalisedMPH() * maxAngle * 2 : 0.0f;
  // The landing panel's flag doubles as the switch from level flight to the glide path.
  // _RunGuidedPanels sets it later in the same update, so the trim changes on the next one.
  st.approach = runway && _landingTutorialFinished;
  if (runway) {
    st.runwayX = runway->transform()->position().x;
    st.runwayY = runway->transform()->position().y;
    st.runwayRange = runway->range;
  }
  // For example, between floor and ceiling, before the approach, climbing at 2 with a range of 15:
  // 3 * (0 - 2) = -6 degrees, so the stick rests at -0.4.
  c.Joystick->restValue = SchoolTrim::Rest(st);
}

void TutorialController::_RunGuidedPanels() {
  const int m = CurrentMission();
  AirplaneCtrl* airplane = Airplane();
  if (!airplane) return;
  // This panel depends on speed, not progress, so it is tested before the stage check and works
  // without a stage.
  if (isTutorialEnabled && m == -1 && !_joystickTutorialFinished && airplane->Characteristics &&
      airplane->Characteristics->kmh >= kJoystickPanelSpeed) {
    ShowJoystickTutorial();
    _joystickTutorialFinished = true;
  }
  if (!Stage()) return;
  const float progress = _Progress();
  // There is no upper bound, so a flight first seen beyond 70 still gets the landing panel.
  if (m == -1 && !_landingTutorialFinished && progress >= 70) {
    ShowTutorialLanding();
    _landingTutorialFinished = true;
  }
  if (m != -2) return;
  // The three ranges do not overlap, so at most one of these panels opens in an update. A flight
  // first seen at 55 misses this one and gets AnotherGroup; exactly 50 belongs to neither.
  if (!_attentionTutorialFinished && progress >= 30 && progress < 50) {
    ShowTutorialAttention();
    _attentionTutorialFinished = true;
  }
  if (!_anotherGroupTutorialFinished && progress > 50 && progress < 70) {
    ShowTutorialAnotherGroup();
    _anotherGroupTutorialFinished = true;
  }
  if (!_burnerTutorialFinished && progress > 85) {
    ShowTutorialBurner();
    _burnerTutorialFinished = true;
  }
}

void TutorialController::RunInstructionTutorials() {
  SceneController* sc = Scene();
  if (!sc || !sc->missionStarted) return;
  const float t = _SinceStart();
  const int m = sc->currentMission;
  const float progress = _Progress();  // -1: no stage or airplane, which counts as far enough
  if (m == 1) {
    _RunMission1(t);
  } else if (m == 2) {
    if (!_instructionTutorialShootFinished && t >= 8 && (progress < 0 || progress >= 10)) {
      ShowOverlayButton(&TutorialControls::ShootButton);
      Full(TutorialID::AnotherGroup);
      _instructionTutorialShootFinished = true;
      // The member flag stops repeats during this mission; the stored one makes later Init calls
      // start with the step done.
      StoreFlag(StoreKeys::SHOOT_BUTTON_INTRODUCED);
    }
  } else if (m >= 3 && !_instructionTutorialRefuelFinished) {
    // The refuel lesson says a fuel station is ahead: it waits for the first leg that ends at one.
    StageItemCtrl* stage = Stage();
    // runwayIndex() is where the leg began, so one more is where it ends. Until that is a fuel
    // station the flag stays clear and the lesson waits, over later missions if need be.
    const bool stationAhead = stage && stage->IsRunwayFuelStation(stage->runwayIndex() + 1);
    if (stationAhead && t >= 8 && (progress < 0 || progress >= 50)) {
      Full(TutorialID::CanYouSee);
      _instructionTutorialRefuelFinished = true;
      StoreFlag(StoreKeys::REFUEL_INTRODUCED);
    }
  }
}

// Checks the rows from top to bottom in each update. Their conditions do not exclude one another,
// so several may fire in the same pass, except that the brake row must follow the ThrottleDown
// row.
void TutorialController::_RunMission1(float t) {
  TutorialControls c;
  const bool overlay = FindOverlayControls(c);
  AirplaneCtrl* airplane = Airplane();
  const float progress = _Progress();
  // Without the overlay, the rows that look at its controls show their pointer anyway.
  const bool brakeOn = overlay && c.BrakeButton ? c.BrakeButton->isOn() : airplane && airplane->IsBrakeActivated();
  // The row is finished even if the brake was already off, so putting it on again later brings no
  // hint.
  if (!_instructionTutorialReleaseBrakeFinished && t >= 5) {
    if (!overlay || brakeOn) Instruction(TutorialID::Intro);
    _instructionTutorialReleaseBrakeFinished = true;
  }
  // Waits until the brake is released. A throttle already above 0 needs no hint, but the row still
  // counts as done.
  if (!_instructionTutorialThrottleFinished && t >= 5 && (!overlay || !brakeOn)) {
    if (!overlay || !c.ThrottleSlider || c.ThrottleSlider->value() <= 0) Instruction(TutorialID::Throttle);
    _instructionTutorialThrottleFinished = true;
  }
  if (!_instructionTutorialJoystickFinished && t >= 8 && (!airplane || airplane->isTookOff)) {
    if (!overlay || !c.Joystick || c.Joystick->GetInputValue() <= 0) Instruction(TutorialID::Joystick);
    _instructionTutorialJoystickFinished = true;
  }
  if (!_instructionTutorialBoosterFinished && t >= 8 && (progress < 0 || progress >= 10)) {
    ShowOverlayButton(&TutorialControls::BoosterButton);
    Full(TutorialID::Burner);
    _instructionTutorialBoosterFinished = true;
    StoreFlag(StoreKeys::BOOSTER_BUTTON_INTRODUCED);
  }
  // Unlike the booster row, this one does not accept a progress of -1: it needs both a stage and
  // an airplane.
  if (!_instructionTutorialLaunchMissileFinished && t >= 8 && progress >= 20) {
    if (overlay) {
      GiveMissiles(kInstructionMissiles);
      ShowOverlayButton(&TutorialControls::LaunchMissileButton);
    }
    Full(TutorialID::Attention);
    _instructionTutorialLaunchMissileFinished = true;
    StoreFlag(StoreKeys::LAUNCH_MISSILE_BUTTON_INTRODUCED);
  }
  if (!_instructionTutorialLandingFinished && t >= 15 && progress >= 90) {
    Instruction(TutorialID::ThrottleDown);
    _instructionTutorialLandingFinished = true;
    return;  // the brake row waits for this one
  }
  // Without the landing flag, an airplane still standing on its first runway with the brake
  // released would meet the other conditions after 15 seconds. While the brake is on, the row
  // stays open.
  if (_instructionTutorialLandingFinished && !_instructionTutorialBrakeFinished && t >= 15 &&
      (!airplane || (!brakeOn && airplane->IsGrounded()))) {
    Instruction(TutorialID::ApplyBrake);
    _instructionTutorialBrakeFinished = true;
  }
}

}  // namespace Quorvel
