#include "engine/core/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
void Write(LogLevel level, std::string_view line) {
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
               static_cast<int>(line.size()), line.data());
}
}  // namespace

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }
Sink SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}
}  // namespace engine::Log
