#pragma once
// The game overlay's controls that the tutorial points at, lifts and watches. The overlay (hud/)
// implements HasTutorialControls; the tutorial (tutorial/) finds the open overlay through the window
// manager and asks it, so neither includes the other.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Quorvel {

class AirplaneMobileInputPitchJoystickCtrl;

struct TutorialControls {
  engine::Ref<engine::ui::Toggle> BrakeButton;
  // The slider carries the throttle's value; the lever is the control the player sees and drags
  // (the slider is a part of it), its knob is where a pointer goes.
  engine::Ref<engine::ui::Slider> ThrottleSlider;
  engine::Ref<engine::GameObject> ThrottleLever;
  engine::Ref<engine::ui::RectTransform> ThrottleKnob;
  engine::Ref<AirplaneMobileInputPitchJoystickCtrl> Joystick;
  engine::Ref<engine::GameObject> ShootButton, LaunchMissileButton, BoosterButton;
  engine::Ref<engine::Transform> RoadmapComponent;
};

class HasTutorialControls {
 public:
  virtual ~HasTutorialControls() = default;
  virtual TutorialControls GetTutorialControls() = 0;
};

}  // namespace Quorvel
