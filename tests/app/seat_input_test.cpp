// A seat's controls as the bytes two games exchange: what goes out comes back, and bytes from the
// other game that are no controls (a number that is none, values out of range) come back in range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/SeatInput.h"

namespace {

TEST(SeatInput, ControlsComeBackAsTheyWent) {
  Quorvel::AirplaneInput in;
  in.pitch = -0.25f;
  in.roll = 0.5f;
  in.yaw = -1;
  in.throttle = 0.75f;
  in.brake = 1;
  in.hasBackPull = true;
  in.backPull = -0.5f;
  in.toggleGear = in.fire = in.missileStrike = true;
  uint8_t bytes[app::kSeatInputSize];
  app::EncodeSeatInput(in, bytes);
  const Quorvel::AirplaneInput out = app::DecodeSeatInput(bytes);
  EXPECT_EQ(out.pitch, in.pitch);
  EXPECT_EQ(out.roll, in.roll);
  EXPECT_EQ(out.yaw, in.yaw);
  EXPECT_EQ(out.throttle, in.throttle);
  EXPECT_EQ(out.brake, in.brake);
  EXPECT_EQ(out.backPull, in.backPull);
  EXPECT_TRUE(out.hasBackPull && out.toggleGear && out.fire && out.missileStrike);
  EXPECT_FALSE(out.toggleBrakes || out.bomb || out.boost || out.rocketEngine);
}

TEST(SeatInput, BytesThatAreNoControlsComeBackInRange) {
  uint8_t bytes[app::kSeatInputSize];
  std::memset(bytes, 0xFF, sizeof bytes);  // every float a NaN, every flag set
  Quorvel::AirplaneInput out = app::DecodeSeatInput(bytes);
  for (float v : {out.pitch, out.roll, out.yaw, out.throttle, out.brake, out.backPull}) EXPECT_EQ(v, 0.0f);
  Quorvel::AirplaneInput wild;
  wild.pitch = 40;
  wild.throttle = -3;
  wild.brake = std::numeric_limits<float>::infinity();
  app::EncodeSeatInput(wild, bytes);
  out = app::DecodeSeatInput(bytes);
  EXPECT_EQ(out.pitch, 1.0f);
  EXPECT_EQ(out.throttle, 0.0f);
  EXPECT_EQ(out.brake, 0.0f);
}

}  // namespace
