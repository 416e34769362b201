/*
 * Turns engine keys, gamepad buttons and gamepad axes into names and back, and SDL scancodes into
 * engine keys. Names sit in arrays indexed by enumerator value, so turning a value into a name is
 * a bounds-checked index and turning a name into a value is a linear search over the same array.
 * Scancodes go through a table built on first use. The display name of a key is derived from its
 * plain name, except for a short list that is spelled out by hand.
 */
#include "engine/input/Keys.h"

#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace engine {

namespace {
// Built from the same SKYREND_KEYS list as the Key enum, so the position of a name equals its
// enumerator and a key added to the list gets both at once.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
#define SKYREND_KEY_NAME(n) #n,
    SKYREND_KEYS(SKYREND_KEY_NAME)
#undef SKYREND_KEY_NAME
};
// Typed by hand, so the order must stay that of PadButton; a swapped pair would silently rename
// buttons in settings and recordings.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {"LeftX",  "LeftY",       "RightX",
                                                                       "RightY", "LeftTrigger", "RightTrigger"};

// Scancodes not assigned here stay Key::None, because None is the first enumerator and the array
// starts zeroed.
struct ScanTable {
  std::array<Key, SDL_NUM_SCANCODES> keys{};
  ScanTable() {
    // Adding i works only while the letters are consecutive both in SDL and in Key.
    for (int i = 0; i < 26; ++i) keys[SDL_SCANCODE_A + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
    // SDL lists 1..9 then 0.
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<Key>(static_cast<int>(Key::Alpha1) + i);
    keys[SDL_SCANCODE_0] = Key::Alpha0;
    for (int i = 0; i < 12; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<Key>(static_cast<int>(Key::F1) + i);
    // The keypad runs 1 to 9 and then 0 in SDL, while Key starts at Keypad0, hence the separate
    // line for zero.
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
  }
};
}  // namespace

// An out-of-range value gives "None", the same text as Key::None itself.
std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : std::string_view("None");
}

// Tries the hand-written names first, then the digit row, and splits the plain name for what is
// left.
std::string KeyDisplayName(Key key) {
  static const std::pair<Key, std::string_view> kNamed[] = {
      {Key::Return, "ENTER"},          {Key::Escape, "ESCAPE"},        {Key::Backspace, "BACKSPACE"},
      {Key::LeftControl, "LEFT CTRL"}, {Key::RightControl, "RIGHT CTRL"}, {Key::BackQuote, "`"},
      {Key::Minus, "-"},               {Key::Equals, "="},             {Key::LeftBracket, "["},
      {Key::RightBracket, "]"},        {Key::Semicolon, ";"},          {Key::Quote, "'"},
      {Key::Comma, ","},               {Key::Period, "."},             {Key::Slash, "/"},
      {Key::Backslash, "\\"},          {Key::KeypadPlus, "KEYPAD +"},  {Key::KeypadMinus, "KEYPAD -"},
      {Key::Mouse0, "LEFT MOUSE"},     {Key::Mouse1, "RIGHT MOUSE"},   {Key::Mouse2, "MIDDLE MOUSE"},
      {Key::None, ""}};
  for (auto [k, name] : kNamed)
    if (k == key) return std::string(name);
  std::string_view id = KeyName(key);
  // "Alpha7" becomes "7".
  if (id.starts_with("Alpha")) return std::string(id.substr(5));
  // The rest read well split at their capitals and digits: "PageUp" -> "PAGE UP", "Keypad8" -> "KEYPAD 8".
  std::string out;
  for (size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    const bool upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    const bool prevDigit = i > 0 && id[i - 1] >= '0' && id[i - 1] <= '9';
    // A space goes before a capital or the first digit of a run, but not at the start. Digits in
    // names beginning with F are exempt, so "F11" stays whole while "UpArrow" becomes "UP ARROW".
    if (i > 0 && (upper || (digit && !prevDigit)) && !(id[0] == 'F' && digit)) out += ' ';
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

// Case matters. The text "None" and an unknown name give the same result, so callers can't tell
// them apart.
Key KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

// The table is built once, at the first call; the range check keeps odd scancodes from indexing
// outside it.
Key KeyFromScancode(int scancode) {
  static const ScanTable table;
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? table.keys[scancode] : Key::None;
}

std::string_view PadButtonName(PadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? kPadButtonNames[i] : std::string_view();
}

// Leaves out untouched when the name is unknown, so the result must be tested before out is used.
bool PadButtonFromName(std::string_view name, PadButton& out) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (kPadButtonNames[i] == name) {
      out = static_cast<PadButton>(i);
      return true;
    }
  return false;
}

std::string_view PadAxisName(PadAxis a) {
  int i = static_cast<int>(a);
  return i >= 0 && i < kPadAxisCount ? kPadAxisNames[i] : std::string_view();
}

bool PadAxisFromName(std::string_view name, PadAxis& out) {
  for (int i = 0; i < kPadAxisCount; ++i)
    if (kPadAxisNames[i] == name) {
      out = static_cast<PadAxis>(i);
      return true;
    }
  return false;
}

}  // namespace engine
