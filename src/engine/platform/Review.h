#pragma once
// The app store's review prompt: ask for a review flow, then launch it. Both steps finish
// asynchronously; the caller polls isDone().
#include <atomic>
#include <memory>
#include <string>

namespace engine {

struct ReviewOperation {
  std::atomic<bool> done{false};
  bool failed = false;
  std::string error;
  std::string reviewInfo;  // what a successful request hands to the launch
  bool isDone() const { return done.load(std::memory_order_acquire); }
  void Finish(bool failedToRun, std::string what = {}) {
    failed = failedToRun;
    error = std::move(what);
    done.store(true, std::memory_order_release);
  }
};

class ReviewBackend {
 public:
  virtual ~ReviewBackend() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

// The desktop has no app store: every request fails at once.
class DesktopReviewBackend final : public ReviewBackend {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override;
};

ReviewBackend& Review();
void InstallReviewBackend(std::unique_ptr<ReviewBackend> backend);

}  // namespace engine
