#pragma once
#include <cstdint>

namespace engine {

// One seedable generator (xoshiro128**) so that a run with a fixed seed repeats exactly.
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

  // The current engine's generator.
  static Random& Global();

 private:
  uint32_t s_[4];
};

}  // namespace engine
