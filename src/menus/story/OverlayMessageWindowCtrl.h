#pragma once
// A short message over everything, kept after its first opening. A new message replaces the shown
// one and restarts its automatic close.

#include <memory>

#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class OverlayMessageWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<OverlayMessageWindowCtrl> instance;

  engine::Ref<engine::ui::Text> MessageText;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Close() override;
  // Escape and pad B dismiss the message; the window beneath stays as it is.
  bool HasBackWay() const override { return true; }
  void OnClickBackButton() override { Close(); }
  void OnDestroy() override;
  bool closePending() const { return _closeTimer != 0; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("MessageText", &OverlayMessageWindowCtrl::MessageText);
  }

 private:
  void _CancelClose();

  engine::TimerHandle _closeTimer = 0;
};

}  // namespace Quorvel
