/*
 * Pays a reward for opening a promotional link: one press opens the link, records the click, pays
 * at once and closes the window after a short delay. _isClosing covers that delay and blocks a
 * second press as well as closing by hand. With no link configured the button is disabled and the
 * reward row hidden.
 */
#include "menus/rewards/MoreGamesWindowCtrl.h"

#include "engine/platform/OpenURL.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "services/AnalyticsController.h"

namespace Quorvel {

engine::Ref<MoreGamesWindowCtrl> MoreGamesWindowCtrl::instance;

namespace {
constexpr float kCloseDelay = 1.0f;  // game time between the press and the close
}

void MoreGamesWindowCtrl::Awake() {
  RewardWindowCtrl::Awake();
  instance = engine::Ref<MoreGamesWindowCtrl>(this);
}

void MoreGamesWindowCtrl::OnDestroy() {
  // Zero means that no timer is pending.
  if (_closeTimer) engine::CancelTimer(_closeTimer);
  _closeTimer = 0;
  // A newer window may have taken over the instance; that one must stay.
  if (instance.get() == this) instance.reset();
  RewardWindowCtrl::OnDestroy();
}

void MoreGamesWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(std::move(options));
  auto* o = dynamic_cast<MoreGamesWindowOptions*>(_options.get());
  // Options of another type, or none, leave no callback to run.
  _callback = o ? o->callback : nullptr;
  _InitReward("MORE_GAMES_REWARD", engine::Color{0, 0, 0, 1});
  const bool linked = !__Config::appPromo1Link.empty();
  if (InstallButton) InstallButton->set_interactable(linked);
  if (RewardRow) RewardRow->SetActive(linked);
  if (InstallText) {
    // Kept before the first change, so a later opening with a link can restore them.
    if (_installCaption.empty()) {
      _installCaption = InstallText->text;
      _installColor = InstallText->color;
    }
    InstallText->set_text(linked ? _installCaption : "NO LINK");
    // Greyed like a switch that is off: the button cannot be pressed.
    InstallText->color = linked ? _installColor : engine::Color{0.6f, 0.6f, 0.55f, 1};
  }
}

void MoreGamesWindowCtrl::OnClickInstallButton() {
  // One press per window: a second one in the delay would pay again.
  // Nothing to open, nothing installed: nothing is paid.
  if (_isClosing || __Config::appPromo1Link.empty()) return;
  engine::OpenURL(__Config::appPromo1Link);
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::MORE_GAMES_BUTTON_CLICK, 1);
  if (AnalyticsController::instance) AnalyticsController::instance->Track("MORE_GAMES_BUTTON_CLICK");
  _PayReward();
  _isClosing = true;
  engine::Ref<MoreGamesWindowCtrl> self(this);
  _closeTimer = engine::ScheduleTimer(kCloseDelay, [self] {
    if (!self) return;
    self->_closeTimer = 0;
    // The copy keeps the function alive even if it destroys this window, which is why self is
    // tested again before closing.
    if (std::function<void()> callback = self->_callback) callback();
    if (self) self->Close();
  });
}

void MoreGamesWindowCtrl::OnClickCloseButton() {
  // Closing by hand during the delay is ignored, leaving it to the timer to run the callback and
  // close.
  if (!_isClosing) Close();
}

void MoreGamesWindowCtrl::OnClickBackButton() { OnClickCloseButton(); }

}  // namespace Quorvel
