/*
 * Delivers named events to a file, to memory or to the log, and holds two separate process-wide
 * slots, each filled with a default on first use. Installing a back end destroys the one in that
 * slot, so references taken earlier become invalid; installing nullptr brings the default back on
 * the next use.
 */
#include "engine/platform/Analytics.h"

#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

namespace fs = std::filesystem;

FileAnalyticsBackend::FileAnalyticsBackend(fs::path file, std::function<std::chrono::system_clock::time_point()> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

void FileAnalyticsBackend::LogEvent(std::string_view name, const AnalyticsParams& params) {
  const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The keys are written in this order. Params that are not an object, such as a
  // default-constructed null, become {}, so each line has the same shape.
  AnalyticsParams line = {{"time", stamp}, {"event", name}, {"params", params.is_object() ? params : AnalyticsParams::object()}};

  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, opening the file fails and the
  // check below reports it.
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  // One write per line: a reader never sees half an event from this process.
  out << (line.dump() + "\n");
  // Buffered output may fail only when flushed, so the stream is tested after this.
  out.flush();
  if (!out) {
    if (!failed_) Log::Error(file_.string() + ": analytics events cannot be written; they are dropped");
    failed_ = true;
    return;
  }
  // A success rearms the message, so a later run of failures is logged once again.
  failed_ = false;
}

void MemoryAnalyticsBackend::LogEvent(std::string_view name, const AnalyticsParams& params) {
  events.push_back({std::string(name), params.is_object() ? params : AnalyticsParams::object()});
}

std::vector<std::string> MemoryAnalyticsBackend::Names() const {
  std::vector<std::string> names;
  for (const Event& e : events) names.push_back(e.name);
  return names;
}

void LogAnalyticsBackend::LogEvent(std::string_view name, const AnalyticsParams& params) {
  std::string line = "analytics: " + std::string(name);
  // Null or empty parameters leave just the name on the line.
  if (params.is_object() && !params.empty()) line += " " + params.dump();
  Log::Debug(line);
}

namespace {
std::unique_ptr<AnalyticsBackend>& ProcessAnalytics() {
  static std::unique_ptr<AnalyticsBackend> backend;
  return backend;
}
std::unique_ptr<AnalyticsBackend>& ProcessMobileAnalytics() {
  static std::unique_ptr<AnalyticsBackend> backend;
  return backend;
}
}  // namespace

AnalyticsBackend& Analytics() {
  auto& backend = ProcessAnalytics();
  if (!backend) backend = std::make_unique<FileAnalyticsBackend>(DataFolder() / "analytics.jsonl");
  return *backend;
}

void InstallAnalyticsBackend(std::unique_ptr<AnalyticsBackend> backend) { ProcessAnalytics() = std::move(backend); }

AnalyticsBackend& MobileAnalytics() {
  auto& backend = ProcessMobileAnalytics();
  if (!backend) backend = std::make_unique<LogAnalyticsBackend>();
  return *backend;
}

void InstallMobileAnalyticsBackend(std::unique_ptr<AnalyticsBackend> backend) {
  ProcessMobileAnalytics() = std::move(backend);
}

}  // namespace engine
