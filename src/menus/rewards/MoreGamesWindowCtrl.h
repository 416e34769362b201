#pragma once
// Offers one promoted game and pays "MORE_GAMES_REWARD" for opening its store page; the window
// closes a second after the press. Without a store page set, INSTALL says so and pays nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "menus/rewards/RewardWindowCtrl.h"

namespace Quorvel {

class MoreGamesWindowCtrl : public RewardWindowCtrl {
 public:
  static engine::Ref<MoreGamesWindowCtrl> instance;
  engine::Ref<engine::ui::Button> InstallButton;
  engine::Ref<engine::ui::Text> InstallText;
  // "INSTALL: n coins" on the poster; hidden when there is nothing to install.
  engine::Ref<engine::GameObject> RewardRow;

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
    f.Add("InstallButton", &MoreGamesWindowCtrl::InstallButton).Add("InstallText", &MoreGamesWindowCtrl::InstallText)
        .Add("RewardRow", &MoreGamesWindowCtrl::RewardRow);
  }

 private:
  bool _isClosing = false;
  std::function<void()> _callback;
  engine::TimerHandle _closeTimer = 0;
  std::string _installCaption;  // the prefab's, and its colour
  engine::Color _installColor = engine::Color::White();
};

}  // namespace Quorvel
