/*
 * Looks up and changes the keys and pad inputs of the actions, working on the bindings of the
 * current InputModule. A pad button is not tied to an action directly: padKeys lets it stand for a
 * key, and it works the action that holds that key; only sticks and triggers act on an axis
 * themselves. Rebinding edits a copy and hands it over with SetBindings at the end, so a refused
 * change leaves the live bindings as they were. SetUp supplies the defaults and the player's file;
 * before it, resets use the engine's defaults and Save writes nothing.
 */
#include "foundation/KeyBindings.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace Quorvel::KeyBindings {

namespace {

// The first player's actions, then the second player's (the same axes and buttons with "P2"; the
// pause is both players').
constexpr size_t kFirstSeatActions = 12;
// Each row gives the id, the caption, the axis and the side of that axis. An empty axis marks a
// button, whose binding is found by the id itself. The order matters: Actions and
// SecondSeatActions split the table after the first kFirstSeatActions rows, so a row added for the
// first player must raise that number too.
constexpr std::array<Action, 23> kActions = {{
    {"ThrottleUp", "THROTTLE UP", "Throttle", 1},
    {"ThrottleDown", "THROTTLE DOWN", "Throttle", -1},
    {"PitchUp", "NOSE UP", "Vertical", 1},
    {"PitchDown", "NOSE DOWN", "Vertical", -1},
    {"Brakes", "BRAKES ON/OFF", {}, 0},
    {"Gear", "LANDING GEAR", {}, 0},
    {"Guns", "GUNS", {}, 0},
    {"Bomb", "BOMB", {}, 0},
    {"Boost", "BOOST (HOLD)", {}, 0},
    {"RocketEngine", "ROCKET ENGINE", {}, 0},
    {"MissileStrike", "MISSILE STRIKE", {}, 0},
    {"Pause", "PAUSE", {}, 0},
    {"ThrottleUpP2", "PLAYER 2 THROTTLE UP", "ThrottleP2", 1},
    {"ThrottleDownP2", "PLAYER 2 THROTTLE DOWN", "ThrottleP2", -1},
    {"PitchUpP2", "PLAYER 2 NOSE UP", "VerticalP2", 1},
    {"PitchDownP2", "PLAYER 2 NOSE DOWN", "VerticalP2", -1},
    {"BrakesP2", "PLAYER 2 BRAKES ON/OFF", {}, 0},
    {"GearP2", "PLAYER 2 LANDING GEAR", {}, 0},
    {"GunsP2", "PLAYER 2 GUNS", {}, 0},
    {"BombP2", "PLAYER 2 BOMB", {}, 0},
    {"BoostP2", "PLAYER 2 BOOST (HOLD)", {}, 0},
    {"RocketEngineP2", "PLAYER 2 ROCKET ENGINE", {}, 0},
    {"MissileStrikeP2", "PLAYER 2 MISSILE STRIKE", {}, 0},
}};

// Keys the game reads for itself; none of them can be given to an action.
constexpr std::pair<engine::Key, std::string_view> kFixedKeys[] = {
    {engine::Key::Escape, "BACK AND PAUSE"}, {engine::Key::Return, "THE MENUS"},
    {engine::Key::KeypadEnter, "THE MENUS"},  {engine::Key::F11, "FULLSCREEN"},
    {engine::Key::S, "THE DEALS"},            {engine::Key::E, "THE PROPELLER TEST"},
};

// Pad buttons the game reads for itself.
constexpr std::pair<engine::PadButton, std::string_view> kFixedPads[] = {
    {engine::PadButton::Start, "BACK AND PAUSE"}, {engine::PadButton::Back, "BACK AND PAUSE"},
    {engine::PadButton::Guide, "THE SYSTEM"},
};

bool IsTrigger(engine::PadButton b) {
  return b == engine::PadButton::LeftTrigger || b == engine::PadButton::RightTrigger;
}
bool IsTriggerAxis(int axis) {
  return axis == static_cast<int>(engine::PadAxis::LeftTrigger) || axis == static_cast<int>(engine::PadAxis::RightTrigger);
}
// Expects a trigger: every button other than the left one comes back as the right trigger, so
// callers ask IsTrigger first.
engine::PadAxis TriggerAxis(engine::PadButton b) {
  return b == engine::PadButton::LeftTrigger ? engine::PadAxis::LeftTrigger : engine::PadAxis::RightTrigger;
}

// The axis input the action has on the pad, or -1: a stick works both sides, a trigger only the
// positive one (it rests at 0).
int PadAxisOf(const engine::InputBindings& b, const Action& a) {
  if (a.axis.empty()) return -1;
  const engine::AxisBinding* axis = b.Find(a.axis);
  // An axis number outside the pad's range counts as no pad axis, like the -1 that RebindPad
  // writes to release a trigger.
  if (!axis || axis->gamepadAxis < 0 || axis->gamepadAxis >= engine::kPadAxisCount) return -1;
  if (IsTriggerAxis(axis->gamepadAxis) && a.sign < 0) return -1;
  return axis->gamepadAxis;
}

// What SetUp was given. The defaults stay empty until then, which is how the reset and
// DefaultKeysOf know to fall back on the engine's own; unreadable makes the first Save move the
// player's file aside.
struct State {
  std::optional<engine::InputBindings> defaults;
  std::string file;
  bool unreadable = false;
};
State& state() {
  static State s;
  return s;
}

// Points into the given bindings, so the caller can edit the keys in place; the pointer dies with
// those bindings or when their lists grow. The two actions of an axis share one binding:
// ThrottleUp gets the positive keys of "Throttle", ThrottleDown the negative ones. The result is
// null when the bindings lack the axis or button.
std::vector<engine::Key>* KeysIn(engine::InputBindings& b, const Action& a) {
  if (a.axis.empty()) {
    engine::ButtonBinding* button = b.FindButton(a.id);
    return button ? &button->keys : nullptr;
  }
  engine::AxisBinding* axis = b.Find(a.axis);
  if (!axis) return nullptr;
  return a.sign > 0 ? &axis->positive : &axis->negative;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

std::span<const Action> Actions() { return std::span<const Action>(kActions).first(kFirstSeatActions); }
std::span<const Action> SecondSeatActions() { return std::span<const Action>(kActions).subspan(kFirstSeatActions); }

const Action* FindAction(std::string_view id) {
  for (const Action& a : kActions)
    if (a.id == id) return &a;
  return nullptr;
}

std::vector<engine::Key> KeysOf(std::string_view id) {
  const Action* a = FindAction(id);
  engine::InputModule* input = engine::InputModule::Current();
  if (!a || !input) return {};
  std::vector<engine::Key>* keys = KeysIn(input->bindings(), *a);
  return keys ? *keys : std::vector<engine::Key>{};
}

// An unknown id gives an empty text, while a known action without a key gives "-", so the two
// cases can be told apart.
std::string KeyLabel(std::string_view id) {
  if (!FindAction(id)) return {};
  std::vector<engine::Key> keys = KeysOf(id);
  return keys.empty() ? "-" : engine::KeyDisplayName(keys.front());
}

std::string KeysLabel(std::string_view id) {
  if (!FindAction(id)) return {};
  std::string out;
  for (engine::Key k : KeysOf(id)) out += (out.empty() ? "" : " / ") + engine::KeyDisplayName(k);
  return out.empty() ? "-" : out;
}

std::vector<engine::Key> DefaultKeysOf(std::string_view id) {
  const Action* a = FindAction(id);
  if (!a) return {};
  // A local copy, since KeysIn needs bindings it may change; the keys are copied out before it
  // goes away.
  engine::InputBindings defaults = state().defaults ? *state().defaults : engine::InputBindings::Defaults();
  std::vector<engine::Key>* keys = KeysIn(defaults, *a);
  return keys ? *keys : std::vector<engine::Key>{};
}

int Version() { return engine::Input::bindingsVersion(); }

// Fixed keys are checked first, so they are refused even to an action that already holds them. The
// excepted action is skipped, which lets Rebind accept a key that the action already has.
std::string UseOf(engine::Key key, std::string_view exceptAction) {
  for (auto [k, use] : kFixedKeys)
    if (k == key) return std::string(use);
  for (const Action& a : kActions) {
    if (a.id == exceptAction) continue;
    std::vector<engine::Key> keys = KeysOf(a.id);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return Upper(a.caption);
  }
  return {};
}

bool Rebind(std::string_view id, engine::Key key, std::string& message) {
  message.clear();
  const Action* a = FindAction(id);
  engine::InputModule* input = engine::InputModule::Current();
  if (!a || !input || key == engine::Key::None) return false;
  if (std::string use = UseOf(key, id); !use.empty()) {
    message = engine::KeyDisplayName(key) + " IS ALREADY USED FOR " + use;
    return false;
  }
  // Nothing live changes until SetBindings below. The push_back calls come before the address of
  // the new entry is taken, because growing the list would leave an earlier pointer dangling.
  engine::InputBindings next = input->bindings();
  std::vector<engine::Key>* keys = KeysIn(next, *a);
  if (!keys) {
    // A settings file may drop an axis; the action then gets it back with this one key.
    if (a->axis.empty()) {
      next.buttons.push_back({std::string(a->id), {}});
      keys = &next.buttons.back().keys;
    } else {
      engine::AxisBinding axis;
      axis.name = std::string(a->axis);
      next.axes.push_back(axis);
      keys = a->sign > 0 ? &next.axes.back().positive : &next.axes.back().negative;
    }
  }
  // Pad buttons that stood for one of the old keys now stand for the new one, or they would stop
  // working the action. If GUNS had F and pad button A stood for F, then after a rebind to G, A
  // stands for G. This has to run before the old keys are overwritten.
  for (engine::Key& pad : next.padKeys)
    if (pad != engine::Key::None && std::find(keys->begin(), keys->end(), pad) != keys->end()) pad = key;
  *keys = {key};
  input->SetBindings(std::move(next));
  return true;
}

// The axis comes first, so PadLabel shows a stick or trigger ahead of any button. Buttons follow
// in pad order, each found by comparing the key it stands for with the action's keys; an action
// without keys can therefore only list an axis.
std::vector<PadInput> PadInputsOf(std::string_view id) {
  const Action* a = FindAction(id);
  engine::InputModule* input = engine::InputModule::Current();
  if (!a || !input) return {};
  const engine::InputBindings& b = input->bindings();
  std::vector<PadInput> out;
  if (int axis = PadAxisOf(b, *a); axis >= 0) out.push_back({true, axis});
  const std::vector<engine::Key> keys = KeysOf(id);
  for (int p = 0; p < engine::kPadButtonCount; ++p) {
    const engine::Key k = b.padKeys[static_cast<size_t>(p)];
    if (k != engine::Key::None && std::find(keys.begin(), keys.end(), k) != keys.end()) out.push_back({false, p});
  }
  return out;
}

std::string PadInputName(PadInput in) {
  const engine::PadFamily family = engine::Input::padFamily();
  return in.axis ? engine::PadAxisDisplayName(static_cast<engine::PadAxis>(in.code), family)
                 : engine::PadButtonDisplayName(static_cast<engine::PadButton>(in.code), family);
}

std::string PadLabel(std::string_view id) {
  if (!FindAction(id)) return {};
  const std::vector<PadInput> inputs = PadInputsOf(id);
  return inputs.empty() ? "-" : PadInputName(inputs.front());
}

std::string PadsLabel(std::string_view id) {
  if (!FindAction(id)) return {};
  std::string out;
  for (const PadInput& in : PadInputsOf(id)) out += (out.empty() ? "" : " / ") + PadInputName(in);
  return out.empty() ? "-" : out;
}

std::string PromptLabel(std::string_view id) {
  return engine::Input::padIsLastDevice() ? PadLabel(id) : KeyLabel(id);
}

std::string PadUseOf(engine::PadButton button, std::string_view exceptAction) {
  for (auto [p, use] : kFixedPads)
    if (p == button) return std::string(use);
  for (const Action& a : kActions) {
    if (a.id == exceptAction) continue;
    const std::vector<PadInput> inputs = PadInputsOf(a.id);
    // Axis and button codes are numbered separately, so an axis input is never compared with the
    // button's code. It matches only when the button is a trigger and the input is that trigger's
    // axis.
    const bool uses = std::any_of(inputs.begin(), inputs.end(), [&](const PadInput& in) {
      if (!in.axis) return in.code == static_cast<int>(button);
      return IsTrigger(button) && in.code == static_cast<int>(TriggerAxis(button));
    });
    if (uses) return Upper(a.caption);
  }
  return {};
}

bool RebindPad(std::string_view id, engine::PadButton button, std::string& message) {
  message.clear();
  const Action* a = FindAction(id);
  engine::InputModule* input = engine::InputModule::Current();
  if (!a || !input) return false;
  const std::string name = engine::PadButtonDisplayName(button, engine::Input::padFamily());
  if (std::string use = PadUseOf(button, id); !use.empty()) {
    message = name + " IS ALREADY USED FOR " + use;
    return false;
  }
  // A pad button reaches the action through a key, so there must be one for it to stand for. This
  // holds for triggers as well, even though they may end up on the axis instead.
  const std::vector<engine::Key> keys = KeysOf(id);
  if (keys.empty()) {
    message = "GIVE " + Upper(a->caption) + " A KEY FIRST";
    return false;
  }
  engine::InputBindings next = input->bindings();
  // The action's old pad buttons let go of it; a trigger that worked its side goes too (a stick,
  // which works both sides, stays).
  for (engine::Key& k : next.padKeys)
    if (k != engine::Key::None && std::find(keys.begin(), keys.end(), k) != keys.end()) k = engine::Key::None;
  engine::AxisBinding* axis = a->axis.empty() ? nullptr : next.Find(a->axis);
  // Only the positive side lets go of a trigger. Rebinding THROTTLE DOWN must not take away the
  // trigger that works THROTTLE UP on the same axis.
  if (axis && a->sign > 0 && IsTriggerAxis(axis->gamepadAxis)) axis->gamepadAxis = -1;
  // A trigger takes over the axis itself only for a positive action whose axis is free. Its
  // padKeys entry is then cleared, so one pull does not press a key as well. With a stick on the
  // axis, or for a negative action or a plain button, the trigger acts as a button and stands for
  // the action's first key.
  if (axis && a->sign > 0 && IsTrigger(button) && axis->gamepadAxis < 0) {
    axis->gamepadAxis = static_cast<int>(TriggerAxis(button));  // a lever under the finger
    next.padKeys[static_cast<size_t>(button)] = engine::Key::None;
  } else {
    next.padKeys[static_cast<size_t>(button)] = keys.front();
  }
  input->SetBindings(std::move(next));
  return true;
}

// Replaces the whole set, keys and pad inputs of both players alike. The player's file is not
// touched until Save is called.
void ResetToDefaults() {
  engine::InputModule* input = engine::InputModule::Current();
  if (!input) return;
  input->SetBindings(state().defaults ? *state().defaults : engine::InputBindings::Defaults());
}

void SetUp(engine::InputBindings defaults, std::string playerFile, bool unreadable) {
  state().defaults = std::move(defaults);
  state().file = std::move(playerFile);
  state().unreadable = unreadable;
}

const std::string& PlayerFile() { return state().file; }

bool Save(std::string& error) {
  engine::InputModule* input = engine::InputModule::Current();
  State& s = state();
  // Without an input module or a file there is nothing to write, and that counts as success.
  if (!input || s.file.empty()) return true;
  if (s.unreadable) {
    // What the player wrote stays, beside the new file.
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string kept = s.file + ".broken";
    fs::rename(s.file, kept, ec);
    if (ec && fs::exists(s.file)) {
      error = s.file + ": the unreadable file cannot be moved aside to " + kept + " (" + ec.message() +
              "); the keys are not saved";
      return false;
    }
    engine::Log::Warning(s.file + ": the unreadable file is kept as " + kept);
    // Cleared so that the next Save does not move the newly written file aside over the one that
    // was kept.
    s.unreadable = false;
  }
  return input->bindings().SaveFile(s.file, error);
}

void AddSecondSeat(engine::InputBindings& bindings) {
  using engine::Key;
  auto axis = [&](std::string name, Key up, Key down, bool lever) {
    // Bindings already present under the name are left as they are, for axes and buttons alike, so
    // a second call adds nothing and a player's own choice is kept.
    if (bindings.Find(name)) return;
    engine::AxisBinding a;
    a.name = std::move(name);
    a.positive = {up};
    a.negative = {down};
    // Both hold where the keys leave them: the throttle as a lever, the nose as the on-screen stick.
    a.sensitivity = 1;
    a.gravity = 0;
    a.snap = false;
    // The throttle's range starts at 0, so its down key cannot push it below that.
    if (lever) a.min = 0;
    bindings.axes.push_back(std::move(a));
  };
  axis("ThrottleP2", Key::U, Key::J, true);
  axis("VerticalP2", Key::I, Key::K, false);
  auto button = [&](std::string name, Key key) {
    if (!bindings.FindButton(name)) bindings.buttons.push_back({std::move(name), {key}});
  };
  button("BrakesP2", Key::Y);
  button("GearP2", Key::N);
  button("GunsP2", Key::O);
  button("BombP2", Key::Semicolon);
  button("BoostP2", Key::RightShift);
  button("RocketEngineP2", Key::Alpha9);
  button("MissileStrikeP2", Key::Alpha0);
}

}  // namespace Quorvel::KeyBindings
