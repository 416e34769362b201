#pragma once
// Shared by the fuzz harnesses.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

// Error lines are the expected answer to most inputs; printing them would only slow the run.
inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A folder of this process's own for readers that take a file; emptied before each input, so that
// what a reader moves aside or writes never piles up.
inline std::filesystem::path FreshFolder(const char* harness) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (std::string("skyrend-fuzz-") + harness + "-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

inline std::filesystem::path WriteInput(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace fuzz
