/*
 * Gives a test a private folder, with small helpers to fill and inspect it by relative name.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("skyrend-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have made the folder read-only, which would block deletion. The error code keeps
    // the destructor from throwing.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return _path; }
  // An absolute name replaces the folder instead of extending it.
  std::filesystem::path operator/(std::string_view name) const { return _path / std::filesystem::path(name); }

  // Replaces an existing file; a subfolder in the name must already exist.
  void Write(std::string_view name, std::string_view text) const {
    std::ofstream out(*this / name, std::ios::binary);
    out << text;
  }
  // A missing file reads as an empty string.
  std::string Read(std::string_view name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path _path;
};

}  // namespace testing_support
