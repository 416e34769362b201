#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Quorvel {

class EnemyBaseCtrl;

// The test pilot's fighting judgement: when the guns have an enemy on their line, and when a bomb
// let go now would land on one.
namespace CombatPilot {

struct Target {
  engine::Vec2 position;
  int health = 0;
};

// Share of top speed flown on a runway's approach, by every computer pilot.
constexpr float kApproachSpeed = 0.54f;

// An enemy in front within range whose offset from the gun line is inside the hit-scan band.
bool GunsOnTarget(engine::Vec2 gun, engine::Vec2 direction, const std::vector<Target>& targets, float range = 60,
                  float band = 1.0f);
// Where a bomb dropped now with the airplane's velocity lands at the target's height, within a margin.
bool BombOnTarget(engine::Vec2 position, engine::Vec2 velocity, float gravity, const std::vector<Target>& targets,
                  float margin = 3.0f);
// The x at which a bomb let go at `position` with `velocity` falls to the height y (no drag on a bomb).
float BombLandingX(engine::Vec2 position, engine::Vec2 velocity, float gravity, float y);
// The living enemies of the running stage, nearest first, within a window ahead of and below x.
std::vector<Target> EnemiesNear(float x, float behind = 10, float ahead = 120);

}  // namespace CombatPilot

}  // namespace Quorvel
