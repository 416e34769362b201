/*
 * Runs one share, pays for it and closes the window. The share button stores the flag, redraws the
 * menus and starts _Share, which waits for the focus if a chooser opened and otherwise goes
 * straight on. Both that routine and the close button can end in _FinishShare, where _isDone keeps
 * the reward to a single payment.
 */
#include "menus/rewards/ShareAppWindowCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/AppFocus.h"
#include "engine/platform/Share.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "menus/MainMenuWindowCtrl.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "services/AnalyticsController.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace Quorvel {

namespace {
// Gives nullptr without a UI controller, so callers test the result.
WindowManager* Manager() {
  return UIController::instance ? UIController::instance->WindowManager.get() : nullptr;
}
void RedrawMainMenu() {
  if (WindowManager* m = Manager())
    if (auto* menu = m->GetOpenWindow<MainMenuWindowCtrl>()) menu->Refresh();
}
}  // namespace

std::string ShareAppWindowCtrl::ShareMessage() {
  return "Play this war plane action game for free. Get Skyrend from the link below. \n\nEnjoy! \n" + __Config::appLink;
}

void ShareAppWindowCtrl::Awake() {
  RewardWindowCtrl::Awake();
  engine::Ref<ShareAppWindowCtrl> self(this);
  // Only records the latest focus state, which _Share polls. The Ref is tested because the event
  // can outlive the window.
  _focusListener = engine::ApplicationFocusChanged().Add([self](bool hasFocus) {
    if (self) self->_isFocus = hasFocus;
  });
}

void ShareAppWindowCtrl::OnDestroy() {
  engine::ApplicationFocusChanged().Remove(_focusListener);
  RewardWindowCtrl::OnDestroy();
}

void ShareAppWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(std::move(options));
  _InitReward("SHARE_APP_REWARD", engine::Color::White());
}

void ShareAppWindowCtrl::OnClickShareButton() {
  if (_isDone) return;
  // Stored before the redraws below, so that the refreshed windows already find the flag set.
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::SHARED_APP, 1);
  RedrawMainMenu();
  if (WindowManager* m = Manager())
    if (auto* hangar = m->GetOpenWindow<UpgradesWindowCtrl>()) hangar->Refresh();
  if (AnalyticsController::instance) AnalyticsController::instance->Track("share_button_inside_window");
  // A second press during a share is tracked again but starts no second routine.
  if (!_isProcessing) StartRoutine(_Share());
}

engine::Routine ShareAppWindowCtrl::_Share() {
  _isProcessing = true;
  engine::ShareRequest request{kSubject, kChooserTitle, ShareMessage()};
  switch (engine::Share().ShareText(request)) {
    case engine::ShareResult::ChooserOpened:
      // Back from the share sheet when the game has the focus again.
      co_await engine::WaitUntil([this] { return _isFocus; });
      break;
    case engine::ShareResult::Copied: {
      engine::Log::Info("share: the message is on the clipboard");
      const char* said = __Config::appLink.empty() ? kCopiedMessageWithoutLink : kCopiedMessage;
      if (UIController::instance) UIController::instance->ShowOverlayMessageWindow(said, kCopiedMessageTime);
      break;
    }
    case engine::ShareResult::Failed:
      // The player tried; the reward does not depend on what was shared.
      engine::Log::Info("share: nothing was shared");
      break;
  }
  _FinishShare();
}

void ShareAppWindowCtrl::_FinishShare() {
  // If the close button finished the share while _Share was still waiting, the routine arrives
  // here later and must not pay again.
  if (_isDone) return;
  _isDone = true;
  _isProcessing = false;
  _PayReward();
  // Comes after the payment, so the menu is redrawn with the coins already added.
  RedrawMainMenu();
  Close();
}

void ShareAppWindowCtrl::OnClickCloseButton() {
  if (_isDone) return;
  if (_isProcessing) {
    _FinishShare();
    return;
  }
  Close();
}

void ShareAppWindowCtrl::OnClickBackButton() { OnClickCloseButton(); }

}  // namespace Quorvel
