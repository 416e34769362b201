/*
 * Turns a control action into the text on its key cap. KeyHintCtrl parses its action name once,
 * then on every frame asks for the current label and writes it when it differs. The lookup has two
 * stages: ActionKey finds the keyboard key, and for a gamepad ActionKeyLabel tries the action's
 * axis first and then looks for a pad button that is mapped to that same key. An empty string
 * stands for "nothing works this action" all the way through, and it ends in a hidden plate.
 */
#include "hud/overlay/ControlKeys.h"

#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/KeyBindings.h"

namespace Quorvel {

namespace {

// The names are matched exactly, case included, against the text in the prefabs. An action added
// to the enum also needs an entry here and a case in AxisOf or ActionKey, or it gets no label.
constexpr std::pair<std::string_view, ControlAction> kActions[] = {
    {"ThrottleUp", ControlAction::ThrottleUp}, {"ThrottleDown", ControlAction::ThrottleDown},
    {"PitchUp", ControlAction::PitchUp},       {"PitchDown", ControlAction::PitchDown},
    {"Shoot", ControlAction::Shoot},           {"Bomb", ControlAction::Bomb},
    {"Boost", ControlAction::Boost},           {"Brake", ControlAction::Brake},
    {"Gear", ControlAction::Gear},             {"RocketEngine", ControlAction::RocketEngine},
    {"MissileStrike", ControlAction::MissileStrike}, {"Pause", ControlAction::Pause}};

// Null while no input module is current; callers then treat the action as unbound.
const engine::InputBindings* Bindings() {
  engine::InputModule* input = engine::InputModule::Current();
  return input ? &input->bindings() : nullptr;
}

// The axis and side an action rides on; nullptr for the button actions.
const char* AxisOf(ControlAction a, bool& positive) {
  // For the button actions this is false and carries no meaning; callers read it only when an axis
  // name comes back.
  positive = a == ControlAction::ThrottleUp || a == ControlAction::PitchUp;
  switch (a) {
    case ControlAction::ThrottleUp:
    case ControlAction::ThrottleDown: return "Throttle";
    case ControlAction::PitchUp:
    case ControlAction::PitchDown: return "Vertical";
    default: return nullptr;
  }
}

std::string PadCapName(engine::PadButton b) {
  using engine::PadButton;
  switch (b) {
    case PadButton::LeftShoulder: return "LB";
    case PadButton::RightShoulder: return "RB";
    case PadButton::LeftStick: return "L3";
    case PadButton::RightStick: return "R3";
    case PadButton::Start: return "START";
    case PadButton::Back: return "BACK";
    case PadButton::DPadUp: return "\u2191";
    case PadButton::DPadDown: return "\u2193";
    case PadButton::DPadLeft: return "\u2190";
    case PadButton::DPadRight: return "\u2192";
    default: return std::string(engine::PadButtonName(b));
  }
}

// A trigger moves one way only, so its negative side has no cap. A stick gets one name for both
// axes and both directions, which is why the side is ignored there.
std::string PadAxisCapName(int axis, bool positive) {
  switch (static_cast<engine::PadAxis>(axis)) {
    case engine::PadAxis::LeftTrigger: return positive ? "LT" : "";
    case engine::PadAxis::RightTrigger: return positive ? "RT" : "";
    case engine::PadAxis::LeftX:
    case engine::PadAxis::LeftY: return "L-STICK";
    case engine::PadAxis::RightX:
    case engine::PadAxis::RightY: return "R-STICK";
    default: return "";
  }
}

}  // namespace

std::optional<ControlAction> ControlActionFromName(std::string_view name) {
  for (const auto& [n, a] : kActions)
    if (n == name) return a;
  return std::nullopt;
}

// Axis actions are read straight from the axis binding, button actions through KeyBindings. In
// both cases the first key of the list is taken and Key::None reports that there is none.
engine::Key ActionKey(ControlAction action) {
  using engine::Key;
  bool positive = false;
  if (const char* axis = AxisOf(action, positive)) {
    const engine::InputBindings* b = Bindings();
    const engine::AxisBinding* ax = b ? b->Find(axis) : nullptr;
    if (!ax) return Key::None;
    // One axis serves two actions: "Throttle" gives its positive keys to ThrottleUp and its
    // negative keys to ThrottleDown.
    const auto& keys = positive ? ax->positive : ax->negative;
    return keys.empty() ? Key::None : keys.front();
  }
  // The buttons as the player bound them (the settings' keys page). The pause shows Escape, which
  // always pauses (and a pad's Start with it); the pause key of the keys page works beside it.
  const char* button = nullptr;
  switch (action) {
    case ControlAction::Shoot: button = "Guns"; break;
    case ControlAction::Bomb: button = "Bomb"; break;
    case ControlAction::Boost: button = "Boost"; break;
    case ControlAction::Brake: button = "Brakes"; break;
    case ControlAction::Gear: button = "Gear"; break;
    case ControlAction::RocketEngine: button = "RocketEngine"; break;
    case ControlAction::MissileStrike: button = "MissileStrike"; break;
    case ControlAction::Pause: return Key::Escape;
    default: return Key::None;
  }
  const std::vector<Key> keys = KeyBindings::KeysOf(button);
  return keys.empty() ? Key::None : keys.front();
}

// Left and right modifiers share one cap. Keys without a case of their own fall through to a label
// built from the engine's key name.
std::string KeyCapName(engine::Key key) {
  using engine::Key;
  switch (key) {
    case Key::None: return "";
    case Key::LeftShift:
    case Key::RightShift: return "SHIFT";
    case Key::LeftControl:
    case Key::RightControl: return "CTRL";
    case Key::LeftAlt:
    case Key::RightAlt: return "ALT";
    case Key::Escape: return "ESC";
    case Key::Return: return "ENTER";
    case Key::Backspace: return "BKSP";
    case Key::PageUp: return "PG\u2191";
    case Key::PageDown: return "PG\u2193";
    case Key::UpArrow: return "\u2191";
    case Key::DownArrow: return "\u2193";
    case Key::LeftArrow: return "\u2190";
    case Key::RightArrow: return "\u2192";
    default: break;
  }
  std::string name(engine::KeyName(key));
  // Top-row digits lose their prefix: "Alpha1" has six characters and becomes "1". The length test
  // keeps longer names that start the same way whole.
  if (name.size() == 6 && name.rfind("Alpha", 0) == 0) return name.substr(5);
  // "Keypad5" becomes "NUM 5", which keeps it distinct from the top-row digit.
  if (name.rfind("Keypad", 0) == 0) name = "NUM " + name.substr(6);
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string ActionKeyLabel(ControlAction action, bool pad) {
  const engine::Key key = ActionKey(action);
  if (!pad) return KeyCapName(key);
  const engine::InputBindings* b = Bindings();
  if (!b) return "";
  bool positive = false;
  if (const char* axis = AxisOf(action, positive)) {
    const engine::AxisBinding* ax = b->Find(axis);
    // Without a gamepad axis the search goes on below, since a pad button may still be mapped to
    // the axis's keyboard key.
    if (ax && ax->gamepadAxis >= 0) return PadAxisCapName(ax->gamepadAxis, positive);
  }
  // An unbound action must stop here; otherwise None would match a pad button that has no key
  // either, and the cap would name it.
  if (key == engine::Key::None) return "";
  // Start before Back: both open the pause by default, and Start is the one players look for.
  if (b->padKeys[static_cast<size_t>(engine::PadButton::Start)] == key) return PadCapName(engine::PadButton::Start);
  // With several pad buttons on one key, the lowest in PadButton order is shown.
  for (int p = 0; p < engine::kPadButtonCount; ++p)
    if (b->padKeys[static_cast<size_t>(p)] == key) return PadCapName(static_cast<engine::PadButton>(p));
  return "";
}

bool PadIsLastDevice() {
  // Kept between calls, so frames without input leave the answer as it was; it starts as the
  // keyboard.
  static bool pad = false;
  engine::InputModule* input = engine::InputModule::Current();
  if (!input) return pad;
  using T = engine::InputEvent::Type;
  // Events are taken in order, so the last relevant one of the frame decides. Axis values up to
  // 0.5 either way are ignored, so that a stick resting slightly off centre does not switch the
  // labels.
  for (const engine::InputEvent& e : input->lastFrame().events) {
    if (e.type == T::PadDown || (e.type == T::PadAxis && std::fabs(e.value) > 0.5f)) pad = true;
    else if (e.type == T::KeyDown || e.type == T::PointerDown) pad = false;
  }
  return pad;
}

void KeyHintCtrl::Awake() {
  // A label assigned in the prefab takes precedence over the child lookup.
  if (!Label) {
    if (engine::Transform* t = transform()->Find("Label")) Label = t->gameObject()->GetComponent<engine::ui::Text>();
  }
  Refresh();
}

void KeyHintCtrl::Update() { Refresh(); }

void KeyHintCtrl::Refresh() {
  if (!_parsed) {
    // Set before the lookup, so an unknown name is logged once and not on every frame. A change to
    // action after this point has no effect.
    _parsed = true;
    _action = ControlActionFromName(action);
    if (!_action) engine::Log::Error(gameObject()->path() + ": KeyHintCtrl: unknown action '" + action + "'");
  }
  std::string label = _action ? ActionKeyLabel(*_action, PadIsLastDevice()) : "";
  if (Label && Label->text != label) Label->set_text(label);
  // The cap's own plate goes with its label.
  if (auto* plate = GetComponent<engine::ui::Image>()) {
    // The two flags are equal exactly when the plate is wrong: enabled with an empty label, or
    // disabled with text to show.
    if (plate->enabled() == label.empty()) plate->set_enabled(!label.empty());
  }
}

}  // namespace Quorvel
