#pragma once
// The fullscreen switch of the settings and of F11: one stored flag ("fullscreen", absent off),
// applied to the window when it changes and when the window opens.

namespace Quorvel::DisplaySettings {

bool IsFullscreen();
// Stores the choice and switches the window (if there is one).
void SetFullscreen(bool on);
void ToggleFullscreen();

}  // namespace Quorvel::DisplaySettings
