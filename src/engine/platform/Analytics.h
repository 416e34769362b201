#pragma once
// Analytics back ends: named events with parameters.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Parameter name -> value (text, number or flag), in the order given.
using AnalyticsParams = nlohmann::ordered_json;

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // `params` is an object (possibly empty).
  virtual void LogEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

// The desktop back end: one JSON line per event appended to a file,
//   {"time":"2026-05-01T10:00:00Z","event":"NAME","params":{...}}
class FileAnalyticsBackend final : public AnalyticsBackend {
 public:
  explicit FileAnalyticsBackend(std::filesystem::path file,
                                std::function<std::chrono::system_clock::time_point()> clock = {});
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::function<std::chrono::system_clock::time_point()> clock_;
  bool failed_ = false;  // the error is logged once
};

// Tests: the events in memory.
class MemoryAnalyticsBackend final : public AnalyticsBackend {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
  };
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;
  std::vector<std::string> Names() const;
  std::vector<Event> events;
};

// The desktop form of the second service: each event as a debug line of the log,
//   analytics: NAME {...}
class LogAnalyticsBackend final : public AnalyticsBackend {
 public:
  void LogEvent(std::string_view name, const AnalyticsParams& params) override;
};

// The process's back end: a file "analytics.jsonl" in the data folder unless another is installed.
AnalyticsBackend& Analytics();
void InstallAnalyticsBackend(std::unique_ptr<AnalyticsBackend> backend);
// The second service (a mobile analytics service on a phone): the log unless another is installed.
AnalyticsBackend& MobileAnalytics();
void InstallMobileAnalyticsBackend(std::unique_ptr<AnalyticsBackend> backend);

}  // namespace engine
