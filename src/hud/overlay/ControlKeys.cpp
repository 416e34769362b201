/*
 * Turns a control's action into the short text on its key cap and keeps that cap current.
 * KeyHintCtrl resolves its action name once, then asks ActionKeyLabel for the text again on each
 * Update, so a rebinding or a change of device shows without any notification. Keyboard labels go
 * through ActionKey and KeyCapName; pad labels go through BindingOf and PadCapName, except the
 * pause, which is found by searching the pad buttons for its key. An empty string stands for
 * "nothing to show" throughout and hides the cap's plate.
 */
#include "hud/overlay/ControlKeys.h"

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

// ControlActionFromName compares these names exactly, case included, so a spelling changed here
// must change in the prefabs that carry it.
constexpr std::pair<std::string_view, ControlAction> kActions[] = {
    {"ThrottleUp", ControlAction::ThrottleUp}, {"ThrottleDown", ControlAction::ThrottleDown},
    {"PitchUp", ControlAction::PitchUp},       {"PitchDown", ControlAction::PitchDown},
    {"Shoot", ControlAction::Shoot},           {"Bomb", ControlAction::Bomb},
    {"Boost", ControlAction::Boost},           {"Brake", ControlAction::Brake},
    {"Gear", ControlAction::Gear},             {"RocketEngine", ControlAction::RocketEngine},
    {"MissileStrike", ControlAction::MissileStrike}, {"Pause", ControlAction::Pause}};

// Null while there is no current input module; callers then answer with no key or an empty label.
const engine::InputBindings* Bindings() {
  engine::InputModule* input = engine::InputModule::Current();
  return input ? &input->bindings() : nullptr;
}

// The axis and side an action rides on; nullptr for the button actions.
const char* AxisOf(ControlAction a, bool& positive) {
  positive = a == ControlAction::ThrottleUp || a == ControlAction::PitchUp;
  switch (a) {
    case ControlAction::ThrottleUp:
    case ControlAction::ThrottleDown: return "Throttle";
    case ControlAction::PitchUp:
    case ControlAction::PitchDown: return "Vertical";
    default: return nullptr;
  }
}

// The d-pad's arrows alone and the sticks' short names fit a cap.
std::string PadCapName(const KeyBindings::PadInput& in) {
  using engine::PadButton;
  // The same code number can mean an axis or a button, and in.axis tells which. Both directions of
  // a stick share one name, so LeftX and LeftY both give "LS".
  if (in.axis) {
    const auto a = static_cast<engine::PadAxis>(in.code);
    if (a == engine::PadAxis::LeftX || a == engine::PadAxis::LeftY) return "LS";
    if (a == engine::PadAxis::RightX || a == engine::PadAxis::RightY) return "RS";
  }
  // The axis test is repeated because an axis that is not a stick falls through to here, and its
  // code read as a button could come out as a d-pad arrow.
  if (!in.axis) switch (static_cast<PadButton>(in.code)) {
      case PadButton::DPadUp: return "\u2191";
      case PadButton::DPadDown: return "\u2193";
      case PadButton::DPadLeft: return "\u2190";
      case PadButton::DPadRight: return "\u2192";
      default: break;
    }
  return KeyBindings::PadInputName(in);
}

// The keys page's action of a cap's action (the pause has none: Escape and Start always pause).
const char* BindingOf(ControlAction a) {
  // The names differ from the prefab names in places: Shoot is "Guns" and Brake is "Brakes".
  // ActionKey spells the button names out in its own switch, and the two must agree or the
  // keyboard and pad labels would describe different bindings.
  switch (a) {
    case ControlAction::ThrottleUp: return "ThrottleUp";
    case ControlAction::ThrottleDown: return "ThrottleDown";
    case ControlAction::PitchUp: return "PitchUp";
    case ControlAction::PitchDown: return "PitchDown";
    case ControlAction::Shoot: return "Guns";
    case ControlAction::Bomb: return "Bomb";
    case ControlAction::Boost: return "Boost";
    case ControlAction::Brake: return "Brakes";
    case ControlAction::Gear: return "Gear";
    case ControlAction::RocketEngine: return "RocketEngine";
    case ControlAction::MissileStrike: return "MissileStrike";
    default: return nullptr;
  }
}

}  // namespace

std::optional<ControlAction> ControlActionFromName(std::string_view name) {
  for (const auto& [n, a] : kActions)
    if (n == name) return a;
  return std::nullopt;
}

// Axis actions take the first key on their side of the axis; button actions take the first key
// KeyBindings lists. An absent binding or an empty list gives Key::None.
engine::Key ActionKey(ControlAction action) {
  using engine::Key;
  bool positive = false;
  if (const char* axis = AxisOf(action, positive)) {
    const engine::InputBindings* b = Bindings();
    const engine::AxisBinding* ax = b ? b->Find(axis) : nullptr;
    if (!ax) return Key::None;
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
  // button is set by now: the cases that have no binding name have already returned.
  const std::vector<Key> keys = KeyBindings::KeysOf(button);
  return keys.empty() ? Key::None : keys.front();
}

std::string KeyCapName(engine::Key key) {
  using engine::Key;
  switch (key) {
    // The empty name is what makes KeyHintCtrl hide the cap of an unbound action.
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
  // The rest as the keyboard's layout names them; the keypad's short on a cap.
  std::string name = engine::KeyDisplayName(key);
  // "KEYPAD " is seven characters long, so "KEYPAD 5" keeps its "5" and becomes "NUM 5".
  if (name.rfind("KEYPAD ", 0) == 0) name = "NUM " + name.substr(7);
  return name;
}

std::string ActionKeyLabel(ControlAction action, bool pad) {
  const engine::Key key = ActionKey(action);
  if (!pad) return KeyCapName(key);
  if (const char* id = BindingOf(action)) {
    const std::vector<KeyBindings::PadInput> inputs = KeyBindings::PadInputsOf(id);
    return inputs.empty() ? "" : PadCapName(inputs.front());
  }
  // The pause: Start before Back, both open it and Start is the one players look for.
  const engine::InputBindings* b = Bindings();
  // For the pause, key is Escape, and the search below looks for the pad button that sends it. A
  // None key has to stop here, or it would match a pad entry that holds None.
  if (!b || key == engine::Key::None) return "";
  if (b->padKeys[static_cast<size_t>(engine::PadButton::Start)] == key)
    return PadCapName({false, static_cast<int>(engine::PadButton::Start)});
  for (int p = 0; p < engine::kPadButtonCount; ++p)
    if (b->padKeys[static_cast<size_t>(p)] == key) return PadCapName({false, p});
  return "";
}

bool PadIsLastDevice() { return engine::Input::padIsLastDevice(); }

void KeyHintCtrl::Awake() {
  if (!Label) {
    if (engine::Transform* t = transform()->Find("Label")) Label = t->gameObject()->GetComponent<engine::ui::Text>();
  }
  Refresh();
}

void KeyHintCtrl::Update() { Refresh(); }

void KeyHintCtrl::Refresh() {
  if (!_parsed) {
    // Set before the lookup, so an unknown name is logged once and not on each frame. A change to
    // action after this first call is not picked up.
    _parsed = true;
    _action = ControlActionFromName(action);
    if (!_action) engine::Log::Error(gameObject()->path() + ": KeyHintCtrl: unknown action '" + action + "'");
  }
  std::string label = _action ? ActionKeyLabel(*_action, PadIsLastDevice()) : "";
  // Refresh runs every frame, so the text is set only when it differs.
  if (Label && Label->text != label) Label->set_text(label);
  // The cap's own plate goes with its label.
  if (auto* plate = GetComponent<engine::ui::Image>()) {
    // Equality here means the plate is in the wrong state: enabled with an empty label, or
    // disabled with a text to show.
    if (plate->enabled() == label.empty()) plate->set_enabled(!label.empty());
  }
}

}  // namespace Quorvel
