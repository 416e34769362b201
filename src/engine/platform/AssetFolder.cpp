#include "engine/platform/AssetFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::AssetFolder {

namespace {
std::filesystem::path& RootStorage() {
  static std::filesystem::path root = "assets";
  return root;
}
}  // namespace

void SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

const std::filesystem::path& Root() { return RootStorage(); }

std::filesystem::path PathOf(std::string_view name) { return RootStorage() / std::filesystem::path(name); }

std::optional<std::string> ReadText(std::string_view name, std::string* error) {
  const std::filesystem::path path = PathOf(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "read error";
    return std::nullopt;
  }
  return std::move(text).str();
}

}  // namespace engine::AssetFolder
