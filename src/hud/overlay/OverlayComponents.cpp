// Registers the game overlay's components.
#include "airplane/TouchControls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serial/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/overlay/SeatHudsCtrl.h"
#include "hud/overlay/ApproachGuideCtrl.h"
#include "hud/overlay/ControlKeys.h"
#include "hud/overlay/EnemySpotterCtrl.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "hud/overlay/HoldButtonCtrl.h"
#include "hud/overlay/OverlayWidgets.h"
#include "mission/StageItemCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/TextEffects.h"

namespace Quorvel {

// The string given with each type is separate from the template argument, so the compiler won't
// notice if the two drift apart. Here every string equals its class name; renaming a class means
// changing both, along with whatever refers to the component by that string. The roadmap and
// damage components have entries of their own beside the window that holds references to them.
void RegisterOverlayComponents() {
  using engine::RegisterComponent;
  RegisterComponent<GameOverlayWindowCtrl>("GameOverlayWindowCtrl");
  RegisterComponent<SeatHudsCtrl>("SeatHudsCtrl");
  RegisterComponent<RoadmapComponentCtrl>("RoadmapComponentCtrl");
  RegisterComponent<DamageVisualComponentCtrl>("DamageVisualComponentCtrl");
  RegisterComponent<HoldButtonCtrl>("HoldButtonCtrl");
  RegisterComponent<KeyHintCtrl>("KeyHintCtrl");
  RegisterComponent<ApproachGuideCtrl>("ApproachGuideCtrl");
  RegisterComponent<EnemySpotterCtrl>("EnemySpotterCtrl");
}

}  // namespace Quorvel
