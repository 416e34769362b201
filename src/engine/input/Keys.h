#pragma once
// Engine key codes, gamepad buttons and axes, with their names (used by settings and replay files).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

#define SKYREND_KEYS(KEY_)                                                                                  \
  KEY_(None) KEY_(A) KEY_(B) KEY_(C) KEY_(D) KEY_(E) KEY_(F) KEY_(G) KEY_(H) KEY_(I) KEY_(J) KEY_(K) KEY_(L) KEY_(M) KEY_(N) KEY_(O) KEY_(P) KEY_(Q) KEY_(R) KEY_(S)  \
  KEY_(T) KEY_(U) KEY_(V) KEY_(W) KEY_(X) KEY_(Y) KEY_(Z) KEY_(Alpha0) KEY_(Alpha1) KEY_(Alpha2) KEY_(Alpha3) KEY_(Alpha4) KEY_(Alpha5)         \
  KEY_(Alpha6) KEY_(Alpha7) KEY_(Alpha8) KEY_(Alpha9) KEY_(F1) KEY_(F2) KEY_(F3) KEY_(F4) KEY_(F5) KEY_(F6) KEY_(F7) KEY_(F8) KEY_(F9) KEY_(F10)   \
  KEY_(F11) KEY_(F12) KEY_(Space) KEY_(Return) KEY_(Escape) KEY_(Backspace) KEY_(Tab) KEY_(UpArrow) KEY_(DownArrow) KEY_(LeftArrow)    \
  KEY_(RightArrow) KEY_(LeftShift) KEY_(RightShift) KEY_(LeftControl) KEY_(RightControl) KEY_(LeftAlt) KEY_(RightAlt)         \
  KEY_(Insert) KEY_(Delete) KEY_(Home) KEY_(End) KEY_(PageUp) KEY_(PageDown) KEY_(Minus) KEY_(Equals) KEY_(LeftBracket)              \
  KEY_(RightBracket) KEY_(Semicolon) KEY_(Quote) KEY_(Comma) KEY_(Period) KEY_(Slash) KEY_(Backslash) KEY_(BackQuote)            \
  KEY_(Keypad0) KEY_(Keypad1) KEY_(Keypad2) KEY_(Keypad3) KEY_(Keypad4) KEY_(Keypad5) KEY_(Keypad6) KEY_(Keypad7) KEY_(Keypad8)     \
  KEY_(Keypad9) KEY_(KeypadPlus) KEY_(KeypadMinus) KEY_(KeypadEnter) KEY_(Mouse0) KEY_(Mouse1) KEY_(Mouse2)

enum class Key : uint8_t {
#define SKYREND_KEY_ENUM(n) n,
  SKYREND_KEYS(SKYREND_KEY_ENUM)
#undef SKYREND_KEY_ENUM
      Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// In SDL_GameController order, then the two triggers, which act as buttons when pulled past half
// way (their analog value stays on the axes below).
enum class PadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, LeftTrigger, RightTrigger, Count
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
// The buttons SDL reports (the triggers come as axes).
constexpr int kPadSdlButtonCount = static_cast<int>(PadButton::LeftTrigger);

// In SDL_GameController order; sticks -1..1 (y down as SDL gives it), triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// How a pad labels its face buttons: letters, or the shapes of the other family of pads.
enum class PadFamily : uint8_t { Letters, Shapes };

std::string_view KeyName(Key key);
// The key as a player reads it on screen, named by SDL for the keyboard's layout (the physical key
// is what is stored): "B", "LEFT SHIFT", "PAGEUP", "1", "KEYPAD 8", "UP". Without SDL's video the
// layout is unknown and the key's own name is used.
std::string KeyDisplayName(Key key);
// The SDL scancode of an engine key (0 for none and the mouse buttons).
int ScancodeOf(Key key);
// Key::None when the name is unknown.
Key KeyFromName(std::string_view name);
// The engine key of an SDL scancode (Key::None for keys the engine does not name).
Key KeyFromScancode(int scancode);

std::string_view PadButtonName(PadButton b);
// The button as printed on the pad: "A", "LB", "RT", "START"; with shapes "\u2715", "L1", "R2", "OPTIONS".
std::string PadButtonDisplayName(PadButton b, PadFamily family);
// A stick or trigger as a prompt names it: "L-STICK", "RT" (with shapes "R2").
std::string PadAxisDisplayName(PadAxis a, PadFamily family);
bool PadButtonFromName(std::string_view name, PadButton& out);
std::string_view PadAxisName(PadAxis a);
bool PadAxisFromName(std::string_view name, PadAxis& out);

}  // namespace engine
