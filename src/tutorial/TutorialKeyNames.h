#pragma once
// The flight school's texts name the keys the game ships with ("key B", "hold Shift or Page Up");
// once the player has changed a key, the text names the player's key instead, and while the pad
// is the device in hand it names the pad's buttons ("button A", "hold RB", "RT").
#include <string>

namespace Quorvel {

std::string WithBoundKeys(const std::string& text);

}  // namespace Quorvel
