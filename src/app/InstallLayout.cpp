#include "app/InstallLayout.h"

#include "engine/platform/AssetFolder.h"

namespace app {

std::string FindShippedAssets(std::string& error) {
  engine::AssetFolderSearch search;
  search.programDir = engine::ProgramFolder();
  search.besideProgram = {"assets", SKYREND_ASSETS_FROM_PROGRAM};
  search.dataDir = SKYREND_DATA_DIR;
  search.marker = "appconfig.txt";
  return engine::FindAssetFolder(search, error);
}

std::string AssetSearchText() {
  return std::string("assets/ and ") + SKYREND_ASSETS_FROM_PROGRAM + "/ beside the program, then " + SKYREND_DATA_DIR;
}

}  // namespace app
