/*
 * Runs the shop prefab generator in check mode over the assets folder and fails on a non-zero exit
 * status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ShopWindowPrefabs, MatchTheirGenerator) {
  const std::string cmd = std::string("python3 ") + SKYREND_ASSETS_DIR + "/../tools/gen_ui_shop.py --check --out " +
                          SKYREND_ASSETS_DIR + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run python3 tools/gen_ui_shop.py";
}

}  // namespace
