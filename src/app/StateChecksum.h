#pragma once
// The state of the whole simulation, checked every second: every body's placement and velocity,
// the projectiles, the enemies, every airplane's fuel and parts' health, the gameplay random
// stream, the coins and the kills. A recording holds it (a replay compares it to find where it
// departs); a cosmetic change leaves it as it was.
#include <cstdint>

namespace app {

uint64_t GameStateChecksum();
// The same with the presentation stream too: what two games in lockstep compare, since both draw
// the same looks and a difference there is a fault as well.
uint64_t MatchStateChecksum();

}  // namespace app
