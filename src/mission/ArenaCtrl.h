#pragma once
// The versus arena's stage: a ring of ground. Every airplane flies left to right, so the stage
// closes on itself: x and x + period are the same place, and an airplane that reaches `period` is
// moved back to the start (the arena's runway at `period` stands where its first runway stands).

#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class ArenaCtrl : public engine::Component {
 public:
  float period = 0;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("period", &ArenaCtrl::period);
  }
};

}  // namespace Quorvel
