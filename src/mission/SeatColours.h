#pragma once
// Each seat's colour, so the two airplanes and their HUD strips are told apart: the second seat's
// airplane is drawn through its colour (the first flies the art's own), each strip reads in its
// seat's colour. Palette colours: khaki_light and sky_light.

#include "engine/core/Math.h"

namespace Quorvel {

inline constexpr engine::Color kSeatColours[2] = {engine::Color::FromBytes(0xcd, 0xbd, 0x84),
                                                  engine::Color::FromBytes(0x8d, 0xb8, 0xdc)};

// The colour of a seat's strip; the tint of its airplane (white: the art as drawn).
inline engine::Color SeatColour(int seat) { return kSeatColours[seat == 1 ? 1 : 0]; }
inline engine::Color SeatTint(int seat) { return seat == 1 ? kSeatColours[1] : engine::Color::White(); }

}  // namespace Quorvel
