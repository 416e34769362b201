/*
 * Routes each diagnostic line either to an installed sink or to stderr with a level tag. The
 * public level functions all funnel into Write, which reads the shared sink and verbose flag on
 * each call, so a change applies from the next line on.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {
// Never destroyed: objects that log from their destructors may outlive every other static.
Sink& CurrentSink() {
  static Sink* sink = new Sink;
  return *sink;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
void Write(LogLevel level, std::string_view line) {
  // A sink receives every level; the verbose filter below guards stderr only.
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  if ((level == LogLevel::Debug || level == LogLevel::Info) && !Verbose()) return;
  const char* tag = level == LogLevel::Error     ? "[error]"
                    : level == LogLevel::Warning ? "[warning]"
                    : level == LogLevel::Debug   ? "[debug]"
                                                 : "[info]";
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "%s %.*s\n", tag, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void SetVerbose(bool verbose) { Verbose() = verbose; }
void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
std::string& LastErrorLine() {
  static std::string* line = new std::string;
  return *line;
}

void Error(std::string_view line) {
  // Stored before writing, so a sink that asks for LastError already gets this line.
  LastErrorLine() = std::string(line);
  Write(LogLevel::Error, line);
}

std::string LastError() { return LastErrorLine(); }
Sink SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}
}  // namespace engine::Log
