#pragma once
// Purchases that cost real money go through one installed back end. The desktop has no payment
// service: its default back end asks for nothing and grants every product at once, and says so
// (isTestStore) so that the shop can mark itself as a test store.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class PurchaseBackend {
 public:
  virtual ~PurchaseBackend() = default;
  virtual const char* name() const = 0;
  // True when purchases are not paid for (a build for testing or the desktop).
  virtual bool isTestStore() const = 0;
  // Calls `done(true)` once the product is paid for, `done(false)` when the buyer gave up.
  virtual void Purchase(const std::string& productId, std::function<void(bool granted)> done) = 0;
};

// The desktop form: no payment, granted before Purchase returns.
class InstantPurchaseBackend final : public PurchaseBackend {
 public:
  const char* name() const override { return "instant"; }
  bool isTestStore() const override { return true; }
  void Purchase(const std::string& productId, std::function<void(bool granted)> done) override;
};

// The installed back end (the instant one unless another was installed).
PurchaseBackend& Purchases();
// nullptr restores the instant back end.
void InstallPurchaseBackend(std::unique_ptr<PurchaseBackend> backend);

}  // namespace engine
