#pragma once
// The hold-to-boost charge of an airplane: held, it runs down at 2 a second and lets go by itself
// when empty; let go, it refills at 0.5 a second. A full charge (5) gives 2.5 s of boost.

#include <algorithm>

namespace Quorvel {

struct BoostCharge {
  float max = 5;
  float current = 0;
  bool active = false;

  // A new press starts a boost (even on an empty charge, which lets go in the next step).
  void Press() { active = true; }
  void Release() { active = false; }
  // Answers whether the charge ran out (and let go) in this step.
  bool Step(float dt) {
    if (!active) {
      if (current < max) current = std::min(max, current + 0.5f * dt);
      return false;
    }
    current -= 2 * dt;
    if (current > 0) return false;
    current = 0;
    active = false;
    return true;
  }
  float normalised() const { return max > 0 ? current / max : 0; }
};

}  // namespace Quorvel
