#pragma once
// --frame-log FILE: one line per frame for the window benchmark, written as the game runs.
//   frame <clock> <ms>   the frame that ended at <clock> took <ms> milliseconds, waits included
//   menu <clock>         the first frame in which the main menu was open and took input
//   present <clock>      a picture went to the window (a frame that kept its picture has none)
// <clock> is the system clock in seconds since 1970, so that a script can compare it with the
// moment it started the program.
#include <cstdio>
#include <string>

namespace app {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool Open(const std::string& file, std::string& error);
  bool isOpen() const { return out_ != nullptr; }
  // Call once at the end of every frame.
  void FrameEnded();
  // Call right after a frame that presented a picture.
  void Presented();
  // Call every frame with whether the main menu takes input; only the first true is written.
  void MenuShown(bool shown);
  // Writes out what is buffered; false, with the reason, when any of the log was lost.
  bool Close(std::string& error);

 private:
  std::string file_;
  std::FILE* out_ = nullptr;
  double last_ = 0;
  bool menuSeen_ = false;
};

}  // namespace app
