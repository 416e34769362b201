#pragma once
// A fresh engine over the shipped content and an empty in-memory store.

#include <memory>

#include "../engine/EngineFixture.h"
#include "data/Items.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/LocalStore.h"

namespace Quorvel {
void RegisterGameLayers();
}

namespace missiontest {

class ShippedContentTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Quorvel::RegisterGameLayers();  // the shipped files name them; other tests may have renamed them
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    items = std::make_unique<Quorvel::Items>();
    ASSERT_TRUE(items->LoadConfigsNow());
    store = std::make_unique<Quorvel::LocalStore>(kv);
  }
  void TearDown() override {
    store.reset();
    items.reset();
    EngineTest::TearDown();
  }
  engine::MemoryKeyValueStore kv;
  std::unique_ptr<Quorvel::Items> items;
  std::unique_ptr<Quorvel::LocalStore> store;
};

}  // namespace missiontest
