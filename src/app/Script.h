#pragma once
// A scenario script: player actions, one step a line, `#` starts a comment.
//
//   wait S                 S seconds of game time pass (frames at the fixed frame time)
//   wait-real S            S seconds of real time pass (headless: real time goes with the frames)
//   click NAME             clicks the one clickable button named NAME (object name or shown text)
//   key NAME [S]           presses a key and holds it S seconds (default one frame)
//   pad BUTTON [S]         presses a button of the virtual pad, holds it S seconds (default one frame)
//   pad-axis AXIS V [S]    moves a stick or trigger of the virtual pad to V, for S seconds (without
//                          S it stays there)
//   pad-family F           plugs the virtual pad in again as a pad of family Letters or Shapes
//   window NAME [S]        waits until the window of template field NAME is open (default 10 s)
//   no-window NAME         fails while that window is open
//   expect-store KEY OP V  compares a stored value (OP: == != < <= > >=)
//   expect-text TEXT       a label on screen reads TEXT (any case; it may say more)
//   screenshot FILE        writes a PNG of this frame
//   quit                   ends the run (exit 0)
//
// Parsing checks every line before the game starts: an unknown step, a missing or malformed value,
// an unknown key or window name is an error "script FILE:LINE: ...".
#include <string>
#include <vector>

#include "engine/input/Keys.h"

namespace app {

struct ScriptStep {
  enum class Kind { Wait, WaitReal, Click, Key, Pad, PadAxis, PadFamily, PadUnplug, Window, NoWindow, ExpectStore, ExpectText, Screenshot, Quit,
                    Theatre, ExpectChecksum, Type };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;      // the step as written, without the comment
  std::string name;      // button, window, store key, file, or the replay control (pause, seek...)
  double seconds = 0;    // wait, key hold, window timeout
  engine::Key key = engine::Key::None;
  engine::PadButton padButton = engine::PadButton::A;
  engine::PadAxis padAxis = engine::PadAxis::LeftX;
  engine::PadFamily padFamily = engine::PadFamily::Letters;
  float padValue = 0;
  bool held = false;     // pad-axis: S was given
  std::string op, value;  // expect-store
};

struct Script {
  std::string file;
  std::vector<ScriptStep> steps;
  // Whether a step presses the virtual pad (the run then plugs one in).
  bool UsesPad() const;
};

// The names the pad steps take, for messages and --help.
std::string PadButtonNames();
std::string PadAxisNames();

// The step names, for messages and --help.
const char* ScriptStepNames();

// Reads a script from text; false with "script FILE:LINE: what" in error.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error);
// Reads the file; a missing or unreadable file is an error naming it.
bool LoadScript(const std::string& path, Script& out, std::string& error);

// Compares a stored value with an expected one: numbers as numbers, anything else as text (== and
// != only). False with the reason in error when the comparison cannot be made.
bool CompareStoreValue(const std::string& stored, bool storedIsNumber, const std::string& op,
                       const std::string& expected, bool& result, std::string& error);

}  // namespace app
