#pragma once
// One runway of a stage: where it lies, how long its landing zone is and whether it refuels.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class RunwayCtrl : public engine::Component {
 public:
  // Position in the stage's Runways list (must match it).
  int index = 0;
  // Half-length of the landing zone along x.
  float range = 0;
  bool isFuelStation = false;

  // Only the horizontal distance counts.
  bool IsPointInsideRange(engine::Vec3 point) const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("index", &RunwayCtrl::index).Add("range", &RunwayCtrl::range).Add("isFuelStation", &RunwayCtrl::isFuelStation);
  }
};

}  // namespace Quorvel
