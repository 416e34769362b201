/*
 * Answers aiming questions with plain geometry and keeps nothing between calls. EnemiesNear builds
 * a list of targets from the enemies not yet killed, and the two tests go through such a list and
 * return true at the first target that fits.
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
  if (l < 1e-6f) return false;
  engine::Vec2 d{direction.x / l, direction.y / l};
  for (const Target& t : targets) {
    engine::Vec2 r{t.position.x - gun.x, t.position.y - gun.y};
    // With d of length 1, the dot product is the distance along the gun line and the cross product
    // below is the distance off it. A gun at the origin pointing along x sees a target at (30,
    // 0.5) as along 30, across 0.5.
    float along = r.x * d.x + r.y * d.y;
    if (along <= 2 || along > range) continue;
    float across = std::fabs(r.x * d.y - r.y * d.x);
    if (across <= band) return true;
  }
  return false;
}

bool BombOnTarget(engine::Vec2 position, engine::Vec2 velocity, float gravity, const std::vector<Target>& targets,
                  float margin) {
  if (gravity <= 0) return false;
  for (const Target& t : targets) {
    float h = position.y - t.position.y;
    if (h <= 1) continue;
    // y(t) = y0 + vy t - g t^2 / 2 reaches the target's height.
    float disc = velocity.y * velocity.y + 2 * gravity * h;
    // The later root is the moment the bomb comes down through the target's height; h above 1
    // keeps disc positive. Dropped 20 units up in level flight at 30 a second with gravity 10, it
    // falls for 2 seconds and lands 60 units ahead.
    float time = (velocity.y + std::sqrt(disc)) / gravity;
    float landX = position.x + velocity.x * time;
    if (std::fabs(landX - t.position.x) <= margin) return true;
  }
  return false;
}

std::vector<Target> EnemiesNear(float x, float behind, float ahead) {
  std::vector<Target> out;
  for (auto* enemy : EnemyBaseCtrl::All()) {
    if (enemy->isKilled()) continue;
    // Where the guns' line test measures from: the target component's object.
    const engine::Transform* t = enemy->BulletTarget ? enemy->BulletTarget->transform() : enemy->transform();
    const engine::Vec3 p = t->position();
    if (p.x < x - behind || p.x > x + ahead) continue;
    bool infantry = enemy->configId == Data::SceneItemIDs::SOLDIER || enemy->configId == Data::SceneItemIDs::MACHINE_GUN_GUY;
    out.push_back({{p.x, p.y}, infantry});
  }
  // Nearness is horizontal distance only, so height plays no part in the order.
  std::sort(out.begin(), out.end(), [x](const Target& a, const Target& b) {
    return std::fabs(a.position.x - x) < std::fabs(b.position.x - x);
  });
  return out;
}

}  // namespace Quorvel::CombatPilot
