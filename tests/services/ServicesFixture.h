/*
 * Each test gets its own key-value store and back ends. The fixture hands the back ends over to
 * the engine and keeps raw pointers, through which a test scripts advertisements and reads
 * recorded events.
 */
#pragma once
// A fresh engine and store with fresh service back ends; the environment's in-memory ones are
// put back afterwards.

#include <memory>

#include "../engine/EngineFixture.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LocalNotifications.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"

namespace servicestest {

class ServicesTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The environment setting is process-wide, so the earlier value is kept for TearDown to put
    // back.
    savedEnv_ = Quorvel::__Config::env;
    Quorvel::__Config::env = Quorvel::Data::ENVIRONMENT::PRODUCTION;
    store = std::make_unique<Quorvel::LocalStore>(kv);
    auto a = std::make_unique<engine::ScriptedAdBackend>();
    // The pointer is taken before the move, which leaves `a` empty.
    ads = a.get();
    engine::InstallAdBackend(std::move(a));
    auto m = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = m.get();
    engine::InstallAnalyticsBackend(std::move(m));
  }
  void TearDown() override {
    EngineTest::TearDown();
    store.reset();
    Quorvel::__Config::env = savedEnv_;
    engine::InstallAdBackend(std::make_unique<engine::ScriptedAdBackend>());
    engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
    engine::InstallNotificationBackend(std::make_unique<engine::DesktopNotificationBackend>());
  }

  // Declared before `store`, which is built over it, so it is also destroyed after it.
  engine::MemoryKeyValueStore kv;
  std::unique_ptr<Quorvel::LocalStore> store;
  engine::ScriptedAdBackend* ads = nullptr;
  engine::MemoryAnalyticsBackend* analytics = nullptr;

 private:
  Quorvel::Data::ENVIRONMENT savedEnv_{};
};

}  // namespace servicestest
