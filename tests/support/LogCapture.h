/*
 * Takes over the log sink on construction, sorting lines into errors and everything else, and
 * hands the earlier sink back on destruction.
 */
#pragma once
// Collects the log lines written while it lives.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Error ? errors : infos).emplace_back(line);
    });
  }
  // Nested captures must end in reverse order, or an outdated sink is put back.
  ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
  // The sink holds this object's address.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string AllErrors() const {
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    return all;
  }

  std::vector<std::string> errors;
  std::vector<std::string> infos;

 private:
  engine::Log::Sink _previous;
};

}  // namespace testing_support
