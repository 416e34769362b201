/*
 * Runs the store's review prompt as a routine in two waits, first for the review information and
 * then for the launch that uses it.
 */
#include "services/InAppReviewController.h"

#include "engine/platform/Review.h"

namespace Quorvel {

engine::Ref<InAppReviewController> InAppReviewController::instance;

void InAppReviewController::Awake() { instance = engine::Ref<InAppReviewController>(this); }

void InAppReviewController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void InAppReviewController::ShowRequestReview() { StartRoutine(_RequestReview()); }

engine::Routine InAppReviewController::_RequestReview() {
  // The shared pointer stays in the coroutine frame and keeps the operation alive, while the wait
  // condition polls it through a raw pointer.
  std::shared_ptr<engine::ReviewOperation> request = engine::Review().RequestReviewFlow();
  engine::ReviewOperation* requestOp = request.get();
  co_await engine::WaitUntil([requestOp] { return requestOp->isDone(); });
  // A failed request is the store's business: nothing to tell the player.
  if (requestOp->failed) co_return;
  _reviewInfo = requestOp->reviewInfo;
  std::shared_ptr<engine::ReviewOperation> launch = engine::Review().LaunchReviewFlow(*_reviewInfo);
  engine::ReviewOperation* launchOp = launch.get();
  co_await engine::WaitUntil([launchOp] { return launchOp->isDone(); });
  // Cleared whether or not the launch succeeded, as its result is not looked at.
  _reviewInfo.reset();
}

}  // namespace Quorvel
