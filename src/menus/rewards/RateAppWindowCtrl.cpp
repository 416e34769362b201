/*
 * Turns a pressed star into a stored mark, a reward and a delayed close. Init dims the stars,
 * takes the callback and prepares the reward; OnClickRateStar does the lasting work at once and
 * leaves the callback and the close to a timer. Until that fires, _isClosing makes the other
 * buttons do nothing.
 */
#include "menus/rewards/RateAppWindowCtrl.h"

#include <string>

#include "foundation/LocalStore.h"
#include "services/AnalyticsController.h"
#include "services/InAppReviewController.h"

namespace Quorvel {

engine::Ref<RateAppWindowCtrl> RateAppWindowCtrl::instance;

namespace {
constexpr float kCloseDelay = 1.0f;  // game time between the choice and the close
}

void RateAppWindowCtrl::Awake() {
  RewardWindowCtrl::Awake();
  instance = engine::Ref<RateAppWindowCtrl>(this);
}

void RateAppWindowCtrl::OnDestroy() {
  // Cancelled before the base class is torn down, so the timer cannot fire for a destroyed window.
  if (_closeTimer) engine::CancelTimer(_closeTimer);
  _closeTimer = 0;
  if (instance.get() == this) instance.reset();
  RewardWindowCtrl::OnDestroy();
}

void RateAppWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(std::move(options));
  for (auto& star : RateStars)
    if (star) star->color = RateStarInActiveColor;
  auto* o = dynamic_cast<RateAppWindowOptions*>(_options.get());
  _callback = o ? o->callback : nullptr;
  _InitReward("RATE_APP_REWARD", engine::Color::White());
}

void RateAppWindowCtrl::OnClickRateStar(int starIndex) {
  // One choice per window: a second star in the delay would pay again.
  if (_isClosing) return;
  if (starIndex >= 0) {
    // Indices start at 0: index 2 lights three stars and is tracked as RATE_STAR_3.
    for (int i = 0; i <= starIndex && i < static_cast<int>(RateStars.size()); ++i)
      if (RateStars[i]) RateStars[i]->color = RateStarActiveColor;
    // Index 3, the fourth star, is the lowest that asks for a review.
    if (starIndex > 2 && InAppReviewController::instance) InAppReviewController::instance->ShowRequestReview();
  }
  // Also reached with a negative index, which lights no star.
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::RATED_APP, 1);
  if (AnalyticsController::instance) AnalyticsController::instance->Track("RATE_STAR_" + std::to_string(starIndex + 1));
  _PayReward();
  _isClosing = true;
  engine::Ref<RateAppWindowCtrl> self(this);
  _closeTimer = engine::ScheduleTimer(kCloseDelay, [self] {
    if (!self) return;
    self->_closeTimer = 0;
    // The callback may redraw the window underneath; this one closes after it.
    if (std::function<void()> callback = self->_callback) callback();
    if (self) self->Close();
  });
}

void RateAppWindowCtrl::OnClickLaterButton() {
  if (!_isClosing) Close();
}

void RateAppWindowCtrl::OnClickBackButton() { OnClickLaterButton(); }

}  // namespace Quorvel
