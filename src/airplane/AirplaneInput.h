#pragma once
// One frame of an airplane's controls, and where a slot's controls come from.

#include "mission/MissionContext.h"

namespace Quorvel {

class OnScreenControls;

struct AirplaneInput {
  float pitch = 0;     // -1 nose down .. 1 nose up
  float roll = 0, yaw = 0;
  float throttle = 0;  // demand, 0..1
  float brake = 0;     // the held brake
  // The stick's back-pull, when the stick commands this frame.
  bool hasBackPull = false;
  float backPull = 0;
  // The brake and gear switches' keys, pressed this frame.
  bool toggleBrakes = false, toggleGear = false;
  // The guns and the bomb, pressed this frame; the boost, held; the two equipped boosters, pressed.
  bool fire = false, bomb = false, boost = false;
  bool rocketEngine = false, missileStrike = false;
};

// The buttons a source can be handed a press of from the screen (the overlay's buttons).
enum class AirplaneButton { Fire, Bomb, RocketEngine, MissileStrike };

class AirplaneInputSource : public SlotInput {
 public:
  virtual void Read(AirplaneInput& input) = 0;
  // The on-screen controls plugged into this source, nullptr without them.
  virtual OnScreenControls* screenControls() const { return nullptr; }
};

}  // namespace Quorvel
