#include "engine/render/FontLookup.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace engine::Fonts {
namespace {

using testing_support::TempDir;

TEST(FontLookup, TheFirstFileThatExistsWins) {
  TempDir dir;
  dir.Write("second.ttf", "x");
  std::string error;
  FontQuery query{{(dir / "first.ttf").string(), (dir / "second.ttf").string()}, "DejaVu Sans", false};
  EXPECT_EQ(FindFontFile(query, error), (dir / "second.ttf").string());
}

// Fonts installed somewhere else than the package's path: fontconfig knows them (the machine has
// fonts-dejavu-core, a dependency of the game).
TEST(FontLookup, FontconfigFindsTheFamilyWhenThePackagePathHasNone) {
  std::string error;
  for (bool bold : {false, true}) {
    std::string file = FindFontFile(FontQuery{{"/nonexistent/DejaVuSans.ttf"}, "DejaVu Sans", bold}, error);
    ASSERT_FALSE(file.empty()) << error;
    EXPECT_EQ(std::filesystem::path(file).filename(), bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  }
}

// fontconfig offers a substitute for any family; a different family is not taken.
TEST(FontLookup, NoFontNamesWhatWasTried) {
  std::string error;
  EXPECT_EQ(FindFontFile(FontQuery{{"/nonexistent/a.ttf", "/nonexistent/b.ttf"}, "No Such Family Skyrend", true}, error), "");
  EXPECT_EQ(error,
            "no bold font found (tried /nonexistent/a.ttf, /nonexistent/b.ttf, fontconfig 'No Such Family Skyrend:bold'); "
            "install the package fonts-dejavu-core");
}

}  // namespace
}  // namespace engine::Fonts
