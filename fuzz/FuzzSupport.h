#pragma once
// Shared by the fuzz harnesses.

#include <cstddef>
#include <cstdint>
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

}  // namespace fuzz
