/*
 * Writes timed text lines to a file for as long as it is open; before Open and after Close the
 * writing calls do nothing. FrameEnded measures from the previous FrameEnded, or from Open for the
 * first frame, so Open also starts the clock.
 */
#include "app/FrameLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace app {

namespace {
double Now() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

FrameLog::~FrameLog() {
  if (out_) std::fclose(out_);
}

bool FrameLog::Open(const std::string& file, std::string& error) {
  file_ = file;
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) {
    error = "--frame-log " + file + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  last_ = Now();
  return true;
}

bool FrameLog::Close(std::string& error) {
  if (!out_) return true;
  const bool failed = std::ferror(out_) != 0;
  const int closed = std::fclose(out_);
  // Copied before the message is built, which could change errno. A write that failed earlier has
  // left no dependable code by now, so it is reported as EIO.
  const int code = errno;
  out_ = nullptr;
  if (failed || closed != 0) {
    error = "--frame-log " + file_ + ": cannot be written (" + std::strerror(failed ? EIO : code) + ")";
    return false;
  }
  return true;
}

void FrameLog::FrameEnded() {
  if (!out_) return;
  const double now = Now();
  std::fprintf(out_, "frame %.6f %.3f\n", now, (now - last_) * 1000.0);
  last_ = now;
}

void FrameLog::Presented() {
  if (out_) std::fprintf(out_, "present %.6f\n", Now());
}

void FrameLog::MenuShown(bool shown) {
  if (!out_ || menuSeen_ || !shown) return;
  menuSeen_ = true;
  std::fprintf(out_, "menu %.6f\n", Now());
  // Lets a script read this line while the game still runs.
  std::fflush(out_);
}

}  // namespace app
