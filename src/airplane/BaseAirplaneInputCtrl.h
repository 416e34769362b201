#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class AirplaneCtrl;

// What the keyboard input component reads each frame: the named axes and the held brake key.
struct AirplaneAxes {
  float vertical = 0, horizontal = 0, yaw = 0, throttle = 0;
  bool brakeHeld = false;
};

// A program at the controls (the test pilot). While one is set on the input component, its axes
// replace the keyboard's; everything after the reading (the sticky throttle) stays the same.
class AirplanePilot {
 public:
  virtual ~AirplanePilot() = default;
  virtual void ReadAxes(AirplaneAxes& axes) = 0;
};

// The airplane's controls, read once a frame: pitch, throttle demand, the smoothed (sticky) throttle
// that drives thrust, and the back-pull used while braking. This base reads the keyboard and the
// named axes "Vertical", "Horizontal", "Yaw" and "Throttle"; keys B and L flip the brakes and the
// landing gear as the overlay's switches do. While the game overlay is open its joystick and lever
// work too, by mouse or touch: the stick holds the pitch (the arrow keys trim it), and whichever
// was used last (keys or lever) sets the throttle; the lever follows a throttle set by the keys or
// by a pilot program.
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

  virtual void Init() { _stickythrottle = 0; }
  // pilotComponent must derive from AirplanePilot; nullptr gives the controls back to the keyboard.
  void SetPilot(engine::Component* pilotComponent);
  // A program flies (nobody to show the controls to).
  bool HasPilot() const { return _pilot && _pilotComponent; }
  virtual void ToggleFlap();
  void Update() override { HandleInput(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("throttleSpeed", &BaseAirplaneInputCtrl::throttleSpeed);
  }

 protected:
  virtual void HandleInput();
  AirplaneAxes ReadAxes();
  void _HandleButtonKeys();
  void _StickyThrottleControl();
  // The overlay's joystick and lever, after the keyboard's values are read.
  void _MergeOnScreenControls();

 private:
  float _stickythrottle = 0;
  bool _flapActivated = false;
  float _mergedThrottle = 0, _lastScreenThrottle = 0;
  engine::Ref<engine::Component> _watchedLever;
  engine::Ref<engine::Component> _pilotComponent;
  AirplanePilot* _pilot = nullptr;
  engine::Ref<AirplaneCtrl> _airplane;
};

}  // namespace Quorvel
