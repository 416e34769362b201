#include "mission/CombatWorld.h"

#include "engine/physics/Physics2D.h"

namespace Quorvel {

namespace {
// The game's layer numbers (Player 8, Ground 9, Runway 10, Enemy 11, Obstacle 12, PlayerProjectile 13,
// EnemyProjectile 14, Scenery 15).
constexpr int kPlayer = 8, kGround = 9, kRunway = 10, kEnemy = 11, kObstacle = 12, kPlayerShot = 13,
              kEnemyShot = 14, kScenery = 15;
}  // namespace

CombatWorld& CombatWorld::Get() {
  static CombatWorld world;
  return world;
}

void CombatWorld::ApplyLayerRules() {
  using engine::Physics2D;
  if (Physics2D::GetIgnoreLayerCollision(kPlayerShot, kEnemyShot)) return;  // already applied
  Physics2D::IgnoreLayerCollision(kPlayerShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayerShot);
  Physics2D::IgnoreLayerCollision(kEnemyShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayer);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kScenery);
  for (int l : {kGround, kRunway, kEnemy, kObstacle, kScenery}) Physics2D::IgnoreLayerCollision(kEnemyShot, l);
}

}  // namespace Quorvel
