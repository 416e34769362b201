/*
 * Packs one seat's controls into a fixed 32-byte block and reads them back. Six floats come first,
 * then sixteen flag bits, all low byte first whatever the machine's own order. Both directions
 * walk a cursor through the block, so the two functions must keep the same order of values.
 */
#include "app/SeatInput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {
namespace {

void PutFloat(uint8_t*& at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) *at++ = static_cast<uint8_t>(bits >> (8 * i));
}

float TakeFloat(const uint8_t*& at, float lo, float hi) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(*at++) << (8 * i);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  // The finite test comes first because std::clamp hands a NaN back unchanged. An infinity becomes
  // 0 too, not the nearer limit.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

}  // namespace

void EncodeSeatInput(const Quorvel::AirplaneInput& in, uint8_t out[kSeatInputSize]) {
  // Floats and flags fill 26 bytes; the clear keeps the other six at zero.
  std::memset(out, 0, kSeatInputSize);
  uint8_t* at = out;
  for (float v : {in.pitch, in.roll, in.yaw, in.throttle, in.brake, in.backPull}) PutFloat(at, v);
  const bool bits[] = {in.hasBackPull, in.toggleBrakes, in.toggleGear, in.fire, in.bomb, in.boost, in.rocketEngine, in.missileStrike};
  unsigned flags = 0;
  for (unsigned i = 0; i < 8; ++i)
    if (bits[i]) flags |= 1u << i;
  *at++ = static_cast<uint8_t>(flags);
  *at++ = static_cast<uint8_t>(flags >> 8);
}

Quorvel::AirplaneInput DecodeSeatInput(const uint8_t in[kSeatInputSize]) {
  Quorvel::AirplaneInput out;
  const uint8_t* at = in;
  out.pitch = TakeFloat(at, -1, 1);
  out.roll = TakeFloat(at, -1, 1);
  out.yaw = TakeFloat(at, -1, 1);
  out.throttle = TakeFloat(at, 0, 1);
  out.brake = TakeFloat(at, 0, 1);
  out.backPull = TakeFloat(at, -1, 1);
  const uint16_t flags = static_cast<uint16_t>(at[0] | at[1] << 8);
  bool* fields[] = {&out.hasBackPull, &out.toggleBrakes, &out.toggleGear, &out.fire,
                    &out.bomb,        &out.boost,        &out.rocketEngine, &out.missileStrike};
  // Bit order matches the encoder's array: fire and boost alone give 8 + 32 = 40.
  for (int i = 0; i < 8; ++i) *fields[i] = (flags >> i) & 1;
  return out;
}

}  // namespace app
