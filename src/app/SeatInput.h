#pragma once
// One seat's controls for one frame as the bytes two games in lockstep exchange. Read back, every
// value is brought into its range (a number that is none becomes 0): the other game's bytes are
// outside input.
#include <cstddef>
#include <cstdint>

#include "airplane/AirplaneInput.h"

namespace app {

// Bytes of one seat's input for one frame.
constexpr size_t kSeatInputSize = 32;

void EncodeSeatInput(const Quorvel::AirplaneInput& input, uint8_t out[kSeatInputSize]);
Quorvel::AirplaneInput DecodeSeatInput(const uint8_t in[kSeatInputSize]);

}  // namespace app
