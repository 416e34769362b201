#pragma once
// Which tutorial panel the tutorials window shows. The tutorials window class names it as its own
// (`using TutorialID = Quorvel::TutorialID;` inside TutorialsWindowCtrl).
namespace Quorvel {

enum class TutorialID {
  Intro = 0,
  Throttle = 1,
  Joystick = 2,
  CanYouSee = 3,
  Landing = 4,
  GreatLanding = 5,
  Attention = 6,
  AnotherGroup = 7,
  Burner = 8,
  ApplyBrake = 9,
  Revive = 10,
  ThrottleDown = 11,
};

}  // namespace Quorvel
