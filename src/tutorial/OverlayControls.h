#pragma once
// The open game overlay's controls, found through the window manager (the overlay lives in hud/,
// beside the tutorial).
#include "ui/TutorialControls.h"

namespace Quorvel {

// False when no game overlay is open.
bool FindOverlayControls(TutorialControls& out);

}  // namespace Quorvel
