#pragma once
// A slot's input from a keyboard set (its named axes and buttons) and, while a game overlay is
// open on that slot, the on-screen joystick, lever and buttons it plugs in: the stick holds the
// pitch (the pitch keys trim it), and whichever was used last (keys or lever) sets the throttle;
// the lever follows a throttle set by the keys. A replay feeds the same keys, so a recorded
// flight reads through here too.

#include <string>

#include "airplane/AirplaneInput.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace Quorvel {

// The names of the axes and buttons of one keyboard set in the input bindings.
struct KeySet {
  std::string vertical = "Vertical", horizontal = "Horizontal", yaw = "Yaw", throttle = "Throttle";
  std::string brakes = "Brakes", gear = "Gear", guns = "Guns", bomb = "Bomb", boost = "Boost";
  std::string rocketEngine = "RocketEngine", missileStrike = "MissileStrike";
  // Player 1 holds the wheel brake on Space.
  bool heldBrakeKey = true;

  // The set of player `seat` (0: the campaign's keys; 1: the second player's, "...P2").
  static KeySet OfSeat(int seat);
};

class KeysAndScreenInput final : public AirplaneInputSource {
 public:
  explicit KeysAndScreenInput(KeySet keys = {}) : _keys(std::move(keys)) {}
  void Read(AirplaneInput& input) override;
  OnScreenControls* screenControls() const override;
  // `window` is the overlay's component, which implements OnScreenControls.
  void PlugScreenControls(engine::Component* window) { _screen = engine::Ref<engine::Component>(window); }
  // A new airplane takes the slot: the lever says again where its throttle is.
  void OnNewAirplane() { _watchedLever = {}; }
  // An on-screen button pressed: the airplane reads it with its next input.
  void Press(AirplaneButton button);
  // The on-screen boost button held or let go.
  void HoldScreenBoost(bool held) { _screenBoost = held; }
  const KeySet& keys() const { return _keys; }
  // Two games in lockstep: the slot flies the frame's input that both games hold, not this game's
  // keys or screen, until Unfeed.
  void Feed(const AirplaneInput& frame) {
    _fed = frame;
    _isFed = true;
  }
  void Unfeed() { _isFed = false; }

  // The slot's source in the context, made on first use with the keyboard set of that seat.
  static KeysAndScreenInput& OfSlot(MissionContext& context, size_t slot);

 private:
  void _MergeScreenControls(AirplaneInput& input);

  KeySet _keys;
  engine::Ref<engine::Component> _screen;
  float _mergedThrottle = 0, _lastScreenThrottle = 0;
  engine::Ref<engine::Component> _watchedLever;
  bool _pressed[4] = {};
  bool _screenBoost = false;
  // The accessibility page's press-to-start-and-stop for the guns and the boost.
  bool _gunsToggled = false, _boostToggled = false;
  AirplaneInput _fed;
  bool _isFed = false;
};

}  // namespace Quorvel
