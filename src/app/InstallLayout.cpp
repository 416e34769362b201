/*
 * Picks the asset folder from the option or a search, and words that search for the help text.
 */
#include "app/InstallLayout.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/AssetFolder.h"

namespace app {

std::string ResolveAssetFolder(const std::string& given, std::string& error) {
  if (!given.empty()) {
    // With an error code the check answers false instead of throwing; the marker file is not
    // required here, only in the search.
    std::error_code ec;
    if (std::filesystem::is_directory(given, ec)) return given;
    error = "--assets " + given + ": no such folder";
    return "";
  }
  engine::AssetFolderSearch search;
  search.programDir = engine::ProgramFolder();
  search.besideProgram = {"assets", SKYREND_ASSETS_FROM_PROGRAM};
  search.dataDir = SKYREND_DATA_DIR;
  search.marker = "appconfig.txt";
  return engine::FindAssetFolder(search, error);
}

std::string AssetSearchText() {
  // Repeats the search order above in words, so change both together.
  return std::string("assets/ and ") + SKYREND_ASSETS_FROM_PROGRAM + "/ beside the program, then " + SKYREND_DATA_DIR;
}

}  // namespace app
