/*
 * Records a run's input as a text file with one JSON object per line, and reads it back to drive
 * the run again. A header comes first, then frames and state checks, then a closing line that
 * counts the frames, by which the reader notices lost lines. The recorder ignores writes until it
 * is opened, and closing it adds that last line; the replay parses the whole text up front and
 * then hands out one frame at a time. Beside both, StateChecks takes a checksum of the game at
 * whole seconds of game time, records it or compares it, and stays failed after the first
 * difference.
 */
#include "engine/input/Replay.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/serial/Field.h"
#include "engine/serial/JsonText.h"
#include "engine/core/Files.h"

namespace engine {

namespace {
using T = InputEvent::Type;

// Each event becomes a short list led by a tag: a press of G gives ["kd","G"]. InputReplay::Parse
// takes the same tags and positions apart, so the two must change together.
Json EventJson(const InputEvent& e) {
  // Floats go out as doubles, which read back to the very same float.
  auto num = [](float v) { return static_cast<double>(v); };
  switch (e.type) {
    case T::KeyDown: return Json::array({"kd", std::string(KeyName(static_cast<Key>(e.code)))});
    case T::KeyUp: return Json::array({"ku", std::string(KeyName(static_cast<Key>(e.code)))});
    case T::PadDown: return Json::array({"bd", std::string(PadButtonName(static_cast<PadButton>(e.code)))});
    case T::PadUp: return Json::array({"bu", std::string(PadButtonName(static_cast<PadButton>(e.code)))});
    case T::PadAxis: return Json::array({"ax", std::string(PadAxisName(static_cast<PadAxis>(e.code))), num(e.value)});
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp: {
      const char* tag = e.type == T::PointerDown ? "pd" : e.type == T::PointerMove ? "pm" : "pu";
      return Json::array({tag, e.code, num(e.position.x), num(e.position.y), num(e.screen.x), num(e.screen.y)});
    }
    case T::Quit: return Json::array({"quit"});
  }
  return Json::array();
}
}  // namespace

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header, std::string& error) {
  // A recording still under way gets its closing line before the stream turns to the new file.
  Close();
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = path + ": cannot be written";
    return false;
  }
  path_ = path;
  frames_ = 0;
  Json line = {{"input", RecordingHeader::kFormat}, {"version", header.version}, {"content", header.content},
               {"seed", header.seed},  {"options", header.options}, {"store", header.store},
               {"settings", header.settings}};
  out_ << line.dump() << '\n';
  return true;
}

bool InputRecorder::Open(const std::string& path, uint64_t seed, std::string& error) {
  RecordingHeader header;
  header.seed = seed;
  return Open(path, header, error);
}

void InputRecorder::WriteCheck(long second, uint64_t sum) {
  if (!out_.is_open()) return;
  // The quiet frames still being counted go out first, so the check stands after the frames that
  // led to it.
  FlushRun();
  out_ << Json({{"check", second}, {"sum", HexSum(sum)}}).dump() << '\n';
}

void InputRecorder::WriteEnd(const std::string& outcome) {
  if (!out_.is_open()) return;
  FlushRun();
  out_ << Json({{"end", outcome}}).dump() << '\n';
  out_.flush();
}

std::string InputRecorder::FrameLine(const InputFrame& frame) {
  Json line = {{"dt", static_cast<double>(frame.dt)}};
  if (!frame.events.empty()) {
    Json ev = Json::array();
    for (const InputEvent& e : frame.events) ev.push_back(EventJson(e));
    line["ev"] = std::move(ev);
  }
  return line.dump();
}

void InputRecorder::FlushRun() {
  if (runLength_ == 0) return;
  Json line = {{"dt", static_cast<double>(runDt_)}};
  // Parse takes a line without "n" as one frame.
  if (runLength_ > 1) line["n"] = runLength_;
  out_ << line.dump() << '\n';
  runLength_ = 0;
}

// Frames without events are counted, not written, while their frame time stays exactly equal.
// Quiet frames of 0.25, 0.25 and 0.5 seconds give {"dt":0.25,"n":2} when the third arrives, and
// the third starts a run of its own. A frame with events ends the run and gets its own line, which
// keeps the order.
void InputRecorder::Write(const InputFrame& frame) {
  if (!out_.is_open()) return;
  if (frame.events.empty() && (runLength_ == 0 || frame.dt == runDt_)) {
    runDt_ = frame.dt;
    ++runLength_;
  } else {
    FlushRun();
    if (frame.events.empty()) {
      runDt_ = frame.dt;
      runLength_ = 1;
    } else {
      out_ << FrameLine(frame) << '\n';
    }
  }
  // A crash should lose little of a recording.
  if (++frames_ % 60 == 0) out_.flush();
}

// The closing line counts frames, not lines, as Parse does. Closing twice is harmless: the second
// call finds no open stream and returns true.
bool InputRecorder::Close() {
  if (!out_.is_open()) return true;
  FlushRun();
  out_ << Json({{"frames", frames_}}).dump() << '\n';
  out_.flush();
  out_.close();
  // A failed write (a full disk) leaves the stream failed; so does a failed close.
  if (!out_) {
    Log::Error(path_ + ": the recording could not be written completely");
    return false;
  }
  return true;
}

// Makes a complete recording of the play so far while the original goes on. The original has no
// closing line yet, so the copy gets its own, below the "about" line because Parse refuses
// anything after the closing line.
bool InputRecorder::SaveCopy(const std::string& path, const Json& about, std::string& error) {
  if (!out_.is_open()) {
    error = path + ": no recording under way";
    return false;
  }
  // Both steps must come before the file is read back: the current run is held in members, and
  // written text may still be in the stream's buffer. Ending the run early only splits it over two
  // lines; the frames read back are the same.
  FlushRun();
  out_.flush();
  std::string text;
  if (!ReadWholeFile(path_, text, error)) return false;
  // The copy is written beside the target and renamed once complete, so a failed write leaves no
  // half file under the final name. Buffered data can fail as late as the close, hence the test
  // after it.
  const std::string temporary = path + ".part";
  {
    std::ofstream copy(temporary, std::ios::binary | std::ios::trunc);
    copy << text << Json({{"about", about}}).dump() << '\n' << Json({{"frames", frames_}}).dump() << '\n';
    copy.close();
    if (!copy) {
      std::remove(temporary.c_str());
      error = path + ": cannot be written";
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool InputReplay::Open(const std::string& path, std::string& error) {
  std::string text;
  return ReadWholeFile(path, text, error) && Parse(text, path, error);
}

bool InputReplay::Parse(const std::string& text, const std::string& file, std::string& error) {
  // Drops what an earlier parse left, so the object can be reused. A failure further down keeps
  // the frames read until then, so the contents count only when this returns true.
  frames_.clear();
  checks_.clear();
  end_.clear();
  about_ = Json();
  header_ = RecordingHeader();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool header = false;
  int closedAt = 0;  // the closing line's number
  int lastLine = 0;
  auto fail = [&](const std::string& what) {
    error = file + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line == "\r") continue;
    lastLine = lineNo;
    Json j;
    if (JsonDepthLimitOffset(line, kMaxJsonDepth) != std::string_view::npos)
      return fail("nesting is deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
      j = Json::parse(line);
    } catch (const Json::exception& e) {
      return fail("malformed JSON line (" + JsonReason(e) + ")");
    }
    if (!j.is_object()) return fail("expected an object");
    if (closedAt) return fail("a line after the closing line (line " + std::to_string(closedAt) + ")");
    if (!header) {
      // Format 2 passes here only to get a message of its own below. Format 1 is read on and needs
      // no closing line at the end.
      if (!j.contains("input") || (j["input"] != 1 && j["input"] != 2 && j["input"] != RecordingHeader::kFormat))
        return fail("not an input recording (no {\"input\": " + std::to_string(RecordingHeader::kFormat) + "} header)");
      header_.format = j["input"].get<int>();
      if (header_.format == 2) return fail("an older recording (format 2), which cannot show that it is whole; record it again");
      if (j.contains("seed")) {
        if (!j["seed"].is_number_unsigned() && !j["seed"].is_number_integer()) return fail("'seed' must be a whole number");
        header_.seed = j["seed"].get<uint64_t>();
      }
      for (const char* key : {"version", "content"}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return fail(std::string("'") + key + "' must be a text");
        (key[0] == 'v' ? header_.version : header_.content) = j[key].get<std::string>();
      }
      for (auto [key, field] : {std::pair{"options", &header_.options}, std::pair{"store", &header_.store},
                                std::pair{"settings", &header_.settings}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_object()) return fail(std::string("'") + key + "' must be an object");
        *field = j[key];
      }
      header = true;
      continue;
    }
    if (j.contains("check")) {
      uint64_t sum = 0;
      const Json& s = j.contains("sum") ? j["sum"] : Json();
      if (!j["check"].is_number_integer() || j["check"].get<long>() < 1) return fail("'check' must be a second from 1 on");
      if (!s.is_string() || s.get<std::string>().size() != 16 ||
          s.get<std::string>().find_first_not_of("0123456789abcdef") != std::string::npos)
        return fail("'sum' must be 16 hex digits");
      // The tests above leave exactly 16 hex digits, so this can neither throw nor overflow. A
      // second listed twice keeps its last sum.
      sum = std::stoull(s.get<std::string>(), nullptr, 16);
      checks_[j["check"].get<long>()] = sum;
      continue;
    }
    if (j.contains("about")) {
      about_ = j["about"];
      continue;
    }
    if (j.contains("end")) {
      if (!j["end"].is_string()) return fail("'end' must be a text");
      end_ = j["end"].get<std::string>();
      continue;
    }
    // The count is compared with the frames after "n" is unfolded: {"dt":0.25,"n":3} and one line
    // with events make 4.
    if (j.contains("frames") && !j.contains("dt")) {
      if (!j["frames"].is_number_integer() || j["frames"].get<long>() < 0) return fail("'frames' must be a count");
      if (static_cast<size_t>(j["frames"].get<long>()) != frames_.size())
        return fail("the closing line counts " + std::to_string(j["frames"].get<long>()) + " frames, the lines before it hold " +
                    std::to_string(frames_.size()) + "; lines are missing");
      closedAt = lineNo;
      continue;
    }
    InputFrame f;
    if (!j.contains("dt") || !j["dt"].is_number()) return fail("missing the frame time 'dt'");
    f.dt = static_cast<float>(j["dt"].get<double>());
    if (!(f.dt >= 0 && f.dt <= 1)) return fail("'dt' must be from 0 to 1 second");
    if (j.contains("ev")) {
      const Json& ev = j["ev"];
      if (!ev.is_array()) return fail("'ev' must be a list");
      for (size_t i = 0; i < ev.size(); ++i) {
        const Json& a = ev[i];
        std::string at = "event " + std::to_string(i) + ": ";
        if (!a.is_array() || a.empty() || !a[0].is_string()) return fail(at + "expected [\"code\", ...]");
        std::string tag = a[0].get<std::string>();
        InputEvent e;
        // A missing or non-text element becomes an empty string, which matches no name and so ends
        // in the "unknown" errors.
        auto name = [&](size_t k) { return a.size() > k && a[k].is_string() ? a[k].get<std::string>() : std::string(); };
        auto number = [&](size_t k, float& out) {
          if (a.size() <= k || !a[k].is_number()) return false;
          out = static_cast<float>(a[k].get<double>());
          return true;
        };
        if (tag == "kd" || tag == "ku") {
          Key k = KeyFromName(name(1));
          if (k == Key::None) return fail(at + "unknown key '" + name(1) + "'");
          e.type = tag == "kd" ? T::KeyDown : T::KeyUp;
          e.code = static_cast<int>(k);
        } else if (tag == "bd" || tag == "bu") {
          PadButton b;
          if (!PadButtonFromName(name(1), b)) return fail(at + "unknown gamepad button '" + name(1) + "'");
          e.type = tag == "bd" ? T::PadDown : T::PadUp;
          e.code = static_cast<int>(b);
        } else if (tag == "ax") {
          PadAxis ax;
          if (!PadAxisFromName(name(1), ax)) return fail(at + "unknown gamepad axis '" + name(1) + "'");
          if (!number(2, e.value)) return fail(at + "an axis needs a value");
          e.type = T::PadAxis;
          e.code = static_cast<int>(ax);
        } else if (tag == "pd" || tag == "pm" || tag == "pu") {
          if (a.size() != 6 || !a[1].is_number_integer()) return fail(at + "a pointer needs [code, id, x, y, screen x, screen y]");
          e.type = tag == "pd" ? T::PointerDown : tag == "pm" ? T::PointerMove : T::PointerUp;
          e.code = a[1].get<int>();
          if (!number(2, e.position.x) || !number(3, e.position.y) || !number(4, e.screen.x) || !number(5, e.screen.y))
            return fail(at + "a pointer needs numbers");
        } else if (tag == "quit") {
          e.type = T::Quit;
        } else {
          return fail(at + "unknown event '" + tag + "'");
        }
        f.events.push_back(e);
      }
    }
    long repeat = 1;
    if (j.contains("n")) {
      if (!j["n"].is_number_integer() || j["n"].get<long>() < 1 || j["n"].get<long>() > 100000000 || !f.events.empty())
        return fail("'n' must be a count from 1 on, on a line without events");
      repeat = j["n"].get<long>();
    }
    // Runs are unfolded so that next_ steps frame by frame and the size of frames_ is the true
    // count.
    for (long k = 0; k < repeat; ++k) frames_.push_back(f);
  }
  if (!header) {
    lineNo = 1;
    return fail("empty recording");
  }
  // Points the errors below at the last line with content, not at blank lines after it.
  lineNo = lastLine;
  if (header_.format >= 3 && !closedAt)
    return fail("the recording stops here, without its closing line (cut short, or its run did not end)");
  if (frames_.empty()) return fail("the recording holds no frames");
  return true;
}

// Looks at the coming frame without taking it. Past the end it repeats the last frame's time.
float InputReplay::nextDelta() const {
  if (frames_.empty()) return 1.0f / 60;
  return frames_[next_ < frames_.size() ? next_ : frames_.size() - 1].dt;
}

bool InputReplay::Take(InputFrame& out) {
  if (done()) return false;
  out = frames_[next_++];
  return true;
}

// Either pointer may be null. Check and Finish work through them, so both objects must still exist
// then.
StateChecks::StateChecks(Checksum checksum, InputRecorder* recorder, const InputReplay* replay, std::string replayName)
    : checksum_(std::move(checksum)), recorder_(recorder), replay_(replay), name_(std::move(replayName)) {}

// Returns false so that callers can note the departure and fail in one statement. They test
// departed() first, so the first difference stays the one reported.
bool StateChecks::Depart(long second, const std::string& why) {
  departedAt_ = second;
  error_ = (name_.empty() ? std::string("the replay") : name_) + " departs from the recording at second " +
           std::to_string(second) + " of game time: " + why;
  return false;
}

bool StateChecks::Check(double gameTime) {
  if (departed()) return false;
  if (!checksum_ || (!recorder_ && !replay_)) return true;
  // Cut to the whole second: with last_ at 3, a time of 3.98 is passed over and 4.01 runs the
  // check for second 4.
  const long second = static_cast<long>(gameTime);
  if (second <= last_) return true;
  last_ = second;
  const uint64_t sum = checksum_();
  if (recorder_) recorder_->WriteCheck(second, sum);
  if (replay_) {
    const auto& recorded = replay_->checks();
    auto it = recorded.find(second);
    // A recording without checks (an old one) has nothing to compare.
    if (it == recorded.end()) {
      // A gap inside the recorded range is a departure; beyond its last second there is nothing to
      // compare. If the checks end at 15, second 16 passes.
      if (!recorded.empty() && second <= recorded.rbegin()->first) return Depart(second, "the recording holds no state there");
    } else if (it->second != sum) {
      return Depart(second, "the state is " + HexSum(sum) + ", the recording holds " + HexSum(it->second));
    }
  }
  return true;
}

bool StateChecks::Finish() {
  if (departed()) return false;
  if (!replay_ || replay_->checks().empty()) return true;
  // Finds the first recorded check later than the last second reached here. With last_ at 12 and
  // checks up to 15, the departure is at 13.
  auto after = replay_->checks().upper_bound(last_);
  if (after != replay_->checks().end())
    return Depart(after->first, "the replay ended at second " + std::to_string(last_) + ", the recording goes on");
  return true;
}

// Each byte is mixed in by xor before the multiply, the FNV-1a order; another order would change
// the sums and old recordings would no longer match. The value carries over between calls, so two
// adds equal one add of the joined bytes. Raw memory is read, so byte order and padding count too.
void Fnv64::Add(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    value ^= p[i];
    value *= 1099511628211ull;
  }
}

std::string HexSum(uint64_t sum) {
  // Sixteen digits and the terminating zero. Leading zeros are kept, so 255 gives
  // "00000000000000ff", the fixed length and small letters that Parse insists on.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum));
  return text;
}

}  // namespace engine
