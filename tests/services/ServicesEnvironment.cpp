// The test binary never reaches the player's data folder through the platform services: scenes
// that hold the service controllers run on in-memory back ends.
#include <gtest/gtest.h>

#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LocalNotifications.h"

namespace {
class ServiceBackends : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::InstallAdBackend(std::make_unique<engine::ScriptedAdBackend>());
    engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
    engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
  }
};
const auto* const kServiceBackends = ::testing::AddGlobalTestEnvironment(new ServiceBackends);
}  // namespace
