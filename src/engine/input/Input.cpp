#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/input/Replay.h"
#include "engine/render/Screen.h"
#include "engine/serial/Reader.h"
#include "engine/time/Time.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Files.h"

namespace engine {

namespace {
InputModule* g_current = nullptr;
}

// ---- bindings ----

InputBindings InputBindings::Defaults() {
  InputBindings b;
  auto axis = [](std::string name, std::vector<Key> pos, std::vector<Key> neg, PadAxis pad, bool invert) {
    AxisBinding a;
    a.name = std::move(name);
    a.positive = std::move(pos);
    a.negative = std::move(neg);
    a.gamepadAxis = static_cast<int>(pad);
    a.invert = invert;
    return a;
  };
  b.axes.push_back(axis("Horizontal", {Key::D, Key::RightArrow}, {Key::A, Key::LeftArrow}, PadAxis::LeftX, false));
  // SDL's stick y grows downward; up is positive here. S stays off this axis: the game opens a
  // window on it.
  b.axes.push_back(axis("Vertical", {Key::UpArrow, Key::Keypad8}, {Key::DownArrow, Key::Keypad2}, PadAxis::LeftY, true));
  b.axes.push_back(axis("Yaw", {Key::X}, {Key::Z}, PadAxis::RightX, false));
  // The throttle is a lever: it stays where the keys leave it, between 0 and 1.
  AxisBinding throttle =
      axis("Throttle", {Key::LeftShift, Key::PageUp}, {Key::LeftControl, Key::PageDown}, PadAxis::RightTrigger, false);
  throttle.sensitivity = 1;
  throttle.gravity = 0;
  throttle.snap = false;
  throttle.min = 0;
  throttle.max = 1;
  b.axes.push_back(throttle);
  auto button = [&](std::string name, Key k) { b.buttons.push_back({std::move(name), {k}}); };
  button("Brakes", Key::B);         // brakes on/off
  button("Gear", Key::L);           // landing gear up/down
  button("Guns", Key::G);
  button("Bomb", Key::M);
  button("Boost", Key::F);          // held
  button("RocketEngine", Key::Alpha1);
  button("MissileStrike", Key::Alpha2);
  button("Pause", Key::P);
  b.padKeys.fill(Key::None);
  auto pad = [&](PadButton p, Key k) { b.padKeys[static_cast<size_t>(p)] = k; };
  pad(PadButton::A, Key::G);          // shoot
  pad(PadButton::B, Key::M);          // bomb
  pad(PadButton::X, Key::L);          // landing gear up/down
  pad(PadButton::Y, Key::B);          // brakes on/off
  pad(PadButton::RightShoulder, Key::F);  // boost (held)
  pad(PadButton::LeftShoulder, Key::Alpha1);  // rocket engine booster
  pad(PadButton::RightStick, Key::Alpha2);    // missile strike booster
  pad(PadButton::LeftTrigger, Key::LeftControl);  // throttle down (the right trigger is the lever)
  pad(PadButton::Start, Key::Escape);
  pad(PadButton::Back, Key::Escape);
  pad(PadButton::DPadUp, Key::UpArrow);
  pad(PadButton::DPadDown, Key::DownArrow);
  pad(PadButton::DPadLeft, Key::LeftArrow);
  pad(PadButton::DPadRight, Key::RightArrow);
  return b;
}

const AxisBinding* InputBindings::Find(std::string_view name) const {
  for (const AxisBinding& a : axes)
    if (a.name == name) return &a;
  return nullptr;
}

AxisBinding* InputBindings::Find(std::string_view name) {
  return const_cast<AxisBinding*>(std::as_const(*this).Find(name));
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const {
  for (const ButtonBinding& b : buttons)
    if (b.name == name) return &b;
  return nullptr;
}

ButtonBinding* InputBindings::FindButton(std::string_view name) {
  return const_cast<ButtonBinding*>(std::as_const(*this).FindButton(name));
}

namespace {
Json KeyList(const std::vector<Key>& keys) {
  Json list = Json::array();
  for (Key k : keys) list.push_back(std::string(KeyName(k)));
  return list;
}
// Floats as people write them (0.19, not 0.1899999976158142).
double Tidy(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }
}  // namespace

std::string InputBindings::ToJson() const {
  Json doc = Json::object();
  Json& ax = doc["axes"] = Json::object();
  for (const AxisBinding& a : axes) {
    Json& o = ax[a.name] = Json::object();
    o["positive"] = KeyList(a.positive);
    o["negative"] = KeyList(a.negative);
    o["gamepadAxis"] = a.gamepadAxis >= 0 && a.gamepadAxis < kPadAxisCount
                           ? Json(std::string(PadAxisName(static_cast<PadAxis>(a.gamepadAxis))))
                           : Json(nullptr);
    o["invert"] = a.invert;
    o["sensitivity"] = Tidy(a.sensitivity);
    o["gravity"] = Tidy(a.gravity);
    o["dead"] = Tidy(a.dead);
    o["snap"] = a.snap;
    o["min"] = Tidy(a.min);
    o["max"] = Tidy(a.max);
  }
  Json& bt = doc["buttons"] = Json::object();
  for (const ButtonBinding& b : buttons) bt[b.name] = KeyList(b.keys);
  Json& pads = doc["gamepadButtons"] = Json::object();
  for (int i = 0; i < kPadButtonCount; ++i) {
    Key k = padKeys[static_cast<size_t>(i)];
    pads[std::string(PadButtonName(static_cast<PadButton>(i)))] = k == Key::None ? Json(nullptr) : Json(std::string(KeyName(k)));
  }
  return doc.dump(2) + "\n";
}

bool InputBindings::SaveFile(const std::string& path, std::string& error) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToJson();
    out.flush();
    if (!out) {
      error = path + ": cannot be written";
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    error = path + ": cannot be written (" + ec.message() + ")";
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool InputBindings::Parse(const std::string& text, const std::string& file, std::string& error, bool newAxes) {
  Json doc;
  if (!ParseJson(text, file, doc, error)) return false;
  auto fail = [&](const std::string& where, const std::string& what) {
    error = file + ": " + where + ": " + what;
    return false;
  };
  if (!doc.is_object()) return fail("<document>", "expected an object");
  InputBindings next = *this;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "axes") {
      if (!it->is_object()) return fail("axes", "expected an object of named axes");
      for (auto ax = it->begin(); ax != it->end(); ++ax) {
        std::string where = "axes." + ax.key();
        if (!ax->is_object()) return fail(where, "expected an object");
        AxisBinding* a = nullptr;
        for (auto& e : next.axes)
          if (e.name == ax.key()) a = &e;
        if (!a && !newAxes) {
          std::string known;
          for (const auto& e : next.axes) known += (known.empty() ? "" : ", ") + e.name;
          return fail(where, "unknown axis (the axes are " + known + ")");
        }
        if (!a) {
          next.axes.push_back(AxisBinding{});
          a = &next.axes.back();
          a->name = ax.key();
        }
        for (auto f = ax->begin(); f != ax->end(); ++f) {
          std::string at = where + "." + f.key();
          const Json& v = f.value();
          if (f.key() == "positive" || f.key() == "negative") {
            if (!v.is_array()) return fail(at, "expected a list of key names");
            std::vector<Key> keys;
            for (size_t i = 0; i < v.size(); ++i) {
              std::string ai = at + "[" + std::to_string(i) + "]";
              if (!v[i].is_string()) return fail(ai, "expected a key name");
              Key k = KeyFromName(v[i].get<std::string>());
              if (k == Key::None) return fail(ai, "unknown key '" + v[i].get<std::string>() + "'");
              keys.push_back(k);
            }
            (f.key() == "positive" ? a->positive : a->negative) = std::move(keys);
          } else if (f.key() == "gamepadAxis") {
            if (v.is_null()) {
              a->gamepadAxis = -1;
              continue;
            }
            PadAxis pa;
            if (!v.is_string() || !PadAxisFromName(v.get<std::string>(), pa))
              return fail(at, "expected a gamepad axis name (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)");
            a->gamepadAxis = static_cast<int>(pa);
          } else if (f.key() == "invert" || f.key() == "snap") {
            if (!v.is_boolean()) return fail(at, "expected true or false");
            (f.key() == "invert" ? a->invert : a->snap) = v.get<bool>();
          } else if (f.key() == "sensitivity" || f.key() == "gravity" || f.key() == "dead" || f.key() == "min" ||
                     f.key() == "max") {
            if (!v.is_number()) return fail(at, "expected a number");
            float x = v.get<float>();
            if (f.key() == "sensitivity") a->sensitivity = x;
            else if (f.key() == "gravity") a->gravity = x;
            else if (f.key() == "dead") a->dead = x;
            else if (f.key() == "min") a->min = x;
            else a->max = x;
          } else {
            return fail(at, "unknown setting");
          }
        }
        if (a->min > a->max) return fail(where, "'min' is above 'max'");
        if (a->dead < 0 || a->dead >= 1) return fail(where + ".dead", "must be from 0 to below 1");
      }
    } else if (it.key() == "buttons") {
      if (!it->is_object()) return fail("buttons", "expected an object of button: [key names]");
      for (auto bt = it->begin(); bt != it->end(); ++bt) {
        std::string at = "buttons." + bt.key();
        if (!bt->is_array()) return fail(at, "expected a list of key names");
        std::vector<Key> keys;
        for (size_t i = 0; i < bt->size(); ++i) {
          std::string ai = at + "[" + std::to_string(i) + "]";
          const Json& v = (*bt)[i];
          if (!v.is_string()) return fail(ai, "expected a key name");
          Key k = KeyFromName(v.get<std::string>());
          if (k == Key::None) return fail(ai, "unknown key '" + v.get<std::string>() + "'");
          keys.push_back(k);
        }
        if (ButtonBinding* b = next.FindButton(bt.key())) b->keys = std::move(keys);
        else next.buttons.push_back({bt.key(), std::move(keys)});
      }
    } else if (it.key() == "gamepadButtons") {
      if (!it->is_object()) return fail("gamepadButtons", "expected an object of button: key");
      for (auto bt = it->begin(); bt != it->end(); ++bt) {
        std::string at = "gamepadButtons." + bt.key();
        PadButton pb;
        if (!PadButtonFromName(bt.key(), pb)) return fail(at, "unknown gamepad button");
        Key k = Key::None;
        if (!bt->is_null()) {
          if (!bt->is_string()) return fail(at, "expected a key name or null");
          k = KeyFromName(bt->get<std::string>());
          if (k == Key::None) return fail(at, "unknown key '" + bt->get<std::string>() + "'");
        }
        next.padKeys[static_cast<size_t>(pb)] = k;
      }
    } else {
      return fail(it.key(), "unknown section");
    }
  }
  *this = std::move(next);
  return true;
}

bool InputBindings::LoadFile(const std::string& path, std::string& error) {
  if (!std::filesystem::exists(path)) return true;
  std::string text;
  return ReadWholeFile(path, text, error) && Parse(text, path, error, false);
}

// ---- module ----

InputModule::InputModule(bool pollSdl) : pollSdl_(pollSdl), bindings_(InputBindings::Defaults()) {
  axes_.resize(bindings_.axes.size());
  g_current = this;
}

InputModule::~InputModule() {
  for (void* p : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(p));
  if (g_current == this) g_current = nullptr;
}

InputModule* InputModule::Current() { return g_current; }

void InputModule::SetBindings(InputBindings b) {
  bindings_ = std::move(b);
  ++bindingsVersion_;
  axes_.assign(bindings_.axes.size(), AxisState{});
  for (int k = 0; k < kKeyCount; ++k) Recompute(static_cast<Key>(k));
}

void InputModule::QueuePointer(InputEvent::Type t, Vec2 position, int id) {
  InputEvent e;
  e.type = t;
  e.code = id;
  e.position = position;
  e.screen = Screen::ReferenceToScreen(position);
  pending_.push_back(e);
}

int InputModule::pointerCount() const {
  int n = 0;
  for (const Pointer& p : pointers_) n += p.down;
  return n;
}

InputModule::Pointer& InputModule::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({id, false, {}, {}});
  return pointers_.back();
}

void InputModule::PollLive() {
  live_.clear();
  if (!pollSdl_) return;
  // Keeps the window alive; of the game's own input only a request to close counts.
  PollSdl(live_);
  for (const InputEvent& e : live_)
    if (e.type == InputEvent::Type::Quit) quit_ = true;
}

void InputModule::BeginFrame() {
  g_current = this;
  down_.reset();
  up_.reset();
  padDown_.reset();
  padUp_.reset();
  for (PadState& p : padStates_) p.down.reset();
  padPressed_ = -1;
  pointerEvents_.clear();
  // Pointers lifted last frame are forgotten now.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down && p.id != 0; });

  textEdits_.clear();
  textEdits_.swap(pendingEdits_);
  frame_.dt = Time::unscaledDeltaTime();
  frame_.events.clear();
  frame_.events.swap(pending_);
  if (replay_) {
    InputFrame recorded;
    if (replay_->Take(recorded)) frame_.events.insert(frame_.events.end(), recorded.events.begin(), recorded.events.end());
    PollLive();
  } else if (pollSdl_) {
    PollSdl(frame_.events);
  }
  if (recorder_) recorder_->Write(frame_);
  for (const InputEvent& e : frame_.events) {
    Apply(e);
    ApplyToPad(e);
  }
  capturedKey_ = Key::None;
  capturedPad_ = -1;
  if (capturing_) {
    for (size_t b = 0; b < padDown_.size(); ++b)
      if (padDown_[b]) {
        capturedPad_ = static_cast<int>(b);
        break;
      }
    padDown_.reset();
    for (PadState& p : padStates_) p.down.reset();
    padPressed_ = -1;
    // The keys go to the capturer alone: the first press of the frame, and no key down for anyone.
    auto mouse = [](int code) { return code == static_cast<int>(Key::Mouse0) || code == static_cast<int>(Key::Mouse1) ||
                                       code == static_cast<int>(Key::Mouse2); };
    for (const InputEvent& e : frame_.events)
      if (e.type == InputEvent::Type::KeyDown && e.code > 0 && e.code < kKeyCount && !mouse(e.code)) {
        capturedKey_ = static_cast<Key>(e.code);
        break;
      }
    for (int k = 1; k < kKeyCount; ++k)
      if (!mouse(k)) down_[static_cast<size_t>(k)] = false;
  }
  UpdateAxes(frame_.dt);
  // The window's focus changes are the application's (they are not input, so not recorded).
  std::vector<bool> focus;
  focus.swap(focusReports_);
  for (bool hasFocus : focus) ReportApplicationFocus(hasFocus);
}

void InputModule::Recompute(Key k) {
  size_t i = Idx(k);
  bool eff = keyboard_[i];
  if (!eff && k != Key::None)
    for (int b = 0; b < kPadButtonCount; ++b)
      if (padHeld_[static_cast<size_t>(b)] && bindings_.padKeys[static_cast<size_t>(b)] == k) eff = true;
  if (eff && !held_[i]) down_[i] = true;
  if (!eff && held_[i]) up_[i] = true;
  held_[i] = eff;
}

void InputModule::SetPadButton(size_t b, bool now) {
  if (now && !padHeld_[b]) padDown_[b] = true;
  if (!now && padHeld_[b]) padUp_[b] = true;
  padHeld_[b] = now;
  Key k = bindings_.padKeys[b];
  if (k != Key::None) Recompute(k);
}

const InputModule::PadState* InputModule::FindPad(int id) const {
  for (const PadState& p : padStates_)
    if (p.id == id) return &p;
  return nullptr;
}

bool InputModule::GetPadButton(int pad, PadButton b) const {
  const PadState* p = FindPad(pad);
  return p && (p->held[static_cast<size_t>(b)] || p->down[static_cast<size_t>(b)]);
}

bool InputModule::GetPadButtonDown(int pad, PadButton b) const {
  const PadState* p = FindPad(pad);
  return p && p->down[static_cast<size_t>(b)];
}

float InputModule::GetPadAxis(int pad, PadAxis a) const {
  const PadState* p = FindPad(pad);
  return p ? p->axes[static_cast<size_t>(a)] : 0.0f;
}

std::vector<int> InputModule::openPadIds() const {
  std::vector<int> ids;
  for (const PadState& p : padStates_) ids.push_back(p.id);
  return ids;
}

void InputModule::ApplyToPad(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.pad < 0 || (e.type != T::PadDown && e.type != T::PadUp && e.type != T::PadAxis)) return;
  auto it = std::find_if(padStates_.begin(), padStates_.end(), [&](const PadState& p) { return p.id == e.pad; });
  if (it == padStates_.end()) return;  // a pad that is no longer open
  auto set = [&](size_t b, bool now) {
    if (now && !it->held[b]) {
      it->down[b] = true;
      if (padPressed_ < 0) padPressed_ = e.pad;
    }
    it->held[b] = now;
  };
  if (e.type == T::PadAxis) {
    if (e.code < 0 || e.code >= kPadAxisCount) return;
    it->axes[static_cast<size_t>(e.code)] = e.value;
    const auto axis = static_cast<PadAxis>(e.code);
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) {  // as the merged view does
      const size_t b = static_cast<size_t>(axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger);
      if (e.value > 0.5f) set(b, true);
      else if (e.value < 0.4f) set(b, false);
    }
    return;
  }
  if (e.code < 0 || e.code >= kPadSdlButtonCount) return;
  set(static_cast<size_t>(e.code), e.type == T::PadDown);
}

void InputModule::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  if (e.type == T::PadDown || (e.type == T::PadAxis && std::fabs(e.value) > 0.5f)) padLast_ = true;
  else if (e.type == T::KeyDown || e.type == T::PointerDown) padLast_ = false;
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
      if (e.code <= 0 || e.code >= kKeyCount) return;
      keyboard_[static_cast<size_t>(e.code)] = e.type == T::KeyDown;
      Recompute(static_cast<Key>(e.code));
      return;
    }
    case T::PadDown:
    case T::PadUp: {
      if (e.code < 0 || e.code >= kPadSdlButtonCount) return;
      SetPadButton(static_cast<size_t>(e.code), e.type == T::PadDown);
      return;
    }
    case T::PadAxis: {
      if (e.code < 0 || e.code >= kPadAxisCount) return;
      padAxes_[static_cast<size_t>(e.code)] = e.value;
      // A trigger is a button past half way, and lets go below 0.4 so that a trembling finger
      // does not press it twice.
      const auto axis = static_cast<PadAxis>(e.code);
      if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) {
        const size_t b = static_cast<size_t>(axis == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger);
        if (e.value > 0.5f) SetPadButton(b, true);
        else if (e.value < 0.4f) SetPadButton(b, false);
      }
      return;
    }
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp: {
      Pointer& p = PointerFor(e.code);
      Vec2 delta = e.position - p.position;
      PointerEvent pe{PointerEvent::Phase::Down, e.code, e.position, e.screen, delta};
      if (e.code == 0) {
        mouse_ = e.position;
        mouseScreen_ = e.screen;
      }
      if (e.type == T::PointerDown) {
        p.down = true;
        pe.delta = {};
        pointerEvents_.push_back(pe);
        if (e.code == 0) {
          keyboard_[Idx(Key::Mouse0)] = true;
          Recompute(Key::Mouse0);
        }
      } else if (e.type == T::PointerUp) {
        if (p.down) {
          pe.phase = PointerEvent::Phase::Up;
          pointerEvents_.push_back(pe);
        }
        p.down = false;
        if (e.code == 0) {
          keyboard_[Idx(Key::Mouse0)] = false;
          Recompute(Key::Mouse0);
        }
      } else if (p.down) {
        pe.phase = PointerEvent::Phase::Drag;
        // One drag per pointer and frame: a later move in the same frame extends it.
        auto last = std::find_if(pointerEvents_.rbegin(), pointerEvents_.rend(),
                                 [&](const PointerEvent& x) { return x.id == e.code; });
        if (last != pointerEvents_.rend() && last->phase == PointerEvent::Phase::Drag) {
          last->delta += delta;
          last->position = e.position;
          last->screenPosition = e.screen;
        } else {
          pointerEvents_.push_back(pe);
        }
      }
      p.position = e.position;
      p.screen = e.screen;
      return;
    }
    case T::Quit:
      quit_ = true;
      return;
  }
}

void InputModule::UpdateAxes(float dt) {
  if (axes_.size() != bindings_.axes.size()) axes_.resize(bindings_.axes.size());
  for (size_t i = 0; i < bindings_.axes.size(); ++i) {
    const AxisBinding& b = bindings_.axes[i];
    AxisState& s = axes_[i];
    float target = 0;
    for (Key k : b.positive) target += held_[Idx(k)] || down_[Idx(k)] ? 1.0f : 0.0f;
    for (Key k : b.negative) target -= held_[Idx(k)] || down_[Idx(k)] ? 1.0f : 0.0f;
    target = Mathf::Clamp(target, -1.0f, 1.0f);
    if (target != 0) {
      if (b.snap && s.value != 0 && Mathf::Sign(s.value) != Mathf::Sign(target)) s.value = 0;
      s.value = b.sensitivity > 0 ? Mathf::MoveTowards(s.value, target, b.sensitivity * dt) : target;
    } else if (b.gravity > 0) {
      s.value = Mathf::MoveTowards(s.value, 0, b.gravity * dt);
    }
    s.value = Mathf::Clamp(s.value, b.min, b.max);
    s.out = s.value;
    s.raw = target;
    if (b.gamepadAxis >= 0 && b.gamepadAxis < kPadAxisCount) {
      float v = padAxes_[static_cast<size_t>(b.gamepadAxis)];
      if (b.invert) v = -v;
      float mag = std::fabs(v);
      // Rescaled so that the dead zone's edge is 0 and full deflection 1.
      float pad = mag <= b.dead ? 0.0f : Mathf::Sign(v) * (mag - b.dead) / (1 - b.dead);
      if (std::fabs(pad) > std::fabs(s.value)) {  // a stick is absolute; the keys' value waits under it
        s.raw = pad;
        s.out = Mathf::Clamp(pad, b.min, b.max);
      }
    }
  }
}

float InputModule::GetAxis(std::string_view name) const {
  for (size_t i = 0; i < bindings_.axes.size() && i < axes_.size(); ++i)
    if (bindings_.axes[i].name == name) return axes_[i].out;
  return 0;
}

void InputModule::BeginKeyCapture() { capturing_ = true; }

void InputModule::EndKeyCapture() {
  capturing_ = false;
  capturedKey_ = Key::None;
  capturedPad_ = -1;
}

bool InputModule::GetButton(std::string_view name) const {
  if (const ButtonBinding* b = bindings_.FindButton(name))
    for (Key k : b->keys)
      if (GetKey(k)) return true;
  return false;
}

bool InputModule::GetButtonDown(std::string_view name) const {
  if (const ButtonBinding* b = bindings_.FindButton(name))
    for (Key k : b->keys)
      if (GetKeyDown(k)) return true;
  return false;
}

bool InputModule::GetAxisKey(std::string_view name, int sign) const {
  if (const AxisBinding* a = bindings_.Find(name))
    for (Key k : sign > 0 ? a->positive : a->negative)
      if (GetKey(k)) return true;
  return false;
}

float InputModule::GetAxisRaw(std::string_view name) const {
  for (size_t i = 0; i < bindings_.axes.size() && i < axes_.size(); ++i)
    if (bindings_.axes[i].name == name) return axes_[i].raw;
  return 0;
}

namespace {
bool IsEditingKey(Key k) {
  switch (k) {
    case Key::Backspace: case Key::Delete: case Key::LeftArrow: case Key::RightArrow: case Key::Home:
    case Key::End: case Key::Return: case Key::KeypadEnter: case Key::Escape: case Key::V:
      return true;
    default:
      return false;
  }
}
}  // namespace

void InputModule::PollSdl(std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  auto pointer = [&](T type, int id, Vec2 screen) {
    InputEvent e;
    e.type = type;
    e.code = id;
    e.screen = screen;
    e.position = Screen::ScreenToReference(screen);
    // Moves of one pointer within a frame collapse into the last one.
    if (type == T::PointerMove && !out.empty() && out.back().type == T::PointerMove && out.back().code == id) {
      out.back() = e;
      return;
    }
    out.push_back(e);
  };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: out.push_back({T::Quit}); break;
      case SDL_DROPFILE:
        // A file dropped on the window is the application's (not input, so not recorded).
        if (ev.drop.file) {
          dropped_.emplace_back(ev.drop.file);
          SDL_free(ev.drop.file);
        }
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusReports_.push_back(true);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusReports_.push_back(false);
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
            ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Screen::MarkPictureLost();
        break;
      case SDL_TEXTINPUT:
        textEdits_.push_back({Key::None, ev.text.text, false});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key k = KeyFromScancode(ev.key.keysym.scancode);
        if (ev.type == SDL_KEYDOWN && IsEditingKey(k))
          textEdits_.push_back({k, {}, (ev.key.keysym.mod & KMOD_CTRL) != 0});
        if (ev.key.repeat) break;
        if (k != Key::None) out.push_back({ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, static_cast<int>(k)});
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        Vec2 s{static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
        if (ev.button.button == SDL_BUTTON_LEFT) pointer(down ? T::PointerDown : T::PointerUp, 0, s);
        else if (ev.button.button == SDL_BUTTON_RIGHT)
          out.push_back({down ? T::KeyDown : T::KeyUp, static_cast<int>(Key::Mouse1)});
        else if (ev.button.button == SDL_BUTTON_MIDDLE)
          out.push_back({down ? T::KeyDown : T::KeyUp, static_cast<int>(Key::Mouse2)});
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer(T::PointerMove, 0, {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        long long fid = static_cast<long long>(ev.tfinger.fingerId);
        int id = 0;
        for (auto& [f, i] : fingers_)
          if (f == fid) id = i;
        if (id == 0) {
          if (ev.type != SDL_FINGERDOWN) break;
          id = 1;
          while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& p) { return p.second == id; })) ++id;
          fingers_.push_back({fid, id});
        }
        Vec2 s{ev.tfinger.x * Screen::width(), ev.tfinger.y * Screen::height()};
        pointer(ev.type == SDL_FINGERDOWN ? T::PointerDown : ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove, id, s);
        if (ev.type == SDL_FINGERUP) std::erase_if(fingers_, [&](auto& p) { return p.first == fid; });
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
          pads_.push_back(c);
          const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
          if (!FindPad(id)) padStates_.push_back({id});
          NotePadFamily(id);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        std::erase_if(padStates_, [&](const PadState& p) { return p.id == ev.cdevice.which; });
        SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which);
        if (c) {
          std::erase(pads_, static_cast<void*>(c));
          SDL_GameControllerClose(c);
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (ev.cbutton.button < kPadSdlButtonCount) {
          if (ev.type == SDL_CONTROLLERBUTTONDOWN) NotePadFamily(ev.cbutton.which);
          InputEvent e{ev.type == SDL_CONTROLLERBUTTONDOWN ? T::PadDown : T::PadUp, ev.cbutton.button};
          e.pad = ev.cbutton.which;
          out.push_back(e);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (ev.caxis.axis < kPadAxisCount) {
          if (std::abs(ev.caxis.value) > 16384) NotePadFamily(ev.caxis.which);
          float v = std::max(-1.0f, ev.caxis.value / 32767.0f);
          // The latest value of an axis in a frame is all that matters.
          if (!out.empty() && out.back().type == T::PadAxis && out.back().code == ev.caxis.axis && out.back().pad == ev.caxis.which)
            out.back().value = v;
          else {
            InputEvent e{T::PadAxis, ev.caxis.axis, v};
            e.pad = ev.caxis.which;
            out.push_back(e);
          }
        }
        break;
      default: break;
    }
  }
}

void InputModule::NotePadFamily(int instanceId) {
  SDL_GameController* c = SDL_GameControllerFromInstanceID(instanceId);
  if (!c) return;
  switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: padFamily_ = PadFamily::Shapes; break;
    default: padFamily_ = PadFamily::Letters; break;
  }
}

void InputModule::Rumble(float low, float high, float seconds) {
  auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  const Uint32 ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
  for (void* p : pads_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(p), strength(low), strength(high), ms);
}

// ---- facade ----

namespace Input {
namespace {
const std::vector<PointerEvent> kNoPointerEvents;
}
bool GetKey(Key k) { return g_current && g_current->GetKey(k); }
bool GetKeyDown(Key k) { return g_current && g_current->GetKeyDown(k); }
bool GetKeyUp(Key k) { return g_current && g_current->GetKeyUp(k); }
bool anyKeyDown() { return g_current && g_current->anyKeyDown(); }
float GetAxis(std::string_view name) { return g_current ? g_current->GetAxis(name) : 0.0f; }
float GetAxisRaw(std::string_view name) { return g_current ? g_current->GetAxisRaw(name) : 0.0f; }
bool GetButton(std::string_view name) { return g_current && g_current->GetButton(name); }
bool GetButtonDown(std::string_view name) { return g_current && g_current->GetButtonDown(name); }
bool GetAxisKey(std::string_view name, int sign) { return g_current && g_current->GetAxisKey(name, sign); }
int bindingsVersion() { return g_current ? g_current->bindingsVersion() : 0; }
bool GetPadButton(PadButton b) { return g_current && g_current->GetPadButton(b); }
bool GetPadButtonDown(PadButton b) { return g_current && g_current->GetPadButtonDown(b); }
bool padIsLastDevice() { return g_current && g_current->padIsLastDevice(); }
PadFamily padFamily() { return g_current ? g_current->padFamily() : PadFamily::Letters; }
Vec2 mousePosition() { return g_current ? g_current->mousePosition() : Vec2{}; }
Vec2 mouseScreenPosition() { return g_current ? g_current->mouseScreenPosition() : Vec2{}; }
static Key MouseKey(int button) { return button == 1 ? Key::Mouse1 : button == 2 ? Key::Mouse2 : Key::Mouse0; }
bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
const std::vector<PointerEvent>& pointerEvents() { return g_current ? g_current->pointerEvents() : kNoPointerEvents; }
int pointerCount() { return g_current ? g_current->pointerCount() : 0; }
}  // namespace Input

}  // namespace engine
