#pragma once
// Offers one promoted game and pays "MORE_GAMES_REWARD" for opening its store page; the window
// closes a second after the press.

#include <functional>
#include <memory>

#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "menus/rewards/RewardWindowCtrl.h"

namespace Quorvel {

class MoreGamesWindowCtrl : public RewardWindowCtrl {
 public:
  static engine::Ref<MoreGamesWindowCtrl> instance;

  void Awake() override;
  void OnDestroy() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickInstallButton();
  void OnClickCloseButton();
  void OnClickBackButton() override;

  bool isClosing() const { return _isClosing; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    RewardWindowCtrl::Fields(f);
  }

 private:
  bool _isClosing = false;
  std::function<void()> _callback;
  engine::TimerHandle _closeTimer = 0;
};

}  // namespace Quorvel
