#pragma once
// Input: keyboard, named axes, pointer (mouse and touch), gamepads, scripted input, record/replay.
//
// Everything that reaches the game is a list of InputEvents per frame. At the start of each frame
// (EngineModule::BeginFrame) the InputModule gathers them (from SDL, from a replay file, plus any
// scripted by tests), optionally writes them to a recording, and applies them in order. Game code
// reads the result through the Input functions below for the rest of the frame.
//
// Keys: GetKey is true while held (and during the frame of a press released in that same frame),
// GetKeyDown/GetKeyUp in the frame the key went down/up. A gamepad button acts as the key that the
// bindings give it (A acts as G, the shoot key, by default).
//
// Axes ("Horizontal", "Vertical", "Yaw", "Throttle" and any the settings add): the keys give a
// target of -1, 0 or 1 that the value follows at `sensitivity` per second, falling back toward 0
// at `gravity` per second when no key is held (0: it stays where it was left, like a lever); with
// `snap` a press against the current sign starts from 0. A gamepad axis beyond its dead zone wins
// over the keys when it is the larger. Values stay within [min, max]. Axes run on real time.
//
// Settings file (JSON; every part optional; axes named there replace those fields of the defaults
// or add new axes):
//   {"axes": {"Throttle": {"positive": ["LeftShift", "PageUp"], "negative": ["LeftControl"],
//                          "gamepadAxis": "RightTrigger", "invert": false, "sensitivity": 1,
//                          "gravity": 0, "dead": 0.19, "snap": false, "min": 0, "max": 1}},
//    "buttons": {"Guns": ["G"], "Brakes": ["K"]},
//    "gamepadButtons": {"A": "G", "B": "M", "Y": null}}
// Key names are the Key enumerators ("W", "UpArrow", "Space", "Alpha1", "F11"); pad button names
// "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
// "RightShoulder", "DPadUp"...; pad axes "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
// "RightTrigger".
//
// Buttons are named actions pressed by any of their keys (GetButton / GetButtonDown); a pad button
// acts as a key, so it presses the buttons that key presses.
//
// Key capture (a settings page waiting for the key or pad button to bind): while it is on, the
// presses of the keyboard and the pad reach nobody (no GetKeyDown, no menu navigation); the first
// of each frame is kept for the capturer in capturedKey() and capturedPad().
//
// The triggers also act as pad buttons (PadButton::LeftTrigger, RightTrigger) while pulled past
// half way, so a button action can be bound to one; their analog value stays on the axes.
//
// The last device: whether the pad or the keyboard and pointer were used last (prompts follow it),
// and the family of the pad used last (how its face buttons are labelled).
//
// Rumble goes to every open pad (SDL_GameControllerRumble); pads without a motor ignore it.
//
// Pointer: the mouse is pointer 0 (left button), touches are 1, 2, ... Each frame lists Down, Drag
// and Up events with the position in reference pixels (1920 x 1080) and in screen pixels.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Keys.h"

namespace engine {

struct InputEvent {
  enum class Type : uint8_t { KeyDown, KeyUp, PadDown, PadUp, PadAxis, PointerDown, PointerMove, PointerUp, Quit };
  Type type = Type::KeyDown;
  int code = 0;      // Key, PadButton, PadAxis or pointer id
  float value = 0;   // PadAxis
  Vec2 position;     // pointer, reference pixels
  Vec2 screen;       // pointer, screen pixels
  // Pad events: the SDL instance id of the pad, -1 when unknown (scripted, or read from a
  // recording, which does not hold it). Only the per-pad view uses it.
  int pad = -1;
  bool operator==(const InputEvent&) const = default;
};

// One frame of input as it is recorded: the real frame time and the events in order.
struct InputFrame {
  float dt = 0;
  std::vector<InputEvent> events;
};

struct AxisBinding {
  std::string name;
  std::vector<Key> positive, negative;
  int gamepadAxis = -1;  // PadAxis, or -1
  bool invert = false;
  float sensitivity = 3, gravity = 3, dead = 0.19f;
  bool snap = true;
  float min = -1, max = 1;
};

struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
};

struct InputBindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  std::array<Key, kPadButtonCount> padKeys{};  // what each pad button acts as

  static InputBindings Defaults();
  const AxisBinding* Find(std::string_view name) const;
  AxisBinding* Find(std::string_view name);
  const ButtonBinding* FindButton(std::string_view name) const;
  ButtonBinding* FindButton(std::string_view name);
  // The whole settings document for these bindings (every axis, button and pad button).
  std::string ToJson() const;
  // Writes ToJson to the file through a temporary beside it, so a failed write leaves the old one.
  bool SaveFile(const std::string& path, std::string& error) const;
  // Applies a settings document over these bindings; false and an error naming the file and place.
  // Without `newAxes` an axis these bindings do not have is an error (a misspelt name would
  // otherwise be added, bound to nothing that reads it).
  bool Parse(const std::string& text, const std::string& file, std::string& error, bool newAxes = true);
  // A missing file is not an error (the defaults stay); a broken one is, and so is an axis the
  // bindings do not have.
  bool LoadFile(const std::string& path, std::string& error);
};

struct PointerEvent {
  enum class Phase : uint8_t { Down, Drag, Up };
  Phase phase = Phase::Down;
  int id = 0;
  Vec2 position;        // reference pixels
  Vec2 screenPosition;  // screen pixels
  Vec2 delta;           // reference pixels since the last event of this pointer
};

class InputRecorder;
class InputReplay;

// Typing for a text field: a character (or several, as the system composed them) or an editing
// key, key repeats included. It is not a game input and is never recorded.
struct TextEdit {
  Key key = Key::None;  // None: `text` was typed
  std::string text;
  bool ctrl = false;    // a Control key was held (Ctrl+V pastes)
};

class InputModule : public EngineModule {
 public:
  // pollSdl: read SDL's event queue (SDL video must be initialised).
  explicit InputModule(bool pollSdl = false);
  ~InputModule() override;
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;
  static InputModule* Current();

  void BeginFrame() override;

  InputBindings& bindings() { return bindings_; }
  const InputBindings& bindings() const { return bindings_; }
  void SetBindings(InputBindings b);
  // Grows by one each time SetBindings runs, so that key labels can follow a rebinding.
  int bindingsVersion() const { return bindingsVersion_; }

  void BeginKeyCapture();
  void EndKeyCapture();
  bool capturingKeys() const { return capturing_; }
  // The first keyboard key (not a mouse button) that went down this frame while capturing, or None.
  Key capturedKey() const { return capturedKey_; }
  // The first pad button (or trigger) that went down this frame while capturing; false when none.
  bool capturedPad(PadButton& out) const {
    if (capturedPad_ < 0) return false;
    out = static_cast<PadButton>(capturedPad_);
    return true;
  }

  bool padIsLastDevice() const { return padLast_; }
  PadFamily padFamily() const { return padFamily_; }
  // Strengths 0..1 of the low and high frequency motors, for `seconds`.
  void Rumble(float low, float high, float seconds);
  int openPadCount() const { return static_cast<int>(pads_.size()); }

  // Scripted input: queued events are applied at the start of the next frame, before live ones.
  void Queue(const InputEvent& e) { pending_.push_back(e); }
  void PressKey(Key k) { Queue({InputEvent::Type::KeyDown, static_cast<int>(k)}); }
  void ReleaseKey(Key k) { Queue({InputEvent::Type::KeyUp, static_cast<int>(k)}); }
  void PressPad(PadButton b) { Queue({InputEvent::Type::PadDown, static_cast<int>(b)}); }
  void ReleasePad(PadButton b) { Queue({InputEvent::Type::PadUp, static_cast<int>(b)}); }
  void SetPadAxis(PadAxis a, float v) { Queue({InputEvent::Type::PadAxis, static_cast<int>(a), v}); }
  // Positions in reference pixels (the screen position follows from the window).
  void PointerDown(Vec2 position, int id = 0) { QueuePointer(InputEvent::Type::PointerDown, position, id); }
  void PointerMove(Vec2 position, int id = 0) { QueuePointer(InputEvent::Type::PointerMove, position, id); }
  void PointerUp(Vec2 position, int id = 0) { QueuePointer(InputEvent::Type::PointerUp, position, id); }

  // This frame's typing, in order; QueueTextEdit adds to the next frame's (tests, scripts).
  const std::vector<TextEdit>& textEdits() const { return textEdits_; }
  void QueueTextEdit(TextEdit e) { pendingEdits_.push_back(std::move(e)); }

  // Every frame's events go to the recorder; with a replay, events come from it instead of SDL.
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  void SetReplay(InputReplay* replay) { replay_ = replay; }
  const InputFrame& lastFrame() const { return frame_; }
  // In a replay: the live keyboard and pointer of the frame, which the game never sees (they
  // drive the replay's own controls). PollLive reads them between frames (a paused replay).
  const std::vector<InputEvent>& liveEvents() const { return live_; }
  void PollLive();
  // The files dropped on the window since the last call.
  std::vector<std::string> TakeDroppedFiles() { return std::exchange(dropped_, {}); }

  // State of this frame.
  bool GetKey(Key k) const { return held_[Idx(k)] || down_[Idx(k)]; }
  bool GetKeyDown(Key k) const { return down_[Idx(k)]; }
  bool GetKeyUp(Key k) const { return up_[Idx(k)]; }
  bool anyKeyDown() const { return down_.any(); }
  bool GetPadButton(PadButton b) const { return padHeld_[static_cast<size_t>(b)] || padDown_[static_cast<size_t>(b)]; }
  bool GetPadButtonDown(PadButton b) const { return padDown_[static_cast<size_t>(b)]; }
  float GetPadAxis(PadAxis a) const { return padAxes_[static_cast<size_t>(a)]; }
  // One pad's own view, by SDL instance id (the calls above merge every pad). A pad that is not
  // open, or whose events carried no id, holds nothing.
  bool GetPadButton(int pad, PadButton b) const;
  bool GetPadButtonDown(int pad, PadButton b) const;
  float GetPadAxis(int pad, PadAxis a) const;
  // The instance id of the first pad that pressed a button this frame, or -1.
  int padPressedThisFrame() const { return padPressed_; }
  // The instance ids of the open pads, in the order they were opened.
  std::vector<int> openPadIds() const;
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  // Whether a key of the axis's positive (sign > 0) or negative side is held.
  bool GetAxisKey(std::string_view name, int sign) const;
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseScreenPosition() const { return mouseScreen_; }
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  // Pointers currently down.
  int pointerCount() const;
  bool quitRequested() const { return quit_; }

 private:
  struct Pointer {
    int id;
    bool down;
    Vec2 position, screen;
  };
  struct AxisState {
    float value = 0;  // what the keys made of it
    float out = 0;    // what GetAxis gives (a stick beyond the keys wins)
    float raw = 0;
  };
  static size_t Idx(Key k) { return static_cast<size_t>(k); }
  std::vector<bool> focusReports_;  // the window's focus events of this frame
  void QueuePointer(InputEvent::Type t, Vec2 position, int id);
  void PollSdl(std::vector<InputEvent>& out);
  void Apply(const InputEvent& e);
  void Recompute(Key k);
  void UpdateAxes(float dt);
  Pointer& PointerFor(int id);

  bool pollSdl_;
  InputBindings bindings_;
  std::vector<InputEvent> pending_;
  InputFrame frame_;
  InputRecorder* recorder_ = nullptr;
  InputReplay* replay_ = nullptr;
  std::vector<InputEvent> live_;
  std::vector<std::string> dropped_;
  std::vector<TextEdit> textEdits_, pendingEdits_;
  std::bitset<kKeyCount> keyboard_, held_, down_, up_;
  std::bitset<kPadButtonCount> padHeld_, padDown_, padUp_;
  std::array<float, kPadAxisCount> padAxes_{};
  std::vector<Pointer> pointers_;
  std::vector<PointerEvent> pointerEvents_;
  std::vector<AxisState> axes_;
  Vec2 mouse_, mouseScreen_;
  bool quit_ = false;
  int bindingsVersion_ = 0;
  bool capturing_ = false;
  Key capturedKey_ = Key::None;
  int capturedPad_ = -1;
  bool padLast_ = false;
  PadFamily padFamily_ = PadFamily::Letters;
  void SetPadButton(size_t b, bool now);
  void NotePadFamily(int instanceId);
  // SDL finger ids -> pointer ids 1, 2, ...
  std::vector<std::pair<long long, int>> fingers_;
  std::vector<void*> pads_;
  struct PadState {
    int id = -1;
    std::bitset<kPadButtonCount> held, down;
    std::array<float, kPadAxisCount> axes{};
  };
  const PadState* FindPad(int id) const;
  void ApplyToPad(const InputEvent& e);
  std::vector<PadState> padStates_;
  int padPressed_ = -1;
};

// What game code reads; all answers are "nothing" when no InputModule exists.
namespace Input {
bool GetKey(Key k);
bool GetKeyDown(Key k);
bool GetKeyUp(Key k);
bool anyKeyDown();
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetAxisKey(std::string_view name, int sign);
int bindingsVersion();
bool GetPadButton(PadButton b);
bool GetPadButtonDown(PadButton b);
bool padIsLastDevice();
PadFamily padFamily();
Vec2 mousePosition();
Vec2 mouseScreenPosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
const std::vector<PointerEvent>& pointerEvents();
int pointerCount();
}  // namespace Input

}  // namespace engine
