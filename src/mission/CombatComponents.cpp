// Registers the fighting components: targets, enemies, pixel figures, moving scenery and weapons.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Registry.h"
#include "mission/BulletBaseCtrl.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/MovingWorldItems.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

namespace Quorvel {

// Ties each component type to a string name. The names are literals, so renaming a class leaves
// its registered name as it was until the string is changed too.
void RegisterCombatComponents() {
  using engine::RegisterComponent;
  RegisterComponent<BulletTargetCtrl>("BulletTargetCtrl");
  // Registered on its own beside its base type. Its Fields calls the base's Fields first, so
  // isEnemy, physicalType and the other base settings belong to this type's table as well.
  RegisterComponent<ExplosiveBulletTargetCtrl>("ExplosiveBulletTargetCtrl");
  RegisterComponent<EnemyBaseCtrl>("EnemyBaseCtrl");
  RegisterComponent<EnemyFinderCtrl>("EnemyFinderCtrl");
  RegisterComponent<SceneItemPixelSpriteCtrl>("SceneItemPixelSpriteCtrl");
  RegisterComponent<TrainItemCtrl>("TrainItemCtrl");
  RegisterComponent<MovingItemCtrl>("MovingItemCtrl");
  RegisterComponent<LookingLightCtrl>("LookingLightCtrl");
  RegisterComponent<TextureChangerOnWeeksCtrl>("TextureChangerOnWeeksCtrl");
  RegisterComponent<BulletBaseCtrl>("BulletBaseCtrl");
  RegisterComponent<PlayerShootBaseCtrl>("PlayerShootBaseCtrl");
}

}  // namespace Quorvel
