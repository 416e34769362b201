/*
 * Binds the shared UI component classes to the names that prefabs use for them. It holds no state
 * and consists of one function, which has to run before a prefab naming one of these classes is
 * read.
 */
#include "engine/serial/Registry.h"
#include "ui/AirplaneUICtrl.h"
#include "ui/BackButtonCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/TextEffects.h"
#include "ui/ToolTipComponentCtrl.h"
#include "ui/UIBehaviour.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

void RegisterUIComponents() {
  using engine::RegisterComponent;
  // The strings are part of the prefab format: renaming a class in code must leave its string
  // alone, or the prefabs must change with it.
  RegisterComponent<UIController>("UIController");
  RegisterComponent<WindowManager>("WindowManager");
  // Registering the base does not cover the windows derived from it; each of those needs its own
  // name registered.
  RegisterComponent<ClosableWindowCtrl>("ClosableWindowCtrl");
  RegisterComponent<UIBehaviour>("UIBehaviour");
  RegisterComponent<ToolTipComponentCtrl>("ToolTipComponentCtrl");
  RegisterComponent<DataListComponentCtrl>("DataListComponentCtrl");
  RegisterComponent<DefaultButtonCtrl>("DefaultButtonCtrl");
  RegisterComponent<BackButtonCtrl>("BackButtonCtrl");
  RegisterComponent<ProgressPanelCtrl>("ProgressPanelCtrl");
  RegisterComponent<StatsPanelCtrl>("StatsPanelCtrl");
  RegisterComponent<ResourceItemCtrl>("ResourceItemCtrl");
  RegisterComponent<ResourcePanelCtrl>("ResourcePanelCtrl");
  RegisterComponent<SafeAreaFitter>("SafeAreaFitter");
  RegisterComponent<TextWriterCtrl>("TextWriterCtrl");
  RegisterComponent<TimerUI>("TimerUI");
  RegisterComponent<AirplaneUICtrl>("AirplaneUICtrl");
  RegisterComponent<AirplaneUIElementCtrl>("AirplaneUIElementCtrl");
}

}  // namespace Quorvel
