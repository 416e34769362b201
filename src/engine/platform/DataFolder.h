#pragma once
// The folder of the player's data and the lock that keeps a second copy of the game off it.

#include <filesystem>
#include <string>

namespace engine {

// The folder set by SetDataFolder (the program's --data-dir), or the default below; empty when
// there is none (nothing is then written anywhere).
void SetDataFolder(std::filesystem::path folder);
std::filesystem::path DataFolder();

// The per-user folder of the base directory rules: $XDG_DATA_HOME/Skyrend/ when that variable
// holds an absolute path (a relative one is ignored, as the rules say), else $HOME/.local/share/Skyrend/
// with an absolute $HOME. Made when absent. False, with the reason, when there is none or it
// cannot be made; never the current folder.
bool DefaultDataFolder(std::filesystem::path& folder, std::string& error);

// A folder named on the command line: made when absent; false when the name is empty, names
// something that is not a folder, or cannot be made.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

enum class FolderLock { Held, HeldByAnother, Unavailable };
// Takes the lock file "lock" of `folder` for the rest of the process. HeldByAnother when another
// process holds it; Unavailable (with the reason) when no lock can be taken there, as in a
// read-only folder, where nothing can be saved over anyway.
FolderLock LockDataFolder(const std::filesystem::path& folder, std::string& detail);

}  // namespace engine
