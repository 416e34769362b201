#include "engine/serial/Registry.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ToolTipComponentCtrl.h"
#include "ui/UIBehaviour.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

void RegisterUIComponents() {
  using engine::RegisterComponent;
  RegisterComponent<UIController>("UIController");
  RegisterComponent<WindowManager>("WindowManager");
  RegisterComponent<ClosableWindowCtrl>("ClosableWindowCtrl");
  RegisterComponent<UIBehaviour>("UIBehaviour");
  RegisterComponent<ToolTipComponentCtrl>("ToolTipComponentCtrl");
}

}  // namespace Quorvel
