#pragma once
// Decides when a tutorial panel is shown: the guided tutorial mission -1 (and part -2, which the
// flow supports though nothing requests it) with full panels that pause the game, and the
// instruction pointers and button introductions of campaign missions 1 to 3. The panels themselves
// are the tutorials window's (TutorialsWindowCtrl), opened through the UI controller.
//
// A program at the controls (the test pilot) is shown nothing: there is nobody to teach, and a
// paused panel would wait for it for ever. Its landing in mission -1 is a plain victory.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "mission/TutorialHooks.h"

namespace Quorvel {

class AirplaneCtrl;
class SceneController;
class StageItemCtrl;

class TutorialController : public engine::Component, public TutorialHooks {
 public:
  static engine::Ref<TutorialController> instance;

  bool isTutorialEnabled = true;

 private:
  friend struct TutorialControllerTestAccess;
  bool _introTutorialFinished = false;
  bool _joystickTutorialFinished = false;
  bool _canYoSeeTutorialFinished = false;
  bool _landingTutorialFinished = false;
  bool _greatLandingTutorialFinished = false;
  bool _attentionTutorialFinished = false;
  bool _anotherGroupTutorialFinished = false;
  bool _burnerTutorialFinished = false;
  bool _applyBrakeTutorialFinished = false;
  float _missionStartTime = 0;
  bool _instructionTutorialReleaseBrakeFinished = false;
  bool _instructionTutorialThrottleFinished = false;
  bool _instructionTutorialJoystickFinished = false;
  bool _instructionTutorialBoosterFinished = false;
  bool _instructionTutorialLaunchMissileFinished = false;
  bool _instructionTutorialShootFinished = false;
  bool _instructionTutorialLandingFinished = false;
  bool _instructionTutorialBrakeFinished = false;
  bool _instructionTutorialRefuelFinished = false;

 public:
  // ---- TutorialHooks ----
  bool IsTutorialEnabled() const override { return isTutorialEnabled; }
  void Init() override;
  void SetTutorialLandingEnable() override { _landingTutorialFinished = false; }
  void ShowIntroTutorial() override;
  void ShowTutorialGreatLanding() override;
  void ShowApplyBrakeTutorial() override;
  void OnSkippedTutorial() override;
  void FinishTutorial() override;

  void ShowJoystickTutorial();
  void ShowCanYouSeeTutorial();
  void ShowTutorialLanding();
  void ShowTutorialAttention();
  void ShowTutorialAnotherGroup();
  void ShowTutorialBurner();
  void ShowReviveTutorial();
  void RunInstructionTutorials();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("isTutorialEnabled", &TutorialController::isTutorialEnabled);
  }

 private:
  // Real seconds since the mission was set up.
  float _SinceStart() const;
  // The stage percentage at the airplane's x, or -1 without a stage or an airplane.
  float _Progress() const;
  void _RunMission1(float t);
  void _RunGuidedPanels();
  void _SetStickLevelling();
  bool _PilotFlies() const;
};

}  // namespace Quorvel
