/*
 * Owns the process's review back end, created on first use, and answers the desktop's review calls
 * with operations already finished when returned, so a caller polling isDone() sees the failure at
 * its first look.
 */
#include "engine/platform/Review.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenURL.h"

namespace engine {

std::shared_ptr<ReviewOperation> DesktopReviewBackend::RequestReviewFlow() {
  Log::Info("review: no review prompt on the desktop; the store page opens instead");
  OpenURL(storePage_);
  auto op = std::make_shared<ReviewOperation>();
  op->Finish(true, "no app store on this platform");
  return op;
}

std::shared_ptr<ReviewOperation> DesktopReviewBackend::LaunchReviewFlow(const std::string&) {
  auto op = std::make_shared<ReviewOperation>();
  op->Finish(true, "no app store on this platform");
  return op;
}

namespace {
std::unique_ptr<ReviewBackend>& ProcessReview() {
  static std::unique_ptr<ReviewBackend> backend;
  return backend;
}
}  // namespace

ReviewBackend& Review() {
  auto& backend = ProcessReview();
  // Installing nullptr empties the slot, so the next call lands here and gets a desktop back end
  // without a store page.
  if (!backend) backend = std::make_unique<DesktopReviewBackend>();
  return *backend;
}

void InstallReviewBackend(std::unique_ptr<ReviewBackend> backend) { ProcessReview() = std::move(backend); }

}  // namespace engine
