// The one list of the engine's component types that scene files may name, and the scene reader.
#include "engine/physics/PhysicsComponents.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Registry.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterRenderComponents();
void RegisterAudioComponents();

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallSceneReader();
  RegisterRenderComponents();
  RegisterAudioComponents();
  RegisterPhysicsComponents();
  ui::RegisterUIComponents();
}

}  // namespace engine
