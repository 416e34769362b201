// Registers the rate, share and more-games windows and the operations their buttons run.
#include <string>

#include "engine/serial/Registry.h"
#include "menus/MenuButtonCtrl.h"
#include "menus/rewards/MoreGamesWindowCtrl.h"
#include "menus/rewards/RateAppWindowCtrl.h"
#include "menus/rewards/ShareAppWindowCtrl.h"

namespace Quorvel {

// The first argument of each AddAction repeats the name its window is registered under. These are
// plain strings, so the compiler does not notice when one of the two is renamed alone.
void RegisterRewardsComponents() {
  using engine::RegisterComponent;
  RegisterComponent<RateAppWindowCtrl>("RateAppWindowCtrl");
  RegisterComponent<ShareAppWindowCtrl>("ShareAppWindowCtrl");
  RegisterComponent<MoreGamesWindowCtrl>("MoreGamesWindowCtrl");

  const std::string rate = "RateAppWindowCtrl";
  // One action per star: "OnClickRateStar(0)" is one star, "OnClickRateStar(4)" five.
  for (int star = 0; star < 5; ++star)
    MenuButtonCtrl::AddAction(rate, "OnClickRateStar(" + std::to_string(star) + ")", [star](engine::Component& c) {
      // star is captured by value, so each of the five actions keeps its own index. The cast is
      // unchecked: the action must run on a RateAppWindowCtrl.
      static_cast<RateAppWindowCtrl&>(c).OnClickRateStar(star);
    });
  // Handlers without an argument need no lambda and go in as member pointers.
  MenuButtonCtrl::AddAction(rate, "OnClickLaterButton", &RateAppWindowCtrl::OnClickLaterButton);
  MenuButtonCtrl::AddAction("ShareAppWindowCtrl", "OnClickShareButton", &ShareAppWindowCtrl::OnClickShareButton);
  MenuButtonCtrl::AddAction("ShareAppWindowCtrl", "OnClickCloseButton", &ShareAppWindowCtrl::OnClickCloseButton);
  MenuButtonCtrl::AddAction("MoreGamesWindowCtrl", "OnClickInstallButton", &MoreGamesWindowCtrl::OnClickInstallButton);
  MenuButtonCtrl::AddAction("MoreGamesWindowCtrl", "OnClickCloseButton", &MoreGamesWindowCtrl::OnClickCloseButton);
}

}  // namespace Quorvel
