#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "airplane/BaseAirplaneInputCtrl.h"

namespace Quorvel {

class AirplaneCtrl;

// A test pilot. Added to the player airplane's copy (after AirplaneCtrl.Init) by whoever starts a
// mission with --autopilot, it flies through the same controls a player uses: it takes the input
// component's axes (throttle, pitch) in place of the keys and works the brakes and gear through the
// airplane's toggles, as the overlay's buttons do. Release the brakes, open the throttle, take off, hold a safe height
// under the ceiling, descend when the landing arrow shows, land, brake.
class AutopilotCtrl : public engine::Component, public AirplanePilot {
 public:
  enum class Phase : int { Roll = 0, Climb = 1, Cruise = 2, Approach = 3, Flare = 4, Brake = 5, Done = 6 };

  // Height above the ground to cruise at, and how far below the ceiling to stay.
  float cruiseHeight = 14;
  float ceilingMargin = 6;

  Phase phase() const { return _phase; }

  void Start() override;
  void OnDestroy() override;
  void ReadAxes(AirplaneAxes& axes) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("cruiseHeight", &AutopilotCtrl::cruiseHeight).Add("ceilingMargin", &AutopilotCtrl::ceilingMargin);
  }

 private:
  engine::Ref<AirplaneCtrl> _player;
  Phase _phase = Phase::Roll;
};

}  // namespace Quorvel
