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

// The desktop has no app store and no review prompt: every request fails at once. What comes
// nearest is the game's store page, which a request opens in the browser when one is given (an
// empty address opens nothing and is logged).
class DesktopReviewBackend final : public ReviewBackend {
 public:
  explicit DesktopReviewBackend(std::string storePage = {}) : storePage_(std::move(storePage)) {}
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override;

 private:
  std::string storePage_;
};

ReviewBackend& Review();
void InstallReviewBackend(std::unique_ptr<ReviewBackend> backend);

}  // namespace engine
