/*
 * Reduces the included files under a folder to one 64-bit value by gathering their relative paths,
 * sorting them and hashing the path, size and contents of each. The result is written to out only
 * on success.
 */
#include "engine/platform/FolderHash.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/input/Replay.h"
#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

bool HashFolder(const fs::path& root, const std::function<bool(const std::string&)>& include, uint64_t& out,
                std::string& error) {
  std::error_code ec;
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec);
  if (ec) {
    error = root.string() + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    if (!ec && include(rel)) files.push_back(std::move(rel));
  }
  if (ec) {
    error = root.string() + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  // Directory order is unspecified, so without sorting the same files could give different hashes.
  std::sort(files.begin(), files.end());
  Fnv64 hash;
  std::string bytes;
  for (const std::string& rel : files) {
    if (!ReadWholeFile((root / rel).string(), bytes, error)) return false;
    hash.Add(rel);
    // The size separates name from contents: without it, file "a" holding "bc" and file "ab"
    // holding "c" would feed the same bytes.
    hash.AddValue(static_cast<uint64_t>(bytes.size()));
    hash.Add(bytes);
  }
  out = hash.value;
  return true;
}

}  // namespace engine
