// Registers the fighting components: targets, enemies, pixel figures, moving scenery, weapons and
// the airplane's damage parts.
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/BulletBaseCtrl.h"
#include "airplane/DamageablePartCtrl.h"
#include "airplane/PlayerShootBaseCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Registry.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/CombatWorld.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/MovingWorldItems.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

namespace Quorvel {

void RegisterCombatComponents() {
  using engine::RegisterComponent;
  RegisterComponent<BulletTargetCtrl>("BulletTargetCtrl");
  RegisterComponent<ExplosiveBulletTargetCtrl>("ExplosiveBulletTargetCtrl");
  RegisterComponent<EnemyBaseCtrl>("EnemyBaseCtrl");
  RegisterComponent<EnemyFinderCtrl>("EnemyFinderCtrl");
  RegisterComponent<SceneItemPixelSpriteCtrl>("SceneItemPixelSpriteCtrl");
  RegisterComponent<TrainItemCtrl>("TrainItemCtrl");
  RegisterComponent<MovingItemCtrl>("MovingItemCtrl");
  RegisterComponent<LookingLightCtrl>("LookingLightCtrl");
  RegisterComponent<TextureChangerOnWeeksCtrl>("TextureChangerOnWeeksCtrl");
  RegisterComponent<BulletBaseCtrl>("BulletBaseCtrl");
  RegisterComponent<DamageablePartCtrl>("DamageablePartCtrl");
  CombatWorld::InstallGameHooks();
}

}  // namespace Quorvel
