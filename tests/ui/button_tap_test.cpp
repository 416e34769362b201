// Every button of every shipped window taps: each carries the default button behaviour (the
// "ButtonTap" sound and its analytics event), the hold buttons of the overlay and the switches
// included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/serial/Assets.h"
#include "engine/ui/Selectable.h"
#include "foundation/Config.h"
#include "services/AnalyticsController.h"
#include "ui/DefaultButtonCtrl.h"

namespace {

class ShippedButtons : public enginetest::EngineTest {};

TEST_F(ShippedButtons, EveryButtonCarriesTheDefaultButtonBehaviour) {
  engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
  engine::Assets::ClearCache();
  std::vector<std::string> prefabs{"prefabs/ui/UI.json"};
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SKYREND_ASSETS_DIR) + "/prefabs/ui/windows"))
    if (entry.path().extension() == ".json") prefabs.push_back("prefabs/ui/windows/" + entry.path().filename().string());
  ASSERT_GE(prefabs.size(), 20u);
  int buttons = 0;
  for (const std::string& file : prefabs) {
    std::string error;
    engine::GameObject* root = engine::Assets::LoadPrefab(file, error);
    ASSERT_TRUE(root) << error;
    for (auto* button : root->GetComponentsInChildren<engine::ui::Button>(true)) {
      ++buttons;
      EXPECT_TRUE(button->GetComponent<Quorvel::DefaultButtonCtrl>()) << file << ": " << button->gameObject()->path();
    }
    // The switches the player presses tap too (those only code sets need not).
    for (auto* toggle : root->GetComponentsInChildren<engine::ui::Toggle>(true)) {
      if (!toggle->interactable()) continue;
      EXPECT_TRUE(toggle->GetComponent<Quorvel::DefaultButtonCtrl>()) << file << ": " << toggle->gameObject()->path();
    }
  }
  EXPECT_GT(buttons, 100);
  engine::Assets::ClearCache();
}

// A switch reports its press like a button (the same OnClickThis: event, then tap); a value that
// code sets is no press.
TEST_F(ShippedButtons, ASwitchTapsWhenPressedNotWhenSet) {
  const auto env = Quorvel::__Config::env;
  Quorvel::__Config::env = Quorvel::Data::ENVIRONMENT::PRODUCTION;
  auto m = std::make_unique<engine::MemoryAnalyticsBackend>();
  engine::MemoryAnalyticsBackend* analytics = m.get();
  engine::InstallAnalyticsBackend(std::move(m));
  engine::GameObject::Create("Analytics")->AddComponent<Quorvel::AnalyticsController>();
  auto* g = engine::GameObject::Create("Switch");
  auto* toggle = g->AddComponent<engine::ui::Toggle>();
  g->AddComponent<Quorvel::DefaultButtonCtrl>()->analyticsEventName = "switch_pressed";
  toggle->set_isOn(false);
  EXPECT_TRUE(analytics->events.empty());
  toggle->OnSubmit();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"switch_pressed"});
  toggle->set_interactable(false);
  toggle->OnSubmit();
  EXPECT_EQ(analytics->events.size(), 1u);
  engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
  Quorvel::__Config::env = env;
}

}  // namespace
