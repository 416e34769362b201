// Registers the menu windows, their parts and the operations their buttons run.
#include "engine/serial/Registry.h"
#include "menus/CampaignItemCtrl.h"
#include "menus/HostGameWindowCtrl.h"
#include "menus/JoinGameWindowCtrl.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/MissionLoadingWindowCtrl.h"
#include "menus/MissionsWindowCtrl.h"
#include "menus/ReplaysWindowCtrl.h"
#include "menus/TwoPlayersWindowCtrl.h"
#include "ui/UIController.h"

namespace Quorvel {

// Fills two tables that layouts use by name: component types, and the operations a MenuButtonCtrl
// may run, each under a target and an action. The names are plain strings, so renaming one here
// compiles but leaves layouts that still use the old name without a match. The operations cast the
// component to their class unchecked, so a target string must name the very class whose method is
// registered under it.
void RegisterMenusComponents() {
  using engine::RegisterComponent;
  // The string is the type name a layout writes, and also the target name its buttons use to find
  // the component, so it has to equal the target given to AddAction below.
  RegisterComponent<MainMenuWindowCtrl>("MainMenuWindowCtrl");
  RegisterComponent<MissionsWindowCtrl>("MissionsWindowCtrl");
  RegisterComponent<CampaignItemCtrl>("CampaignItemCtrl");
  RegisterComponent<MissionLoadingWindowCtrl>("MissionLoadingWindowCtrl");
  RegisterComponent<MenuButtonCtrl>("MenuButtonCtrl");
  RegisterComponent<ReplaysWindowCtrl>("ReplaysWindowCtrl");
  RegisterComponent<ReplayRowCtrl>("ReplayRowCtrl");
  RegisterComponent<TwoPlayersWindowCtrl>("TwoPlayersWindowCtrl");
  RegisterComponent<HostGameWindowCtrl>("HostGameWindowCtrl");
  RegisterComponent<JoinGameWindowCtrl>("JoinGameWindowCtrl");

  using M = MainMenuWindowCtrl;
  const std::string menu = "MainMenuWindowCtrl";
  // This form takes a member function without arguments and wraps it in the cast and call. An
  // operation that needs an argument, or is not a member, is given as a lambda instead, as further
  // down.
  MenuButtonCtrl::AddAction(menu, "OnClickCampaignButton", &M::OnClickCampaignButton);
  MenuButtonCtrl::AddAction(menu, "OnClickUpgradeButton", &M::OnClickUpgradeButton);
  MenuButtonCtrl::AddAction(menu, "OnClickShopButton", &M::OnClickShopButton);
  MenuButtonCtrl::AddAction(menu, "OnClickShareAppButton", &M::OnClickShareAppButton);
  MenuButtonCtrl::AddAction(menu, "OnClickRateButton", &M::OnClickRateButton);
  MenuButtonCtrl::AddAction(menu, "OnClickMoreGamesButton", &M::OnClickMoreGamesButton);
  MenuButtonCtrl::AddAction(menu, "OnClickReplaysButton", &M::OnClickReplaysButton);
  MenuButtonCtrl::AddAction(menu, "OnClickTwoPlayersButton", &M::OnClickTwoPlayersButton);
  MenuButtonCtrl::AddAction(menu, "OnClickInstaButton", &M::OnClickInstaButton);
  MenuButtonCtrl::AddAction(menu, "OnClickFBButton", &M::OnClickFBButton);
  MenuButtonCtrl::AddAction(menu, "OnClickYoutubeButton", &M::OnClickYoutubeButton);
  MenuButtonCtrl::AddAction(menu, "OnClickPrivacyPolicyButton", &M::OnClickPrivacyPolicyButton);
  MenuButtonCtrl::AddAction(menu, "OnClickSettingsButton", &M::OnClickSettingsButton);
  // Back is offered as a button operation too, so a layout button can run the same method as the
  // window's back action.
  MenuButtonCtrl::AddAction(menu, "OnClickBackButton", &M::OnClickBackButton);
  MenuButtonCtrl::AddAction(menu, "OnClickKeysButton", &M::OnClickKeysButton);
  MenuButtonCtrl::AddAction(menu, "OnClickAccessibilityButton", &M::OnClickAccessibilityButton);
  MenuButtonCtrl::AddAction(menu, "OnClickNoAdsButton", &M::OnClickNoAdsButton);
  MenuButtonCtrl::AddAction(menu, "OnClickQuitButton", &M::OnClickQuitButton);

  using W = MissionsWindowCtrl;
  const std::string missions = "MissionsWindowCtrl";
  // Action names are kept per target, so OnClickBackButton can be registered for several windows
  // without a clash.
  MenuButtonCtrl::AddAction(missions, "OnClickNextButton", &W::OnClickNextButton);
  MenuButtonCtrl::AddAction(missions, "OnClickPreviousButton", &W::OnClickPreviousButton);
  MenuButtonCtrl::AddAction(missions, "OnClickBattleButton", &W::OnClickBattleButton);
  MenuButtonCtrl::AddAction(missions, "OnClickUpgradeAirplaneButton", &W::OnClickUpgradeAirplaneButton);
  MenuButtonCtrl::AddAction(missions, "OnClickFinishButton", &W::OnClickFinishButton);
  MenuButtonCtrl::AddAction(missions, "OnClickBackButton", &W::OnClickBackButton);

  // One registration serves any number of rows: the action is handed the component found from the
  // pressed button, so each row's button reaches its own row.
  MenuButtonCtrl::AddAction("CampaignItemCtrl", "OnClickThis", &CampaignItemCtrl::OnClickThis);
  MenuButtonCtrl::AddAction("ReplayRowCtrl", "OnClickThis", &ReplayRowCtrl::OnClickThis);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickPreviousButton", &ReplaysWindowCtrl::OnClickPreviousButton);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickNextButton", &ReplaysWindowCtrl::OnClickNextButton);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickWatchButton", &ReplaysWindowCtrl::OnClickWatchButton);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickExportButton", &ReplaysWindowCtrl::OnClickExportButton);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickFolderButton", &ReplaysWindowCtrl::OnClickFolderButton);
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "OnClickGhostsButton", &ReplaysWindowCtrl::OnClickGhostsButton);
  // As a lambda, the cast names the window's own class whether Close is declared there or
  // inherited; a member pointer to an inherited method would make the template deduce the base
  // class instead.
  MenuButtonCtrl::AddAction("ReplaysWindowCtrl", "Close", [](engine::Component& c) {
    static_cast<ReplaysWindowCtrl&>(c).Close();
  });

  using T = TwoPlayersWindowCtrl;
  const std::string two = "TwoPlayersWindowCtrl";
  MenuButtonCtrl::AddAction(two, "OnClickCoopButton", &T::OnClickCoopButton);
  MenuButtonCtrl::AddAction(two, "OnClickVersusButton", &T::OnClickVersusButton);
  MenuButtonCtrl::AddAction(two, "OnClickStartButton", &T::OnClickStartButton);
  MenuButtonCtrl::AddAction(two, "OnClickBackButton", [](engine::Component& c) { static_cast<T&>(c).OnClickBackButton(); });
  // The network's windows open over TWO PLAYERS, whose BACK they come back to.
  MenuButtonCtrl::AddAction(two, "OnClickHostGameButton", [](engine::Component&) {
    if (UIController::instance) UIController::instance->ShowHostGameWindow();
  });
  MenuButtonCtrl::AddAction(two, "OnClickJoinGameButton", [](engine::Component&) {
    if (UIController::instance) UIController::instance->ShowJoinGameWindow();
  });
  // These must match the type names registered above, as the button finds its window by them.
  const std::string host = "HostGameWindowCtrl", join = "JoinGameWindowCtrl";
  MenuButtonCtrl::AddAction(host, "OnClickModeButton", &HostGameWindowCtrl::OnClickModeButton);
  MenuButtonCtrl::AddAction(host, "Close", [](engine::Component& c) { static_cast<HostGameWindowCtrl&>(c).Close(); });
  MenuButtonCtrl::AddAction(join, "OnClickJoinButton", &JoinGameWindowCtrl::OnClickJoinButton);
  MenuButtonCtrl::AddAction(join, "Close", [](engine::Component& c) { static_cast<JoinGameWindowCtrl&>(c).Close(); });
  // Makes OnClickRecent0 to OnClickRecent4, one for each of the kRecent rows. The row is captured
  // by value because the action runs on a click, long after the loop has ended. Raising kRecent
  // adds the names by itself, but the layout still needs buttons that use them.
  for (int row = 0; row < JoinGameWindowCtrl::kRecent; ++row)
    MenuButtonCtrl::AddAction(join, "OnClickRecent" + std::to_string(row),
                              [row](engine::Component& c) { static_cast<JoinGameWindowCtrl&>(c).PickRecent(row); });
  // Each seat gets its own set of names, ending in its number: seat 0 answers to OnClickPilot0,
  // OnClickDevice0 and so on. The text `n` only builds the name; the action keeps the number
  // itself.
  for (int seat = 0; seat < T::kSeats; ++seat) {
    const std::string n = std::to_string(seat);
    MenuButtonCtrl::AddAction(two, "OnClickPilot" + n, [seat](engine::Component& c) { static_cast<T&>(c).CyclePilot(seat); });
    MenuButtonCtrl::AddAction(two, "OnClickDevice" + n, [seat](engine::Component& c) { static_cast<T&>(c).CycleDevice(seat); });
    // Previous and next share one method and differ only in the step, -1 here and 1 below.
    MenuButtonCtrl::AddAction(two, "OnClickPreviousAirplane" + n,
                              [seat](engine::Component& c) { static_cast<T&>(c).StepAirplane(seat, -1); });
    MenuButtonCtrl::AddAction(two, "OnClickNextAirplane" + n,
                              [seat](engine::Component& c) { static_cast<T&>(c).StepAirplane(seat, 1); });
  }
}

}  // namespace Quorvel
