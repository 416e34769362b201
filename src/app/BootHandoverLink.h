#pragma once

namespace Quorvel {

// Registers how the boot object hands over to the splash window, the mission controller's menu
// music and the UI controller.
void RegisterBootHandover();

}  // namespace Quorvel
