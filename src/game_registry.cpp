// Registers every game component type that scene and prefab files may name.
#include "engine/serial/Registry.h"
#include "foundation/Main.h"
#include "foundation/ObjectPooler.h"
#include "foundation/WorldClock.h"
// progression/, mission/
#include "mission/ParallaxBackgroundCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/SegmentCopierCtrl.h"
#include "mission/StageItemCtrl.h"
#include "progression/AbilityController.h"
#include "progression/UpgradesController.h"
// airplane/
#include "airplane/AirplaneComponents.h"

namespace Quorvel {

// Each string is the name by which saved files refer to the type, so it must keep matching those
// files even if the C++ class is renamed. A new component of these folders needs its own line
// here.
void RegisterGameComponents() {
  using engine::RegisterComponent;
  RegisterComponent<Main>("Main");
  RegisterComponent<ObjectPooler>("ObjectPooler");
  RegisterComponent<WorldClock>("WorldClock");
  // progression/, mission/
  RegisterComponent<UpgradesController>("UpgradesController");
  RegisterComponent<AbilityController>("AbilityController");
  RegisterComponent<SceneController>("SceneController");
  RegisterComponent<StageItemCtrl>("StageItemCtrl");
  RegisterComponent<RunwayCtrl>("RunwayCtrl");
  RegisterComponent<ParallaxBackgroundCtrl>("ParallaxBackgroundCtrl");
  // The airplane components are registered by a function of their own, called last, so additions
  // to that group belong there and not in this list.
  RegisterComponent<SegmentCopierCtrl>("SegmentCopierCtrl");
  // airplane/
  RegisterAirplaneComponents();
}

}  // namespace Quorvel
