#pragma once
// Recording and replaying input. A recording is a text file of JSON lines: a header with what the
// run started from (the program version, a hash of the content, the seed, the options that change
// the run, the store's values and the settings that change the simulation), then one line per frame
// with its real frame time and its events, a state checksum every whole second of game time, the
// run's outcome, and last a closing line with the number of frames:
//   {"input": 3, "version": "0.1.0", "content": "9f1c...", "seed": 7, "options": {...}, "store": {...},
//    "settings": {"bindings": {...}}}
//   {"dt": 0.01666666753590107, "ev": [["kd", "G"], ["ax", "LeftX", 0.5], ["pd", 0, 960.0, 540.0, 640.0, 360.0]]}
//   {"dt": 0.01666666753590107, "n": 58}
//   {"check": 1, "sum": "00c0ffee12345678"}
//   {"end": "result: VICTORY mission=1 ..."}
//   {"about": {...}}
//   {"frames": 3600}
// "n" stands for that many frames alike without events. "about" is what the game says of the run for
// a list of recordings (a kept flight: its mission, result, first frame); replays ignore it. A checksum line holds the state before
// the frame that follows it. Without its closing line (a file cut short, a run that crashed) a
// recording is refused, naming the line where it stops. Version 1 recordings (a seed and frames
// only: hand-written ones) still read; their header fields stay empty and nothing is checked.
// Version 2 (the same as 3 without settings and closing line) is refused: it cannot show that it
// is whole.
// Event codes: "kd"/"ku" key down/up (key name), "bd"/"bu" pad button down/up (button name), "ax" pad
// axis (axis name, value), "pd"/"pm"/"pu" pointer down/move/up (id, reference x, y, screen x, y),
// "quit". Numbers are written so that they read back to the same float: with the same seed and the
// recorded frame times, a replay feeds the game exactly what it saw.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/serial/JsonText.h"

namespace engine {

// What a run starts from; the game decides what goes into the options and the store.
struct RecordingHeader {
  static constexpr int kFormat = 3;
  int format = kFormat;  // 1: a seed and frames only
  std::string version;  // of the program that made the recording
  std::string content;  // hash of the content it played
  uint64_t seed = 1;
  Json options = Json::object();
  Json store = Json::object();
  Json settings = Json::object();  // engine/input/SimulationSettings.h
};

class InputRecorder {
 public:
  ~InputRecorder();
  bool Open(const std::string& path, const RecordingHeader& header, std::string& error);
  bool Open(const std::string& path, uint64_t seed, std::string& error);
  void Write(const InputFrame& frame);
  void WriteCheck(long second, uint64_t sum);
  // The run's outcome, compared by a replay.
  void WriteEnd(const std::string& outcome);
  // Writes the closing line. False (and an error line) when any of the recording could not be
  // written.
  bool Close();
  // A whole recording of the frames so far, in another file: what is written here, then the
  // "about" line and the closing line. This recording goes on.
  bool SaveCopy(const std::string& path, const Json& about, std::string& error);
  long frames() const { return frames_; }
  bool isOpen() const { return out_.is_open(); }
  // Text of one frame line (without the newline).
  static std::string FrameLine(const InputFrame& frame);

 private:
  // Frames without events and of one frame time wait here, to be written as one line.
  void FlushRun();

  std::ofstream out_;
  std::string path_;
  long frames_ = 0;
  float runDt_ = 0;
  long runLength_ = 0;
};

class InputReplay {
 public:
  bool Open(const std::string& path, std::string& error);
  // Reads a recording from text (file names the source in errors).
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  uint64_t seed() const { return header_.seed; }
  const RecordingHeader& header() const { return header_; }
  // The recorded state checksums by second of game time.
  const std::map<long, uint64_t>& checks() const { return checks_; }
  // The recorded outcome; empty when the recording has none.
  const std::string& end() const { return end_; }
  // The "about" line; null when there is none.
  const Json& about() const { return about_; }
  size_t frameCount() const { return frames_.size(); }
  // How many frames were taken.
  size_t position() const { return next_; }
  bool done() const { return next_ >= frames_.size(); }
  // The frame time of the frame to come (the last one's when done).
  float nextDelta() const;
  // The next frame's events; false when the recording is over.
  bool Take(InputFrame& out);

 private:
  RecordingHeader header_;
  std::map<long, uint64_t> checks_;
  std::string end_;
  Json about_;
  std::vector<InputFrame> frames_;
  size_t next_ = 0;
};

// Every whole second of game time, the game's state checksum (a callback into game code) goes to
// the recording, or is compared with the replay's; the first second that differs is reported.
class StateChecks {
 public:
  using Checksum = std::function<uint64_t()>;
  StateChecks(Checksum checksum, InputRecorder* recorder, const InputReplay* replay, std::string replayName = "");
  // Before each frame, with the game time the frames so far reached. False once a replay departed.
  bool Check(double gameTime);
  // At the end of a replay: a recorded second that the replay never reached is a departure too.
  bool Finish();
  bool departed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  long departedAt() const { return departedAt_; }

 private:
  bool Depart(long second, const std::string& why);

  Checksum checksum_;
  InputRecorder* recorder_;
  const InputReplay* replay_;
  std::string name_;
  long last_ = 0;
  long departedAt_ = -1;
  std::string error_;
};

// 64-bit FNV-1a, for the checksums and the content hash.
struct Fnv64 {
  uint64_t value = 14695981039346656037ull;
  void Add(const void* data, size_t size);
  void Add(const std::string& text) { Add(text.data(), text.size()); }
  template <class T>
  void AddValue(const T& v) { Add(&v, sizeof v); }
};
std::string HexSum(uint64_t sum);

}  // namespace engine
