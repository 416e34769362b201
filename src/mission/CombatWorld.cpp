/*
 * Holds the single shared set of combat hooks, and tells the physics which layer pairs projectiles
 * pass through.
 */
#include "mission/CombatWorld.h"

#include "data/GameLayers.h"
#include "engine/physics/Physics2D.h"

namespace Quorvel {

namespace {
using GameLayers::ObjectLayer;
constexpr int kPlayer = ObjectLayer("Player"), kGround = ObjectLayer("Ground"), kRunway = ObjectLayer("Runway"),
              kEnemy = ObjectLayer("Enemy"), kObstacle = ObjectLayer("Obstacle"),
              kPlayerShot = ObjectLayer("PlayerProjectile"), kEnemyShot = ObjectLayer("EnemyProjectile"),
              kScenery = ObjectLayer("Scenery");
}  // namespace

CombatWorld& CombatWorld::Get() {
  static CombatWorld world;
  return world;
}

void CombatWorld::ApplyLayerRules() {
  using engine::Physics2D;
  // The first pair set below doubles as the marker: if other code ignored this pair earlier, the
  // remaining rules would be skipped.
  if (Physics2D::GetIgnoreLayerCollision(kPlayerShot, kEnemyShot)) return;  // already applied
  Physics2D::IgnoreLayerCollision(kPlayerShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayerShot);
  Physics2D::IgnoreLayerCollision(kEnemyShot, kEnemyShot);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kPlayer);
  Physics2D::IgnoreLayerCollision(kPlayerShot, kScenery);
  // The player layer is left out of this list, so these rules still let enemy shots reach the
  // airplane.
  for (int l : {kGround, kRunway, kEnemy, kObstacle, kScenery}) Physics2D::IgnoreLayerCollision(kEnemyShot, l);
}

}  // namespace Quorvel
