// Registers every game component type that scene and prefab files may name, and links the lower
// folders to the interfaces the higher ones implement.
#include "app/BootHandoverLink.h"
#include "app/MissionScreensLink.h"
#include "data/GameLayers.h"
#include "engine/core/Layers.h"
#include "engine/serial/Registry.h"
#include "foundation/FXController.h"
#include "foundation/Main.h"
#include "foundation/ObjectPooler.h"
#include "foundation/SoundController.h"
#include "foundation/WorldClock.h"
#include "menus/story/SplashScreenWindowCtrl.h"
// progression/, mission/
#include "mission/ParallaxBackgroundCtrl.h"
#include "mission/PlatformCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/SegmentCopierCtrl.h"
#include "mission/ArenaCtrl.h"
#include "mission/StageItemCtrl.h"
#include "progression/AbilityController.h"
#include "progression/UpgradesController.h"
// airplane/
#include "airplane/AirplaneComponents.h"

namespace Quorvel {

// combat: targets, enemies, pixel figures, moving scenery, weapons, airplane damage
void RegisterCombatComponents();
// ui/: windows, the UI controller and the UI behaviours
void RegisterUIComponents();
// hud/overlay
void RegisterOverlayComponents();
// hud/result: the pause and result windows
void RegisterResultComponents();
// services: advertising, notifications, analytics, review prompt
void RegisterServicesComponents();
// menus/
void RegisterMenusComponents();
// menus/shop: boosters, deals, the shop and the map purchase
void RegisterShopComponents();
// menus/upgrades/
void RegisterUpgradesComponents();
// menus/story: story, splash, settings and overlay message windows
void RegisterStoryComponents();
// menus/rewards: the rate, share and more-games windows
void RegisterRewardsComponents();
// tutorial/: the tutorial flow, the tutorials window, the pointing hand and the tooltips
void RegisterTutorialComponents();

// The game's layers (scene and prefab files name them; physics masks and cameras use them).
void RegisterGameLayers() {
  for (const GameLayers::Entry& layer : GameLayers::kObjectLayers)
    engine::Layers::SetName(layer.number, std::string(layer.name));
}

void RegisterGameComponents() {
  using engine::RegisterComponent;
  RegisterGameLayers();
  RegisterComponent<Main>("Main");
  RegisterComponent<ObjectPooler>("ObjectPooler");
  RegisterComponent<WorldClock>("WorldClock");
  RegisterComponent<SoundController>("SoundController");
  RegisterComponent<FXController>("FXController");
  RegisterComponent<FXItemCtrl>("FXItemCtrl");
  // progression/, mission/
  RegisterComponent<UpgradesController>("UpgradesController");
  RegisterComponent<AbilityController>("AbilityController");
  RegisterComponent<SceneController>("SceneController");
  RegisterComponent<StageItemCtrl>("StageItemCtrl");
  RegisterComponent<ArenaCtrl>("ArenaCtrl");
  RegisterComponent<RunwayCtrl>("RunwayCtrl");
  RegisterComponent<ParallaxBackgroundCtrl>("ParallaxBackgroundCtrl");
  RegisterComponent<SegmentCopierCtrl>("SegmentCopierCtrl");
  RegisterComponent<PlatformCtrl>("PlatformCtrl");
  // airplane/
  RegisterAirplaneComponents();
  // combat
  RegisterCombatComponents();
  RegisterUIComponents();
  RegisterOverlayComponents();
  RegisterResultComponents();
  RegisterServicesComponents();
  RegisterMenusComponents();
  RegisterShopComponents();
  RegisterUpgradesComponents();
  RegisterStoryComponents();
  RegisterRewardsComponents();
  RegisterTutorialComponents();
  RegisterMissionScreens();
  RegisterBootHandover();
}

}  // namespace Quorvel
