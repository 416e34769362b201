#pragma once
// What the tests read and set inside the airplane's components, one access struct per class (each
// class names its struct a friend).
#include "airplane/AirplaneCharacteristicsCtrl.h"
#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/TouchControls.h"

namespace Quorvel {

struct AirplaneCtrlTestAccess {
  static bool engineStarted(const AirplaneCtrl& a) { return a._engineStarted; }
  static bool isEngineStopped(const AirplaneCtrl& a) { return a._isEngineStopped; }
  static float landingGearTimer(const AirplaneCtrl& a) { return a._landingGearTimer; }
  static float totalTimeForLandingGearChange(const AirplaneCtrl& a) { return a._totalTimeForLandingGearChange; }
  // Where the airplane last landed, set as a landing there would.
  static void SetCurrentRunwayIndex(AirplaneCtrl& a, int index) { a._currentRunwayIndex = index; }
  static void CheckLanding(AirplaneCtrl& a) { a._CheckLanding(); }
  static void InitiateLanding(AirplaneCtrl& a, int runwayIndex) { a._InitiateLanding(runwayIndex); }
};

struct AirplaneCharacteristicsCtrlTestAccess {
  static float maxMps(const AirplaneCharacteristicsCtrl& c) { return c._maxMps; }
};

struct AirplaneFuelCtrlTestAccess {
  static float& maxFuel(AirplaneFuelCtrl& f) { return f._maxFuel; }
};

struct CameraSolverCtrlTestAccess {
  static AirplaneCtrl* player(const CameraSolverCtrl& s) { return s._player.get(); }
};

struct ThrottleSliderCtrlTestAccess {
  static float totalAngle(const ThrottleSliderCtrl& t) { return t._totalAngle; }
  static float clampRadius(const ThrottleSliderCtrl& t) { return t._clampRadius; }
};

}  // namespace Quorvel
