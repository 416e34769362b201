#pragma once
// A slot's input from the keyboard set (keys and named axes) and, while a game overlay is open, the
// on-screen joystick and lever it plugs in: the stick holds the pitch (the arrow keys trim it), and
// whichever was used last (keys or lever) sets the throttle; the lever follows a throttle set by
// the keys.

#include "airplane/AirplaneInput.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace Quorvel {

class KeysAndScreenInput final : public AirplaneInputSource {
 public:
  void Read(AirplaneInput& input) override;
  OnScreenControls* screenControls() const override;
  // `window` is the overlay's component, which implements OnScreenControls.
  void PlugScreenControls(engine::Component* window) { _screen = engine::Ref<engine::Component>(window); }
  // A new airplane takes the slot: the lever says again where its throttle is.
  void OnNewAirplane() { _watchedLever = {}; }

  // The slot's source in the context, made on first use.
  static KeysAndScreenInput& OfSlot(MissionContext& context, size_t slot);

 private:
  void _MergeScreenControls(AirplaneInput& input);

  engine::Ref<engine::Component> _screen;
  float _mergedThrottle = 0, _lastScreenThrottle = 0;
  engine::Ref<engine::Component> _watchedLever;
};

}  // namespace Quorvel
