#pragma once

namespace Quorvel {

// Registers how the combat hooks reach the player airplane, its camera and its upgrade levels.
void RegisterCombatPlayerHooks();

}  // namespace Quorvel
