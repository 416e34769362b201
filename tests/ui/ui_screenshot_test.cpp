// The shared components drawn offscreen from the shipped UI.json: the coin panel with a count, the
// back button and a tooltip under the coin panel. SKYREND_SCREENSHOT_DIR keeps the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/Items.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderFixture.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalStore.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"

namespace Quorvel {
void RegisterGameComponents();
}

using namespace Quorvel;

namespace {

class SharedComponentsScreenshot : public enginetest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RegisterGameComponents();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    engine::Assets::ClearCache();
    items = std::make_unique<Items>();
    // A failed ASSERT here leaves SetUp early with store still null, and gtest then skips the test
    // body but still runs TearDown, where resetting a null pointer does nothing.
    ASSERT_TRUE(items->LoadConfigsNow());
    store = std::make_unique<LocalStore>(kv);
  }
  void TearDown() override {
    RenderTest::TearDown();
    store.reset();
    items.reset();
  }
  std::unique_ptr<Items> items;
  // Declared before store, which is built on it, so member destruction in reverse order also ends
  // store first.
  engine::MemoryKeyValueStore kv;
  std::unique_ptr<LocalStore> store;
};

TEST_F(SharedComponentsScreenshot, CoinPanelBackButtonAndTooltip) {
  camera->backgroundColor = engine::Color::FromBytes(108, 158, 216);
  store->SetCoinCount(12500);
  std::string error;
  engine::GameObject* tmpl = engine::Assets::LoadPrefab("prefabs/ui/UI.json", error);
  ASSERT_NE(tmpl, nullptr) << error;
  engine::Instantiate(*tmpl, nullptr, true);
  auto* ui = UIController::instance.get();
  ASSERT_NE(ui, nullptr);
  ui->Init();
  engine::Transform* coin = ui->Components->Find("CoinResourcePanel");
  auto* tip = engine::Instantiate(*ui->ToolTipComponent->gameObject(), coin, true)->GetComponent<ToolTipComponentCtrl>();
  auto* tipRect = tip->GetComponent<engine::ui::RectTransform>();
  // Both anchors sit at the middle of the parent's bottom edge, and y points up, so the -12 offset
  // moves the tooltip down, out of the coin panel.
  tipRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  tipRect->set_anchoredPosition({0, -12});
  tip->SetData("Tap the coins to visit the shop", ToolTipComponentCtrl::Direction::BOTTOM);
  Frames(30);
  store->AddCoinCount(250);  // the panel follows the write at once
  // 12500 set before the UI was created plus 250 gives 12750. No Frames call comes between the
  // write and this check, so a label refreshed only on the next frame would fail.
  EXPECT_EQ(coin->GetComponent<ResourcePanelCtrl>()->ResourceItem->CountText->text, "12750");
  const engine::Image& shot = Shot();
  if (const char* dir = std::getenv("SKYREND_SCREENSHOT_DIR")) {
    std::string err;
    EXPECT_TRUE(shot.SavePNG(std::string(dir) + "/ui_components.png", err)) << err;
  }
  // UI space (y up) to picture pixels.
  auto at = [&](float x, float y) {
    // On a 1920x1080 shot, y = 1010 lands on row 70. Keep x below 1920 and y above 0: y = 0 gives
    // a row one past the last.
    int px = static_cast<int>(x * shot.width / 1920.0f), py = static_cast<int>((1080 - y) * shot.height / 1080.0f);
    const uint8_t* c = &shot.rgba[(static_cast<size_t>(py) * shot.width + px) * 4];
    return engine::Color32{c[0], c[1], c[2], c[3]};
  };
  auto differs = [](engine::Color32 a, engine::Color32 b) { return a.r != b.r || a.g != b.g || a.b != b.b; };
  // The screen centre is the background reference, so it must stay free of UI for the comparisons
  // below to mean anything.
  const engine::Color32 sky = at(960, 540);
  EXPECT_TRUE(differs(at(1920 - 28 - 200, 1080 - 24 - 46), sky));  // coin panel
  EXPECT_TRUE(differs(at(28 + 66, 1080 - 24 - 46), sky));          // back button
  // With y = 892 this samples row 188 of a 1080-row picture.
  EXPECT_TRUE(differs(at(1920 - 28 - 205, 1080 - 24 - 92 - 12 - 60), sky));  // tooltip below the panel
}

}  // namespace
