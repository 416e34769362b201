/*
 * Aiming checks for guns and bombs that keep no state between calls. EnemiesNear takes a snapshot
 * of the living enemies around an x, and the two on-target tests go through such a list until one
 * entry fits. The bomb test works out a separate landing point for each target, at that target's
 * height.
 */
#include "airplane/CombatPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/EnemyBaseCtrl.h"

namespace Quorvel::CombatPilot {

bool GunsOnTarget(engine::Vec2 gun, engine::Vec2 direction, const std::vector<Target>& targets, float range, float band) {
  float l = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // A direction of almost no length can't be normalised, so it counts as a miss.
  if (l < 1e-6f) return false;
  engine::Vec2 d{direction.x / l, direction.y / l};
  for (const Target& t : targets) {
    engine::Vec2 r{t.position.x - gun.x, t.position.y - gun.y};
    float along = r.x * d.x + r.y * d.y;
    // Distance along the line of fire; targets behind the gun or within 2 units are passed over.
    if (along <= 2 || along > range) continue;
    // The cross product with a unit vector is the distance off the line. Firing along +x from the
    // origin, a target at (30, 2) is 30 along and 2 across.
    float across = std::fabs(r.x * d.y - r.y * d.x);
    if (across <= band) return true;
  }
  return false;
}

bool BombOnTarget(engine::Vec2 position, engine::Vec2 velocity, float gravity, const std::vector<Target>& targets,
                  float margin) {
  if (gravity <= 0) return false;
  for (const Target& t : targets) {
    if (position.y - t.position.y <= 1) continue;
    if (std::fabs(BombLandingX(position, velocity, gravity, t.position.y) - t.position.x) <= margin) return true;
  }
  return false;
}

// Level flight at speed 10, 20 units up with gravity 10, takes 2 s to fall and lands 20 ahead. At
// or below the height asked for, the answer is the starting x.
float BombLandingX(engine::Vec2 position, engine::Vec2 velocity, float gravity, float y) {
  const float h = position.y - y;
  if (gravity <= 0 || h <= 0) return position.x;
  // y(t) = y0 + vy t - g t^2 / 2 reaches the height.
  const float time = (velocity.y + std::sqrt(velocity.y * velocity.y + 2 * gravity * h)) / gravity;
  return position.x + velocity.x * time;
}

std::vector<Target> EnemiesNear(float x, float behind, float ahead) {
  std::vector<Target> out;
  for (auto* enemy : EnemyBaseCtrl::All()) {
    if (enemy->isKilled()) continue;
    // Where the guns' line test measures from: the target component's object.
    const engine::Transform* t = enemy->BulletTarget ? enemy->BulletTarget->transform() : enemy->transform();
    const engine::Vec3 p = t->position();
    if (p.x < x - behind || p.x > x + ahead) continue;
    out.push_back({{p.x, p.y}, enemy->health});
  }
  // Nearest first by horizontal distance alone, whether behind or ahead.
  std::sort(out.begin(), out.end(), [x](const Target& a, const Target& b) {
    return std::fabs(a.position.x - x) < std::fabs(b.position.x - x);
  });
  return out;
}

}  // namespace Quorvel::CombatPilot
