#pragma once
// Where the program's read-only asset folder is, when the command line names none. The program
// looks beside itself first, so that a build tree and an installed copy (moved or not) each find
// their own assets, then at the data directory it was configured for.
#include <string>
#include <vector>

namespace engine {

struct AssetFolderSearch {
  std::string programDir;    // the folder of the running program ("" when unknown)
  std::vector<std::string> besideProgram;  // folders relative to programDir, in order
  std::string dataDir;       // the configured data directory, tried last ("" for none)
  std::string marker;        // a file every asset folder holds
};

// The folders tried, in order.
std::vector<std::string> AssetFolderCandidates(const AssetFolderSearch& search);
// The first candidate that holds the marker, or "" with an error naming every folder tried.
std::string FindAssetFolder(const AssetFolderSearch& search, std::string& error);
// The running program's folder (SDL_GetBasePath), "" when the platform cannot tell.
std::string ProgramFolder();

}  // namespace engine
