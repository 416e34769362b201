#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Plain diagnostic lines. Tests may install a sink to capture them.
namespace Log {
// A normal start says nothing: debug and info lines reach the default output only when it is
// verbose (skyrend --verbose); warnings and errors always do.
void Debug(std::string_view line);
void SetVerbose(bool verbose);
void Info(std::string_view line);
// Something the player should know about that the game works around (no sound, a file kept aside).
void Warning(std::string_view line);
void Error(std::string_view line);
// The latest error line of the process (empty before the first); what a failed start shows.
std::string LastError();
using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores the default (stderr).
Sink SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
