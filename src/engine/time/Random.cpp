/*
 * Generates repeatable random numbers from four words of state that Seed fills and NextU32
 * advances. The other draws are built on NextU32, one step each, so the order of calls decides
 * what each caller gets. Global and Presentation pick the current engine's streams, or static
 * fallbacks that keep their own state.
 */
#include "engine/time/Random.h"

#include "engine/time/Clocks.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // Each call advances x, so the two halves of the state differ.
  uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// The top 24 bits fit a float exactly; the largest result is 16777215/16777216, just under 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  float v = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);  // inclusive of 1
  return min + (max - min) * v;
}

int Random::Range(int min, int max) {
  // An empty range returns without a draw, leaving the stream where it was.
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(max - min);
  // Range(3, 7) has span 4, so the remainder is 0 to 3 and the result 3 to 6.
  return min + static_cast<int>(NextU32() % span);
}

Random& Random::Global() {
  static Random fallback;
  Random* current = Clocks::Current().random;
  return current ? *current : fallback;
}

Random& Random::Presentation() {
  static Random fallback(PresentationSeed(1));
  Random* current = Clocks::Current().presentationRandom;
  return current ? *current : fallback;
}

uint64_t Random::PresentationSeed(uint64_t seed) { return seed ^ 0x50524553454E5431ull; }

}  // namespace engine
