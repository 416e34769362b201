// Registers the story, splash, settings and overlay message windows, the story's skip button and
// the settings' keys and accessibility pages.
#include "engine/serial/Registry.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/settings/AccessibilityWindowCtrl.h"
#include "menus/settings/KeyBindingsPanelCtrl.h"
#include "menus/story/OverlayMessageWindowCtrl.h"
#include "menus/story/SplashScreenWindowCtrl.h"
#include "menus/story/StoryWindowCtrl.h"

namespace Quorvel {

// Ties strings to code: RegisterComponent files a class under a name, and AddAction files a
// handler under a component name and an action name. The component name given to AddAction repeats
// the string its class is registered under here, so renaming one means renaming the other.
void RegisterStoryComponents() {
  using engine::RegisterComponent;
  RegisterComponent<StoryWindowCtrl>("StoryWindowCtrl");
  RegisterComponent<SplashScreenWindowCtrl>("SplashScreenWindowCtrl");
  RegisterComponent<SettingsWindowCtrl>("SettingsWindowCtrl");
  RegisterComponent<OverlayMessageWindowCtrl>("OverlayMessageWindowCtrl");
  MenuButtonCtrl::AddAction("StoryWindowCtrl", "OnClickSkipTutorialButton", &StoryWindowCtrl::OnClickSkipTutorialButton);
  // The settings window's keys page.
  RegisterComponent<KeyBindingsPanelCtrl>("KeyBindingsPanelCtrl");
  RegisterComponent<KeyBindingItemCtrl>("KeyBindingItemCtrl");
  // The static_cast checks nothing at run time: the component handed to this action must really be
  // a SettingsWindowCtrl.
  MenuButtonCtrl::AddAction("SettingsWindowCtrl", "Close", [](engine::Component& c) {
    static_cast<SettingsWindowCtrl&>(c).Close();
  });
  MenuButtonCtrl::AddAction("KeyBindingsPanelCtrl", "OnClickResetButton", &KeyBindingsPanelCtrl::OnClickResetButton);
  MenuButtonCtrl::AddAction("KeyBindingItemCtrl", "OnClickThis", &KeyBindingItemCtrl::OnClickThis);
  // The accessibility page.
  RegisterComponent<AccessibilityWindowCtrl>("AccessibilityWindowCtrl");
  RegisterComponent<AccessibilityItemCtrl>("AccessibilityItemCtrl");
  // The same precondition as for the settings window: the cast is unchecked, so the action has to
  // be run on an AccessibilityWindowCtrl.
  MenuButtonCtrl::AddAction("AccessibilityWindowCtrl", "Close", [](engine::Component& c) {
    static_cast<AccessibilityWindowCtrl&>(c).Close();
  });
  MenuButtonCtrl::AddAction("AccessibilityItemCtrl", "OnClickThis", &AccessibilityItemCtrl::OnClickThis);
}

}  // namespace Quorvel
