#pragma once
#include <cstdint>

namespace engine {

// A seedable generator (xoshiro128**) so that a run with a fixed seed repeats exactly. The engine
// holds two, seeded from one seed: the gameplay stream, for every draw that can change how a battle
// or a purchase goes, and the presentation stream, for looks and sounds only (camera shake, particle
// scatter, death poses, text pacing). A cosmetic draw added or removed then leaves battles as they were.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [0, 1)
  float Value();
  // [min, max] for floats; [min, max) for integers, min when the range is empty.
  float Range(float min, float max);
  int Range(int min, int max);

  // The current engine's gameplay stream.
  static Random& Global();
  // The current engine's presentation stream.
  static Random& Presentation();
  // The presentation stream's seed for a run seeded with `seed` (its own sequence, not the gameplay one).
  static uint64_t PresentationSeed(uint64_t seed);
  // Where the stream stands: two games that drew alike hold the same.
  void State(uint32_t out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = s_[i];
  }

 private:
  uint32_t s_[4];
};

}  // namespace engine
