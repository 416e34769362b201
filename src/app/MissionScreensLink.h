#pragma once

namespace Quorvel {

// Registers how the mission controller reaches the windows above it (the UI controller and the
// menus that show the store).
void RegisterMissionScreens();

}  // namespace Quorvel
