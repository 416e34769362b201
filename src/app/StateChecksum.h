#pragma once
// The game state a recording checks every second: the player airplane's body, its fuel, the coins,
// the kills and the enemies alive. Replays compare it to find where they depart.
#include <cstdint>

namespace app {

uint64_t GameStateChecksum();

}  // namespace app
