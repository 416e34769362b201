#pragma once
// Where an installed or built skyrend finds its assets when --assets names none.
#include <string>

namespace app {

// The asset folder --assets names (it must be a folder), or without it the shipped one: beside the
// program first (a build tree links its assets there; an installed copy has them at
// <prefix>/share/skyrend), then the configured data directory. "" with an error when there is none.
std::string ResolveAssetFolder(const std::string& given, std::string& error);
// The folders FindShippedAssets tries, for --help.
std::string AssetSearchText();

}  // namespace app
