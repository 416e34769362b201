/*
 * Turns the text of a scenario script into checked steps, so that a bad line is reported before
 * anything runs. LoadScript reads the whole file and hands it to ParseScript, which cuts the
 * comment from a line, splits the rest into words and fills a ScriptStep according to the first
 * word. Names are matched against the engine's and the interface's own lists there, so the steps
 * carry enum values and canonical spellings. The first bad line ends the parse with its file and
 * line number in the error. CompareStoreValue is used later, when an expect-store step runs.
 */
#include "app/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ui/WindowTemplates.h"

namespace app {

namespace {

// A line feed is not in the set, because std::getline has already removed it. The '\r' matters for
// files with Windows line ends. A blank string gives an empty one.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Writes out only on success, so a caller's default survives a bad word.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  // strtod reports overflow through errno and never clears it, so an old value would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole word must be a number: "10s" stops at the 's' and is refused. "1e999" fails through
  // errno, and "inf" or "nan", which strtod accepts, fail the finite test.
  if (errno || !end || *end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The engine's own lookup goes first. If it gives None, the key names are compared without regard
// to case, starting at value 1.
engine::Key KeyByName(const std::string& name) {
  engine::Key k = engine::KeyFromName(name);
  if (k != engine::Key::None) return k;
  for (int i = 1; i < engine::kKeyCount; ++i)
    if (SameText(engine::KeyName(static_cast<engine::Key>(i)), name)) return static_cast<engine::Key>(i);
  return engine::Key::None;
}

std::string WindowNames() {
  std::string out;
  for (const auto& f : Quorvel::WindowTemplateFields()) out += (out.empty() ? "" : ", ") + std::string(f.name);
  return out;
}

// CompareStoreValue treats an operator it does not recognise as ">=" for numbers, so scripts must
// pass this test first.
bool IsOp(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

const char* ScriptStepNames() {
  return "wait, wait-real, click, key, pad, pad-axis, pad-family, window, no-window, expect-store, expect-text, screenshot, quit; "
         "watching a replay: pause, play, speed, seek, frame-step, hud, expect-checksum, leave";
}

std::string PadButtonNames() {
  std::string out;
  for (int i = 0; i < engine::kPadButtonCount; ++i)
    out += (out.empty() ? "" : ", ") + std::string(engine::PadButtonName(static_cast<engine::PadButton>(i)));
  return out;
}

std::string PadAxisNames() {
  std::string out;
  for (int i = 0; i < engine::kPadAxisCount; ++i)
    out += (out.empty() ? "" : ", ") + std::string(engine::PadAxisName(static_cast<engine::PadAxis>(i)));
  return out;
}

// A script that merely unplugs the pad counts too, since there must be a pad to pull out.
bool Script::UsesPad() const {
  for (const ScriptStep& s : steps)
    if (s.kind == ScriptStep::Kind::Pad || s.kind == ScriptStep::Kind::PadAxis || s.kind == ScriptStep::Kind::PadFamily ||
        s.kind == ScriptStep::Kind::PadUnplug)
      return true;
  return false;
}

bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  // Drops what out held before. After a failure it holds the steps above the bad line, so use it
  // only when the result is true.
  out = Script{file, {}};
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cannot be escaped:
    // "click Play #2" clicks "Play".
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    // Returns false every time, so that a caller can set the error and leave in one statement.
    auto fail = [&](const std::string& what) {
      error = "script " + file + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    };
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    // Only white space the trim keeps (a vertical tab, a form feed): an empty line all the same.
    if (args.empty()) continue;
    const std::string step = args[0];
    // From here args holds just the operands, so the limits given to count leave out the step
    // name.
    args.erase(args.begin());
    // What follows the step name, spaces kept (button texts and file names may hold them).
    const std::string rest = Trim(line.substr(step.size()));

    ScriptStep s;
    s.line = lineNo;
    s.text = line;
    // Zero is allowed. A negative number does reach dst, but the parse fails with it.
    auto seconds = [&](const std::string& word, double& dst) {
      if (!ParseNumber(word, dst) || dst < 0) return fail("'" + word + "' is not a number of seconds");
      return true;
    };
    auto count = [&](size_t lo, size_t hi, const char* usage) {
      if (args.size() < lo || args.size() > hi) return fail(std::string("usage: ") + usage);
      return true;
    };
    // Stores the name as the template list spells it, whatever case the script used, because the
    // driver looks windows up by s.name.
    auto window = [&](const std::string& name) {
      for (const auto& f : Quorvel::WindowTemplateFields())
        if (SameText(f.name, name)) {
          s.name = std::string(f.name);
          return true;
        }
      return fail("no window template field '" + name + "' (windows: " + WindowNames() + ")");
    };

    if (step == "wait" || step == "wait-real") {
      s.kind = step == "wait" ? ScriptStep::Kind::Wait : ScriptStep::Kind::WaitReal;
      // The temporary string behind c_str() lives until the whole condition has been evaluated, so
      // the usage pointer stays valid inside count.
      if (!count(1, 1, (step + " SECONDS").c_str()) || !seconds(args[0], s.seconds)) return false;
    } else if (step == "click") {
      s.kind = ScriptStep::Kind::Click;
      if (rest.empty()) return fail("usage: click NAME");
      s.name = rest;
    } else if (step == "key") {
      s.kind = ScriptStep::Kind::Key;
      if (!count(1, 2, "key NAME [SECONDS]")) return false;
      s.key = KeyByName(args[0]);
      if (s.key == engine::Key::None) return fail("unknown key '" + args[0] + "' (key names as in --help: LeftShift, UpArrow, G, ...)");
      s.name = std::string(engine::KeyName(s.key));
      // Without the second word s.seconds stays 0, which the driver rounds up to a hold of one
      // frame.
      if (args.size() == 2 && !seconds(args[1], s.seconds)) return false;
    } else if (step == "type") {
      s.kind = ScriptStep::Kind::Type;
      if (rest.empty()) return fail("usage: type TEXT");
      s.name = rest;
    } else if (step == "pad") {
      s.kind = ScriptStep::Kind::Pad;
      if (!count(1, 2, "pad BUTTON [SECONDS]")) return false;
      bool known = false;
      for (int i = 0; i < engine::kPadButtonCount && !known; ++i)
        if (SameText(engine::PadButtonName(static_cast<engine::PadButton>(i)), args[0])) {
          s.padButton = static_cast<engine::PadButton>(i);
          known = true;
        }
      if (!known) return fail("unknown pad button '" + args[0] + "' (buttons: " + PadButtonNames() + ")");
      s.name = std::string(engine::PadButtonName(s.padButton));
      if (args.size() == 2 && !seconds(args[1], s.seconds)) return false;
    } else if (step == "pad-axis") {
      s.kind = ScriptStep::Kind::PadAxis;
      if (!count(2, 3, "pad-axis AXIS VALUE [SECONDS]")) return false;
      bool known = false;
      for (int i = 0; i < engine::kPadAxisCount && !known; ++i)
        if (SameText(engine::PadAxisName(static_cast<engine::PadAxis>(i)), args[0])) {
          s.padAxis = static_cast<engine::PadAxis>(i);
          known = true;
        }
      if (!known) return fail("unknown pad axis '" + args[0] + "' (axes: " + PadAxisNames() + ")");
      // Triggers run from 0 to 1 and the other axes from -1 to 1, so -0.5 is refused for a trigger
      // and taken for a stick.
      const bool trigger = s.padAxis == engine::PadAxis::LeftTrigger || s.padAxis == engine::PadAxis::RightTrigger;
      double v = 0;
      if (!ParseNumber(args[1], v) || v > 1 || v < (trigger ? 0 : -1))
        return fail("'" + args[1] + "' is not a value of that axis (" + (trigger ? "0 to 1" : "-1 to 1") + ")");
      s.padValue = static_cast<float>(v);
      s.name = std::string(engine::PadAxisName(s.padAxis));
      // Keeps "no time given" apart from a time of 0: without it the axis stays where it was put,
      // while with 0 it returns to rest after one frame.
      s.held = args.size() == 3;
      if (s.held && !seconds(args[2], s.seconds)) return false;
    } else if (step == "pad-family") {
      s.kind = ScriptStep::Kind::PadFamily;
      if (!count(1, 1, "pad-family Letters|Shapes")) return false;
      if (SameText(args[0], "letters")) s.padFamily = engine::PadFamily::Letters;
      else if (SameText(args[0], "shapes")) s.padFamily = engine::PadFamily::Shapes;
      else return fail("unknown pad family '" + args[0] + "' (Letters or Shapes)");
    } else if (step == "pad-unplug") {
      s.kind = ScriptStep::Kind::PadUnplug;
      if (!count(0, 0, "pad-unplug")) return false;
    } else if (step == "window") {
      s.kind = ScriptStep::Kind::Window;
      // The default must be set before the optional word is read, which then replaces it.
      s.seconds = 10;
      if (!count(1, 2, "window NAME [SECONDS]") || !window(args[0])) return false;
      if (args.size() == 2 && !seconds(args[1], s.seconds)) return false;
    } else if (step == "no-window") {
      s.kind = ScriptStep::Kind::NoWindow;
      if (!count(1, 1, "no-window NAME") || !window(args[0])) return false;
    } else if (step == "expect-store") {
      s.kind = ScriptStep::Kind::ExpectStore;
      if (!count(3, 3, "expect-store KEY OP VALUE")) return false;
      s.name = args[0];
      s.op = args[1];
      s.value = args[2];
      // Checked here because the comparison itself happens much later, in the middle of a run.
      if (!IsOp(s.op)) return fail("'" + s.op + "' is not a comparison (== != < <= > >=)");
      double number = 0;
      // "expect-store KEY < abc" is refused at parse time, while "expect-store KEY != abc" passes
      // and is compared as text.
      if (!ParseNumber(s.value, number) && s.op != "==" && s.op != "!=")
        return fail("'" + s.value + "' is not a number, so only == and != compare it");
    } else if (step == "expect-text") {
      s.kind = ScriptStep::Kind::ExpectText;
      if (rest.empty()) return fail("usage: expect-text TEXT");
      s.name = rest;
    } else if (step == "screenshot") {
      s.kind = ScriptStep::Kind::Screenshot;
      if (rest.empty()) return fail("usage: screenshot FILE");
      s.name = rest;
    } else if (step == "pause" || step == "play" || step == "frame-step" || step == "leave") {
      // The replay controls share one kind, and the driver tells them apart by s.name, so these
      // words must match the ones it tests.
      s.kind = ScriptStep::Kind::Theatre;
      s.name = step;
      if (!count(0, 0, step.c_str())) return false;
    } else if (step == "speed" || step == "seek") {
      s.kind = ScriptStep::Kind::Theatre;
      s.name = step;
      // For speed the field seconds carries the factor: "speed 0.5" stores 0.5 there.
      if (!count(1, 1, (step + (step == "speed" ? " X" : " SECONDS")).c_str()) || !seconds(args[0], s.seconds)) return false;
    } else if (step == "hud") {
      s.kind = ScriptStep::Kind::Theatre;
      s.name = step;
      if (!count(1, 1, "hud on|off")) return false;
      if (args[0] != "on" && args[0] != "off") return fail("usage: hud on|off");
      s.value = args[0];
    } else if (step == "expect-checksum") {
      s.kind = ScriptStep::Kind::ExpectChecksum;
      if (!count(0, 0, "expect-checksum")) return false;
    } else if (step == "quit") {
      s.kind = ScriptStep::Kind::Quit;
      if (!count(0, 0, "quit")) return false;
    } else {
      return fail("unknown step '" + step + "' (steps: " + ScriptStepNames() + ")");
    }
    out.steps.push_back(std::move(s));
  }
  return true;
}

bool LoadScript(const std::string& path, Script& out, std::string& error) {
  // Binary mode leaves '\r' in the text on all platforms; Trim takes it off the line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "script " + path + ": cannot be read: " + std::string(std::strerror(errno));
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream alone. An empty file sets the fail bit on text, not on in, and so gives
  // a script without steps rather than an error.
  if (in.bad()) {
    error = "script " + path + ": cannot be read";
    return false;
  }
  return ParseScript(text.str(), path, out, error);
}

bool CompareStoreValue(const std::string& stored, bool storedIsNumber, const std::string& op,
                       const std::string& expected, bool& result, std::string& error) {
  double a = 0, b = 0;
  if (storedIsNumber && ParseNumber(stored, a) && ParseNumber(expected, b)) {
    // Numbers are compared by value, so stored "5" equals expected "5.0". The last branch stands
    // for ">=".
    result = op == "==" ? a == b : op == "!=" ? a != b : op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
    return true;
  }
  // Reached when either side is not a number. Text has no order here, so the four ordering
  // operators end in an error.
  if (op != "==" && op != "!=") {
    error = "the stored value '" + stored + "' is not a number";
    return false;
  }
  // Equality is matched against whether equality was asked for: "on" against "off" with "!=" gives
  // false == false, which is true.
  result = (stored == expected) == (op == "==");
  return true;
}

}  // namespace app
