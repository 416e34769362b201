#pragma once
// Where an installed or built skyrend finds its assets when --assets names none.
#include <string>

namespace app {

// Beside the program first (a build tree links its assets there; an installed copy has them at
// <prefix>/share/skyrend), then the configured data directory. "" with an error when none holds them.
std::string FindShippedAssets(std::string& error);
// The folders FindShippedAssets tries, for --help.
std::string AssetSearchText();

}  // namespace app
