// Registers every game component type that scene and prefab files may name.
#include "engine/serial/Registry.h"
#include "foundation/FXController.h"
#include "foundation/Main.h"
#include "foundation/ObjectPooler.h"
#include "foundation/SoundController.h"
#include "foundation/WorldClock.h"

namespace Quorvel {

void RegisterGameComponents() {
  using engine::RegisterComponent;
  RegisterComponent<Main>("Main");
  RegisterComponent<ObjectPooler>("ObjectPooler");
  RegisterComponent<WorldClock>("WorldClock");
  RegisterComponent<SoundController>("SoundController");
  RegisterComponent<FXController>("FXController");
  RegisterComponent<FXItemCtrl>("FXItemCtrl");
}

}  // namespace Quorvel
