// Registers the pause and result windows for the window prefabs.
#include "engine/serial/Registry.h"
#include "hud/result/DestroyedListItemCtrl.h"
#include "hud/result/PauseWindowCtrl.h"
#include "hud/result/ResultWindowCtrl.h"

namespace Quorvel {

void RegisterResultComponents() {
  engine::RegisterComponent<PauseWindowCtrl>("PauseWindowCtrl");
  engine::RegisterComponent<ResultWindowCtrl>("ResultWindowCtrl");
  engine::RegisterComponent<DestroyedListItemCtrl>("DestroyedListItemCtrl");
}

}  // namespace Quorvel
