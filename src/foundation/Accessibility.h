#pragma once
// The options of the accessibility page, kept in the store (so that a recording holds them and its
// replay plays at the same speed): the game's speed, toggles in place of held buttons, the screen
// shake and the flashes, larger text on the HUD, and how hard the pad rumbles.
#include <string>
#include <string_view>

namespace Quorvel::Accessibility {

enum class Option { GameSpeed, FireToggles, BoostToggles, ScreenShake, Flashes, HudText, Rumble };

// 1, 0.85 or 0.7: the time scale while the game runs.
float GameSpeed();
bool FireToggles();
bool BoostToggles();
bool ScreenShakeOff();
bool FlashesOff();
bool LargeHudText();
// 0 off, 1 low, 2 full.
int RumbleLevel();

// The option's next value (the page's buttons cycle through them); the game speed applies at once
// when the game runs.
void Cycle(Option option);
// What the page's button reads: "GAME SPEED: 85 %", "RUMBLE: LOW".
std::string Label(Option option);
// "" for an unknown name; names as the page's prefab gives them ("GameSpeed", "Rumble"...).
bool OptionFromName(std::string_view name, Option& out);

// Shakes the pad in hand by `strength` (0..1) for `seconds`, as the rumble option scales it.
void Rumble(float strength, float seconds);

}  // namespace Quorvel::Accessibility
