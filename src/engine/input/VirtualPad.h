#pragma once
// A gamepad that exists only in software: SDL's virtual joystick, laid out as a game controller, so
// that its presses travel the path of a real pad (SDL's events, the input module opening it as a
// controller, the bindings). Scripts and tests press it; it counts the rumbles the game asks of it.
//
//   engine::VirtualPad pad;
//   pad.Attach(engine::PadFamily::Letters, error);   // the input module opens it on its next frame
//   pad.SetButton(engine::PadButton::A, true);
#include <string>

#include "engine/input/Keys.h"

namespace engine {

class VirtualPad {
 public:
  VirtualPad() = default;
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Starts SDL's controller support if needed (it stays on until SDL_Quit) and plugs the pad in;
  // the family decides how the pad reports itself (and so how prompts label its buttons).
  bool Attach(PadFamily family, std::string& error);
  void Detach();
  bool attached() const { return joystick_ != nullptr; }
  // SDL's instance id of the pad (what the input's per-pad view is keyed by), or -1.
  int instanceId() const;

  // A trigger as a button is pulled all the way or let go.
  void SetButton(PadButton b, bool down);
  // Sticks -1..1, triggers 0..1.
  void SetAxis(PadAxis a, float value);

  struct RumbleLog {
    int count = 0;           // requests with a motor on
    float low = 0, high = 0;  // the strongest of the last request, 0..1
  };
  const RumbleLog& rumbles() const { return rumble_; }
  void ClearRumbles() { rumble_ = {}; }

 private:
  static int OnRumble(void* self, unsigned short low, unsigned short high);
  void* joystick_ = nullptr;
  int deviceIndex_ = -1;
  RumbleLog rumble_;
};

}  // namespace engine
