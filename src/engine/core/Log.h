#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Error };

// Plain diagnostic lines. Tests may install a sink to capture them.
namespace Log {
// Debug lines reach the default output only when debug output is on (skyrend --verbose).
void Debug(std::string_view line);
void SetDebugEnabled(bool enabled);
void Info(std::string_view line);
void Error(std::string_view line);
// The latest error line of the process (empty before the first); what a failed start shows.
std::string LastError();
using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores the default (stderr).
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
