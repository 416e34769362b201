/*
 * Checks how the asset folder is found and where the player's data goes by default. A search holds
 * the program's directory, folders relative to it, a data directory and a marker file name; it
 * becomes an ordered list of candidates, and the first one holding the marker is chosen. If none
 * does, the result is an empty string and the error lists the candidates in the order tried. The
 * last test works on process-wide state instead: an environment variable and the data folder
 * setting.
 */
#include "engine/platform/AssetFolder.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(AssetFolder, CandidatesBesideTheProgramThenTheDataDirectory) {
  struct Case {
    AssetFolderSearch search;
    std::vector<std::string> expected;
  };
  // Paths are compared as plain strings, so ".." must be resolved and a trailing slash dropped:
  // "/usr/bin/" plus "../share/skyrend" gives "/usr/share/skyrend", the same as the data
  // directory, and is listed once.
  const Case cases[] = {
      {{"/opt/sky/bin/", {"assets", "../share/skyrend"}, "/usr/share/skyrend", "appconfig.txt"},
       {"/opt/sky/bin/assets", "/opt/sky/share/skyrend", "/usr/share/skyrend"}},
      // an installed copy at the configured prefix is tried once
      {{"/usr/bin/", {"assets", "../share/skyrend"}, "/usr/share/skyrend/", "appconfig.txt"},
       {"/usr/bin/assets", "/usr/share/skyrend"}},
      // the platform cannot tell where the program is
      {{"", {"assets", "../share/skyrend"}, "/usr/local/share/skyrend", "appconfig.txt"}, {"/usr/local/share/skyrend"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetFolderCandidates(c.search), c.expected) << c.search.programDir;
}

TEST(AssetFolder, TheFirstFolderHoldingTheMarkerWins) {
  TempDir dir;
  fs::create_directories(dir / "bin/assets");  // a folder without the marker is no asset folder
  fs::create_directories(dir / "share/skyrend");
  dir.Write("share/skyrend/appconfig.txt", "{}");
  fs::create_directories(dir / "data");
  dir.Write("data/appconfig.txt", "{}");
  AssetFolderSearch search{(dir / "bin").string(), {"assets", "../share/skyrend"}, (dir / "data").string(),
                           "appconfig.txt"};
  std::string error;
  EXPECT_EQ(FindAssetFolder(search, error), (dir / "share/skyrend").string()) << error;

  // The same search now gives another answer, so an earlier result must not be remembered.
  dir.Write("bin/assets/appconfig.txt", "{}");
  EXPECT_EQ(FindAssetFolder(search, error), (dir / "bin/assets").string());

  fs::remove_all(dir / "bin/assets");
  fs::remove_all(dir / "share");
  EXPECT_EQ(FindAssetFolder(search, error), (dir / "data").string());
}

TEST(AssetFolder, NoneFoundNamesEveryFolderTried) {
  TempDir dir;
  AssetFolderSearch search{(dir / "bin").string(), {"assets", "../share/skyrend"}, "/nonexistent/skyrend",
                           "appconfig.txt"};
  std::string error;
  EXPECT_EQ(FindAssetFolder(search, error), "");
  EXPECT_EQ(error, "no asset folder found (looked for appconfig.txt in " + (dir / "bin/assets").string() + ", " +
                       (dir / "share/skyrend").string() + ", /nonexistent/skyrend); name one with --assets DIR");
}

// Without --data-dir the player's data goes under $XDG_DATA_HOME, made on first use.
TEST(DataFolderDefault, IsThePreferencePathUnderXdgDataHome) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards "old" serves only as
  // a was-it-set flag.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", (dir / "xdg").string().c_str(), 1);
  SetDataFolder({});
  fs::path folder = DataFolder();
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  // The trailing slash matters: fs::path compares element by element, and the slash adds an empty
  // last element.
  EXPECT_EQ(folder, dir / "xdg/Skyrend/");
  EXPECT_TRUE(fs::is_directory(dir / "xdg/Skyrend"));
}

}  // namespace
}  // namespace engine
