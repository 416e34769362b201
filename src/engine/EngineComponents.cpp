// The one list of the engine's component types that scene files may name.
#include "engine/serial/Registry.h"
#include "engine/ui/UIComponents.h"

namespace engine {

void RegisterRenderComponents();
void RegisterAudioComponents();

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterRenderComponents();
  RegisterAudioComponents();
  ui::RegisterUIComponents();
}

}  // namespace engine
