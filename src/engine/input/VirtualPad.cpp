/*
 * Plugs a software game controller into SDL and drives it by writing raw button and axis values,
 * which SDL then reports like those of a real device. Attaching yields a device index and an open
 * joystick, and the setters do nothing without the latter. Rumble requests come back through a
 * callback that finds the object by its address.
 */
#include "engine/input/VirtualPad.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

VirtualPad::~VirtualPad() { Detach(); }

bool VirtualPad::Attach(PadFamily family, std::string& error) {
  if (joystick_) return true;
  // Started for good (until SDL_Quit): quitting it here would free the controllers the input
  // module still holds.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("the virtual pad: SDL's controllers do not start: ") + SDL_GetError();
    return false;
  }
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.name = "Skyrend virtual pad";
  if (family == PadFamily::Shapes) {
    // The ids SDL knows as a pad of the shapes family.
    d.vendor_id = 0x054c;
    d.product_id = 0x09cc;
  }
  // SDL hands this pointer back to the rumble callback, so the object must stay at its address
  // while attached.
  d.userdata = this;
  d.Rumble = [](void* self, Uint16 low, Uint16 high) { return OnRumble(self, low, high); };
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&d);
  if (deviceIndex_ < 0) {
    error = std::string("the virtual pad cannot be attached: ") + SDL_GetError();
    Detach();
    return false;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) {
    error = std::string("the virtual pad cannot be opened: ") + SDL_GetError();
    Detach();
    return false;
  }
  return true;
}

// Closes the joystick before unplugging its device. Each half checks its own member, so this also
// cleans up a half-finished Attach and may be called twice.
void VirtualPad::Detach() {
  if (joystick_) {
    SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    joystick_ = nullptr;
  }
  if (deviceIndex_ >= 0) {
    SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
  }
}

void VirtualPad::SetButton(PadButton b, bool down) {
  if (!joystick_) return;
  if (b == PadButton::LeftTrigger || b == PadButton::RightTrigger) {
    SetAxis(b == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger, down ? 1.0f : 0.0f);
    return;
  }
  // The enum value goes to SDL as the button index, so PadButton must keep SDL's controller order;
  // the same holds for PadAxis below.
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), static_cast<int>(b), down ? 1 : 0);
}

void VirtualPad::SetAxis(PadAxis a, float value) {
  if (!joystick_) return;
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  // SDL's controller layer maps a trigger's full joystick range onto 0..1.
  const float raw = trigger ? value * 65535.0f - 32768.0f : value * 32767.0f;
  // A trigger at 0 gives -32768 and at 1 gives 32767, while a stick at -1 gives -32767.
  SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), static_cast<int>(a),
                             static_cast<Sint16>(std::clamp(raw, -32768.0f, 32767.0f)));
}

int VirtualPad::OnRumble(void* self, unsigned short low, unsigned short high) {
  auto* pad = static_cast<VirtualPad*>(self);
  // A request with both motors at zero is a stop; skipping it keeps the last real rumble readable.
  if (low || high) {
    ++pad->rumble_.count;
    pad->rumble_.low = low / 65535.0f;
    pad->rumble_.high = high / 65535.0f;
  }
  return 0;
}

int VirtualPad::instanceId() const {
  return joystick_ ? SDL_JoystickInstanceID(static_cast<SDL_Joystick*>(joystick_)) : -1;
}

}  // namespace engine
