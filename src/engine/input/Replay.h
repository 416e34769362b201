#pragma once
// Recording and replaying input. A recording is a text file of JSON lines: a header with the seed,
// then one line per frame with its real frame time and its events:
//   {"input": 1, "seed": 7}
//   {"dt": 0.01666666753590107, "ev": [["kd", "G"], ["ax", "LeftX", 0.5], ["pd", 0, 960.0, 540.0, 640.0, 360.0]]}
//   {"dt": 0.01666666753590107}
// Event codes: "kd"/"ku" key down/up (key name), "bd"/"bu" pad button down/up (button name), "ax" pad
// axis (axis name, value), "pd"/"pm"/"pu" pointer down/move/up (id, reference x, y, screen x, y),
// "quit". Numbers are written so that they read back to the same float: with the same seed and the
// recorded frame times, a replay feeds the game exactly what it saw.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class InputRecorder {
 public:
  ~InputRecorder();
  bool Open(const std::string& path, uint64_t seed, std::string& error);
  void Write(const InputFrame& frame);
  // False (and an error line) when any of the recording could not be written.
  bool Close();
  bool isOpen() const { return out_.is_open(); }
  // Text of one frame line (without the newline).
  static std::string FrameLine(const InputFrame& frame);

 private:
  std::ofstream out_;
  std::string path_;
  long frames_ = 0;
};

class InputReplay {
 public:
  bool Open(const std::string& path, std::string& error);
  // Reads a recording from text (file names the source in errors).
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  uint64_t seed() const { return seed_; }
  size_t frameCount() const { return frames_.size(); }
  bool done() const { return next_ >= frames_.size(); }
  // The frame time of the frame to come (the last one's when done).
  float nextDelta() const;
  // The next frame's events; false when the recording is over.
  bool Take(InputFrame& out);

 private:
  uint64_t seed_ = 1;
  std::vector<InputFrame> frames_;
  size_t next_ = 0;
};

}  // namespace engine
