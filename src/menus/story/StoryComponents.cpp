// Registers the story, splash, settings and overlay message windows and the story's skip button.
#include "engine/serial/Registry.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/story/OverlayMessageWindowCtrl.h"
#include "menus/story/SplashScreenWindowCtrl.h"
#include "menus/story/StoryWindowCtrl.h"

namespace Quorvel {

void RegisterStoryComponents() {
  using engine::RegisterComponent;
  RegisterComponent<StoryWindowCtrl>("StoryWindowCtrl");
  RegisterComponent<SplashScreenWindowCtrl>("SplashScreenWindowCtrl");
  RegisterComponent<SettingsWindowCtrl>("SettingsWindowCtrl");
  RegisterComponent<OverlayMessageWindowCtrl>("OverlayMessageWindowCtrl");
  MenuButtonCtrl::AddAction("StoryWindowCtrl", "OnClickSkipTutorialButton", &StoryWindowCtrl::OnClickSkipTutorialButton);
}

}  // namespace Quorvel
