/*
 * Shows a message and, when asked, schedules its own close. One timer handle, zero when nothing is
 * pending, ties together opening, closing and destruction.
 */
#include "menus/story/OverlayMessageWindowCtrl.h"

namespace Quorvel {

engine::Ref<OverlayMessageWindowCtrl> OverlayMessageWindowCtrl::instance;

void OverlayMessageWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  instance = engine::Ref<OverlayMessageWindowCtrl>(this);
  auto* o = dynamic_cast<OverlayMessageWindowOptions*>(_options.get());
  if (MessageText) MessageText->set_text(o ? o->message : std::string());
  // A timer left from the previous message would otherwise close the new one early.
  _CancelClose();
  // A time of -1 or below schedules nothing, while 0 still schedules a close.
  if (o && o->autoCloseTime > -1) {
    _closeTimer = engine::ScheduleTimer(o->autoCloseTime, [] {
      OverlayMessageWindowCtrl* w = instance.get();
      if (!w) return;
      // Zeroed first, so Close does not try to cancel the timer that is already firing.
      w->_closeTimer = 0;
      w->Close();
    });
  }
  MoveToTop();
}

void OverlayMessageWindowCtrl::Close() {
  ClosableWindowCtrl::Close();
  _CancelClose();
}

void OverlayMessageWindowCtrl::OnDestroy() {
  _CancelClose();
  ClosableWindowCtrl::OnDestroy();
}

void OverlayMessageWindowCtrl::_CancelClose() {
  if (_closeTimer) engine::CancelTimer(_closeTimer);
  _closeTimer = 0;
}

}  // namespace Quorvel
