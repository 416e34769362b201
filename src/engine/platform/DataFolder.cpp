/*
 * Works out where the player's data goes, makes that folder when it is absent, and takes the lock
 * file inside it. A folder that was set beforehand wins; otherwise the path comes from the
 * environment afresh on each request. Failures travel back as text for the caller to show, and
 * nothing is logged here.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& DataFolderSetting() {
  static fs::path folder;
  return folder;
}

bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // symlink_status does not follow links, so a link that leads nowhere is caught here and reported
  // instead of being passed to create_directories.
  if (fs::exists(fs::symlink_status(folder, ec))) {
    error = "the data folder \"" + folder.string() + "\" is not a folder";
    return false;
  }
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    error = "cannot make the data folder \"" + folder.string() + "\" (" + (ec ? ec.message() : "not made") + ")";
    return false;
  }
  return true;
}

// An environment variable that holds an absolute path; the rules ignore a relative one.
const char* AbsoluteVariable(const char* name) {
  // An empty variable fails the test too, since its first character is the terminator.
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}
}  // namespace

void SetDataFolder(fs::path folder) { DataFolderSetting() = std::move(folder); }

fs::path DataFolder() {
  if (!DataFolderSetting().empty()) return DataFolderSetting();
  fs::path folder;
  std::string error;
  // The reason is dropped here: callers of DataFolder see only an empty path.
  return DefaultDataFolder(folder, error) ? folder : fs::path();
}

bool DefaultDataFolder(fs::path& folder, std::string& error) {
  if (const char* xdg = AbsoluteVariable("XDG_DATA_HOME")) {
    folder = fs::path(xdg) / "Skyrend/";
  } else if (const char* home = AbsoluteVariable("HOME")) {
    folder = fs::path(home) / ".local/share/Skyrend/";
  } else {
    error = "no folder for the save: neither XDG_DATA_HOME nor HOME holds an absolute path (name one with --data-dir DIR)";
    return false;
  }
  if (!MakeFolder(folder, error)) {
    error += "; name another with --data-dir DIR";
    return false;
  }
  return true;
}

bool PrepareDataFolder(const fs::path& folder, std::string& error) {
  if (folder.empty()) {
    error = "--data-dir needs a folder";
    return false;
  }
  if (!MakeFolder(folder, error)) {
    error = "--data-dir " + folder.string() + ": " + error;
    return false;
  }
  return true;
}

FolderLock LockDataFolder(const fs::path& folder, std::string& detail) {
  const fs::path file = folder / "lock";
  // The lock belongs to the open file, so without O_CLOEXEC a program started from this one could
  // inherit it and keep the folder locked after the game ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    detail = file.string() + ": " + std::strerror(errno);
    return FolderLock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int code = errno;
    ::close(fd);
    detail = file.string() + ": " + std::strerror(code);
    // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK; any other code means that
    // locking itself did not work.
    return code == EWOULDBLOCK ? FolderLock::HeldByAnother : FolderLock::Unavailable;
  }
  // Held until the process ends; the system lets go of it however the process ends.
  return FolderLock::Held;
}

}  // namespace engine
