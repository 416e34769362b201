#pragma once
// What the overlay writes beside each on-screen control: the key (or pad button) that works it now.
//
// The axes and the buttons come from the input bindings (the settings' keys page, input.json), so a
// rebinding shows at once; the pause shows Escape; a pad button is the one the bindings send to
// that key. ActionKey is the one place to ask which key an action has.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Keys.h"
#include "engine/serial/Field.h"

namespace engine::ui {
class Text;
}

namespace Quorvel {

enum class ControlAction {
  ThrottleUp, ThrottleDown, PitchUp, PitchDown, Shoot, Bomb, Boost, Brake, Gear, RocketEngine, MissileStrike, Pause
};

// The action of a prefab name ("Shoot", "ThrottleUp"...); none for an unknown name.
std::optional<ControlAction> ControlActionFromName(std::string_view name);
// The keyboard key that works the action now (the first one when there are several).
engine::Key ActionKey(ControlAction action);
// Short names as printed on a key cap: "SHIFT", "CTRL", "ESC", "1", the arrows as arrows.
std::string KeyCapName(engine::Key key);
// What the cap shows: the key, or with pad the pad button or stick ("" when none works it).
std::string ActionKeyLabel(ControlAction action, bool pad);

// Whether the gamepad was the last thing the player touched (a button, or a stick or trigger
// moved well past its rest); a key or the pointer turns it back. Follows this frame's input.
bool PadIsLastDevice();

// A key cap on an on-screen control: its Label (by default the child "Label") shows ActionKeyLabel for `action`, following the
// bindings and the last device used; the cap hides itself when nothing works the action.
class KeyHintCtrl : public engine::Component {
 public:
  std::string action;
  engine::Ref<engine::ui::Text> Label;

  void Awake() override;
  void Update() override;
  // Writes the label now (tests; Update does it every frame).
  void Refresh();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("action", &KeyHintCtrl::action).Add("Label", &KeyHintCtrl::Label);
  }

 private:
  std::optional<ControlAction> _action;
  bool _parsed = false;
};

}  // namespace Quorvel
