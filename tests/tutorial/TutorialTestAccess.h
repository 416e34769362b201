#pragma once
// What the tests read and set inside the tutorials, one access struct per class (each class names
// its struct a friend).
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTooltipCtrl.h"
#include "tutorial/TutorialsWindowCtrl.h"

namespace Quorvel {

struct TutorialControllerTestAccess {
  static float missionStartTime(const TutorialController& tc) { return tc._missionStartTime; }
  static bool& joystickTutorialFinished(TutorialController& tc) { return tc._joystickTutorialFinished; }
  static bool& instructionTutorialReleaseBrakeFinished(TutorialController& tc) {
    return tc._instructionTutorialReleaseBrakeFinished;
  }
  static bool& instructionTutorialThrottleFinished(TutorialController& tc) {
    return tc._instructionTutorialThrottleFinished;
  }
  static bool& instructionTutorialJoystickFinished(TutorialController& tc) {
    return tc._instructionTutorialJoystickFinished;
  }
  static bool& instructionTutorialBoosterFinished(TutorialController& tc) {
    return tc._instructionTutorialBoosterFinished;
  }
  static bool& instructionTutorialLaunchMissileFinished(TutorialController& tc) {
    return tc._instructionTutorialLaunchMissileFinished;
  }
};

struct TutorialTooltipCtrlTestAccess {
  // The bubble on show, empty once the button has been tapped.
  static ToolTipComponentCtrl* toolTipInstance(const TutorialTooltipCtrl& tip) { return tip._toolTipInstance.get(); }
};

struct TutorialsWindowCtrlTestAccess {
  static const TutorialsWindowOptions* tutorialOptions(const TutorialsWindowCtrl& w) {
    return w._tutorialOptions.get();
  }
};

}  // namespace Quorvel
