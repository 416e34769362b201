/*
 * Keeps one owning slot for the purchase back end, filled with the instant one on first use and
 * refilled with it on nullptr, so Purchases() can dereference it without a check.
 */
#include "engine/platform/Purchases.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<PurchaseBackend>& Installed() {
  static std::unique_ptr<PurchaseBackend> backend = std::make_unique<InstantPurchaseBackend>();
  return backend;
}
}  // namespace

void InstantPurchaseBackend::Purchase(const std::string& productId, std::function<void(bool granted)> done) {
  Log::Info("purchase (test store, not charged): " + productId);
  if (done) done(true);
}

PurchaseBackend& Purchases() { return *Installed(); }

void InstallPurchaseBackend(std::unique_ptr<PurchaseBackend> backend) {
  // The old back end is destroyed here, so a reference taken from Purchases() earlier must not be
  // used afterwards.
  Installed() = backend ? std::move(backend) : std::make_unique<InstantPurchaseBackend>();
}

}  // namespace engine
