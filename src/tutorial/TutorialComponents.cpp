/*
 * Registers the four tutorial component classes under fixed names; those strings must match the
 * ones used in scene and prefab files, whatever the classes are called.
 */
#include "engine/serial/Registry.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialHandCtrl.h"
#include "tutorial/TutorialTooltipCtrl.h"
#include "tutorial/TutorialsWindowCtrl.h"

namespace Quorvel {

void RegisterTutorialComponents() {
  using engine::RegisterComponent;
  RegisterComponent<TutorialController>("TutorialController");
  RegisterComponent<TutorialsWindowCtrl>("TutorialsWindowCtrl");
  RegisterComponent<TutorialHandCtrl>("TutorialHandCtrl");
  RegisterComponent<TutorialTooltipCtrl>("TutorialTooltipCtrl");
}

}  // namespace Quorvel
