#pragma once
// Asks for a rating with five stars and pays "RATE_APP_REWARD" for any choice; four or five stars
// also ask the store for its review prompt. The window closes a second after the choice.

#include <functional>
#include <memory>
#include <vector>

#include "engine/serial/Field.h"
#include "engine/time/TimerScheduler.h"
#include "engine/ui/Image.h"
#include "menus/rewards/RewardWindowCtrl.h"

namespace Quorvel {

class RateAppWindowCtrl : public RewardWindowCtrl {
 public:
  static engine::Ref<RateAppWindowCtrl> instance;

  // Index 0 is one star.
  std::vector<engine::Ref<engine::ui::Image>> RateStars;
  engine::Color RateStarActiveColor = engine::Color::White();
  engine::Color RateStarInActiveColor{0.3f, 0.3f, 0.3f, 1};

  void Awake() override;
  void OnDestroy() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  // starIndex 0 to 4: one to five stars.
  void OnClickRateStar(int starIndex);
  void OnClickLaterButton();
  // The back action is the later button (the window leads nowhere else).
  void OnClickBackButton() override;

  bool isClosing() const { return _isClosing; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    RewardWindowCtrl::Fields(f);
    f.Add("RateStars", &RateAppWindowCtrl::RateStars)
        .Add("RateStarActiveColor", &RateAppWindowCtrl::RateStarActiveColor)
        .Add("RateStarInActiveColor", &RateAppWindowCtrl::RateStarInActiveColor);
  }

 private:
  bool _isClosing = false;
  std::function<void()> _callback;
  engine::TimerHandle _closeTimer = 0;
};

}  // namespace Quorvel
