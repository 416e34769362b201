#pragma once
#include "airplane/AirplaneInput.h"
#include "airplane/BoostCharge.h"
#include "airplane/KeysAndScreenInput.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneCtrl;

// What the keyboard input component reads each frame: the named axes and the held brake key.
struct AirplaneAxes {
  float vertical = 0, horizontal = 0, yaw = 0, throttle = 0;
  bool brakeHeld = false;
  // The guns and a bomb, this frame.
  bool fire = false, bomb = false;
};

// A program at the controls (the test pilot). While one is set on the input component, its axes
// replace the keyboard's; everything after the reading (the sticky throttle) stays the same.
class AirplanePilot {
 public:
  virtual ~AirplanePilot() = default;
  virtual void ReadAxes(AirplaneAxes& axes) = 0;
};

// The airplane's controls, read once a frame from its slot's input source (AirplaneInput): pitch,
// throttle demand, the smoothed (sticky) throttle that drives thrust, and the back-pull used while
// braking; the source's brake and gear keys flip the switches as the overlay's switches do, and its
// guns, bomb, boost and booster presses work the airplane's weapons, its hold-to-boost (with the
// charge that limits it) and the equipped boosters. Without a source handed by the mission it reads
// the keyboard alone. While a pilot program flies, its axes and shots replace the source's and the
// on-screen lever only shows its throttle.
class BaseAirplaneInputCtrl : public engine::Component {
 public:
  float throttleSpeed = 0.5f;
  float pitch = 0;  // -1 nose down .. 1 nose up
  float roll = 0, yaw = 0;
  float throttle = 0;  // 0..1
  float flaps = 0;
  float brake = 0;
  float backPull = 0;  // -1..1

  float stickyThrottle() const { return _stickythrottle; }
  float Pitch() const { return pitch; }
  float Roll() const { return roll; }
  float Yaw() const { return yaw; }
  float Throttle() const { return throttle; }
  float Flaps() const { return flaps; }
  float Brake() const { return brake; }
  // Only a pull to the left counts.
  float BackPull() const { return backPull > -0.1f ? 0.0f : backPull; }

  virtual void Init() {
    _stickythrottle = 0;
    _boost = {};
  }
  // Handed by the mission with the airplane's slot.
  void SetInputSource(AirplaneInputSource* source) { _source = source; }
  // pilotComponent must derive from AirplanePilot; nullptr gives the controls back to the source.
  void SetPilot(engine::Component* pilotComponent);
  // A program flies (nobody to show the controls to).
  bool HasPilot() const { return _pilot && _pilotComponent; }
  virtual void ToggleFlap();
  void Update() override { HandleInput(); }
  // The hold-to-boost charge (the overlay shows it).
  BoostCharge& boostCharge() { return _boost; }
  const BoostCharge& boostCharge() const { return _boost; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("throttleSpeed", &BaseAirplaneInputCtrl::throttleSpeed);
  }

 protected:
  virtual void HandleInput();
  void _HandleButtonKeys(const AirplaneInput& input);
  void _HandleWeapons(const AirplaneInput& input);
  void _StickyThrottleControl();

 private:
  AirplaneInputSource& Source();

  float _stickythrottle = 0;
  bool _flapActivated = false;
  BoostCharge _boost;
  bool _boostHeld = false;
  bool _playerFire = false, _playerBomb = false;  // this frame's presses from the source
  AirplaneInputSource* _source = nullptr;
  KeysAndScreenInput _keyboard;  // without a slot's source
  engine::Ref<engine::Component> _pilotComponent;
  AirplanePilot* _pilot = nullptr;
  engine::Ref<AirplaneCtrl> _airplane;
};

}  // namespace Quorvel
