// The shipped menu windows are what their generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(MenuPrefabs, MatchTheirGenerator) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::filesystem::path assets = SKYREND_ASSETS_DIR;
  const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen_ui_menus.py").string() +
                              "\" --check --out \"" + assets.string() + "\" > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 tools/gen_ui_menus.py";
}
