// Every button of every shipped window taps: each carries the default button behaviour (the
// "ButtonTap" sound and its analytics event), the hold buttons of the overlay included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "engine/serial/Assets.h"
#include "engine/ui/Selectable.h"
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
  }
  EXPECT_GT(buttons, 100);
  engine::Assets::ClearCache();
}

}  // namespace
