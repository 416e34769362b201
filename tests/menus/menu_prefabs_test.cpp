// The shipped menu windows are what their generator writes, and a button that names an operation
// nobody registered says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "menus/MenuButtonCtrl.h"

TEST(MenuPrefabs, MatchTheirGenerator) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::filesystem::path assets = SKYREND_ASSETS_DIR;
  const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen_ui_menus.py").string() +
                              "\" --check --out \"" + assets.string() + "\" > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/gen_ui_menus.py";
}

class MenuButton : public enginetest::EngineTest {};

TEST_F(MenuButton, AnUnknownOperationIsNamedWithTheButton) {
  auto* window = engine::GameObject::Create("Window");
  auto* g = engine::GameObject::Create("Battle", window->transform());
  g->SetActive(false);
  g->AddComponent<engine::ui::Button>();
  auto* b = g->AddComponent<Quorvel::MenuButtonCtrl>();
  b->target = "MissionsWindowCtrl";
  b->action = "OnClickFlyButton";
  g->SetActive(true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Window/Battle"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("MissionsWindowCtrl.OnClickFlyButton"), std::string::npos) << errors[0];
  // Known but without its window above it: the press does nothing.
  b->action = "OnClickBattleButton";
  EXPECT_FALSE(b->Run());
}
