/*
 * Turns the engine's keys, pad buttons and pad axes into text and back, and keys into SDL
 * scancodes and back. The stored names sit in constant tables indexed by enumerator, and the
 * reverse lookups walk the same tables, so a name written to a file reads back as the same value.
 * Scancodes go through a pair of tables built on first use and only read afterwards. Display names
 * run one way, for the screen only: SDL labels the keys, the pad family picks the labels of the
 * pad.
 */
#include "engine/input/Keys.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace engine {

namespace {
// The names are spelled from SKYREND_KEYS, the list that also makes the Key enum, so index and
// enumerator cannot drift apart. Renaming an entry there also changes the text that files are read
// by.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
#define SKYREND_KEY_NAME(n) #n,
    SKYREND_KEYS(SKYREND_KEY_NAME)
#undef SKYREND_KEY_NAME
};
// Written by hand, so the order must follow PadButton. A missing last entry would still compile
// and leave an empty name.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger"};
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {"LeftX",  "LeftY",       "RightX",
                                                                       "RightY", "LeftTrigger", "RightTrigger"};

// Both directions of the mapping. Entries left unfilled stay 0, which is Key::None one way and
// SDL's unknown scancode the other.
struct ScanTable {
  std::array<Key, SDL_NUM_SCANCODES> keys{};
  std::array<int, kKeyCount> scancodes{};
  ScanTable() {
    // Relies on both enums listing A to Z without a gap: i = 2 maps SDL_SCANCODE_C to Key::C.
    for (int i = 0; i < 26; ++i) keys[SDL_SCANCODE_A + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
    // SDL lists 1..9 then 0.
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<Key>(static_cast<int>(Key::Alpha1) + i);
    keys[SDL_SCANCODE_0] = Key::Alpha0;
    for (int i = 0; i < 12; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<Key>(static_cast<int>(Key::F1) + i);
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_KP_1 + i] = static_cast<Key>(static_cast<int>(Key::Keypad1) + i);
    keys[SDL_SCANCODE_KP_0] = Key::Keypad0;
    const std::pair<int, Key> rest[] = {
        {SDL_SCANCODE_SPACE, Key::Space},          {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape},        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_TAB, Key::Tab},              {SDL_SCANCODE_UP, Key::UpArrow},
        {SDL_SCANCODE_DOWN, Key::DownArrow},       {SDL_SCANCODE_LEFT, Key::LeftArrow},
        {SDL_SCANCODE_RIGHT, Key::RightArrow},     {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},    {SDL_SCANCODE_LCTRL, Key::LeftControl},
        {SDL_SCANCODE_RCTRL, Key::RightControl},   {SDL_SCANCODE_LALT, Key::LeftAlt},
        {SDL_SCANCODE_RALT, Key::RightAlt},        {SDL_SCANCODE_INSERT, Key::Insert},
        {SDL_SCANCODE_DELETE, Key::Delete},        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},              {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown},    {SDL_SCANCODE_MINUS, Key::Minus},
        {SDL_SCANCODE_EQUALS, Key::Equals},        {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket}, {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
        {SDL_SCANCODE_APOSTROPHE, Key::Quote},     {SDL_SCANCODE_COMMA, Key::Comma},
        {SDL_SCANCODE_PERIOD, Key::Period},        {SDL_SCANCODE_SLASH, Key::Slash},
        {SDL_SCANCODE_BACKSLASH, Key::Backslash},  {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},   {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter}};
    for (auto [sc, k] : rest) keys[sc] = k;
    // Derived from the finished forward table, so it must come last: for a key added after this
    // loop ScancodeOf would still answer 0. If two scancodes shared a key, the higher one would
    // win.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
      if (keys[sc] != Key::None) scancodes[static_cast<size_t>(keys[sc])] = sc;
  }
};
const ScanTable& Scans() {
  static const ScanTable table;
  return table;
}

// SDL writes "PageUp", "Left Shift": words apart and in capitals, as the game's labels are.
std::string Spaced(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A space goes in only where a capital follows a small letter: "PageUp" becomes "PAGE UP",
    // while "Left Shift" keeps its single space. Bytes outside a to z, such as those of accented
    // letters, pass unchanged.
    if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') out += ' ';
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}
}  // namespace

std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : std::string_view("None");
}

std::string KeyDisplayName(Key key) {
  // SDL has no names for the mouse buttons.
  if (key == Key::Mouse0) return "LEFT MOUSE";
  if (key == Key::Mouse1) return "RIGHT MOUSE";
  if (key == Key::Mouse2) return "MIDDLE MOUSE";
  const int sc = ScancodeOf(key);
  if (sc == 0) return "";
  // The layout's name (a French keyboard's Q key reads "A"); before SDL's video starts there is
  // no layout, and the key is named by its place.
  const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
  if (!name || !*name) name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
  return Spaced(name ? name : "");
}

int ScancodeOf(Key key) {
  // The mouse buttons pass this range test but have no entry in the table, so they give 0 as well.
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeyCount ? Scans().scancodes[static_cast<size_t>(i)] : 0;
}

// The match is exact, capitals included. The text "None" and an unknown name give the same answer,
// so a caller cannot tell them apart.
Key KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

Key KeyFromScancode(int scancode) {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? Scans().keys[scancode] : Key::None;
}

std::string_view PadButtonName(PadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? kPadButtonNames[i] : std::string_view();
}

bool PadButtonFromName(std::string_view name, PadButton& out) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (kPadButtonNames[i] == name) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

// The Guide button, the stick presses and the D-pad read the same in both families. The shapes and
// arrows are not ASCII, so the font that draws them needs those glyphs.
std::string PadButtonDisplayName(PadButton b, PadFamily family) {
  const bool shapes = family == PadFamily::Shapes;
  switch (b) {
    case PadButton::A: return shapes ? "\u2715" : "A";
    case PadButton::B: return shapes ? "\u25cb" : "B";
    case PadButton::X: return shapes ? "\u25a1" : "X";
    case PadButton::Y: return shapes ? "\u25b3" : "Y";
    case PadButton::Back: return shapes ? "SHARE" : "BACK";
    case PadButton::Guide: return "HOME";
    case PadButton::Start: return shapes ? "OPTIONS" : "START";
    case PadButton::LeftStick: return "L3";
    case PadButton::RightStick: return "R3";
    case PadButton::LeftShoulder: return shapes ? "L1" : "LB";
    case PadButton::RightShoulder: return shapes ? "R1" : "RB";
    case PadButton::DPadUp: return "D-PAD \u2191";
    case PadButton::DPadDown: return "D-PAD \u2193";
    case PadButton::DPadLeft: return "D-PAD \u2190";
    case PadButton::DPadRight: return "D-PAD \u2192";
    case PadButton::LeftTrigger: return shapes ? "L2" : "LT";
    case PadButton::RightTrigger: return shapes ? "R2" : "RT";
    default: return "";
  }
}

// Both axes of a stick share one label, so this text cannot be turned back into an axis;
// PadAxisName gives the one to store. The triggers borrow their button labels, so a prompt reads
// the same for either use.
std::string PadAxisDisplayName(PadAxis a, PadFamily family) {
  switch (a) {
    case PadAxis::LeftX:
    case PadAxis::LeftY: return "L-STICK";
    case PadAxis::RightX:
    case PadAxis::RightY: return "R-STICK";
    case PadAxis::LeftTrigger: return PadButtonDisplayName(PadButton::LeftTrigger, family);
    case PadAxis::RightTrigger: return PadButtonDisplayName(PadButton::RightTrigger, family);
    default: return "";
  }
}

std::string_view PadAxisName(PadAxis a) {
  int i = static_cast<int>(a);
  return i >= 0 && i < kPadAxisCount ? kPadAxisNames[i] : std::string_view();
}

// "LeftTrigger" and "RightTrigger" are also pad button names, so the caller must know which kind
// it is reading.
bool PadAxisFromName(std::string_view name, PadAxis& out) {
  for (int i = 0; i < kPadAxisCount; ++i)
    if (kPadAxisNames[i] == name) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

}  // namespace engine
