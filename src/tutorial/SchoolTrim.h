#pragma once
// The flight school's trim: where the pitch stick settles when the player lets it go. Before the
// landing lesson it holds level flight between a floor and a ceiling over the ground; from the
// landing lesson on it follows the glide path to the runway (the band the approach guide shows)
// and rounds out over the runway. The player's stick or keys override it while they are held.
#include "engine/core/Math.h"

namespace Quorvel {

struct SchoolTrimState {
  engine::Vec2 position, velocity;
  float groundY = 0;        // the ground straight below
  float attitudeRange = 0;  // degrees of nose a full stick commands at this speed
  bool approach = false;    // the landing lesson has begun
  float runwayX = 0, runwayY = 0, runwayRange = 0;
};

namespace SchoolTrim {
// Level flight is held between these heights over the ground (world units; the altimeter's 50 and
// 150 m).
constexpr float kFloor = 50.0f / 8;
constexpr float kCeiling = 150.0f / 8;

// The stick value (-1 to 1) the trim rests at.
float Rest(const SchoolTrimState& s);
}  // namespace SchoolTrim

}  // namespace Quorvel
