#pragma once
// The accessibility page, opened from the main menu's settings: one button per option that shows
// its value and moves to the next one when pressed (game speed, toggles for the guns and the boost,
// screen shake, flashes, HUD text size, rumble). Each change is stored at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class AccessibilityWindowCtrl : public ClosableWindowCtrl {};

// One option's button: `option` names it as Accessibility::OptionFromName reads it.
class AccessibilityItemCtrl : public engine::Component {
 public:
  std::string option;
  engine::Ref<engine::ui::Text> Label;

  void OnEnable() override { Show(); }
  void OnClickThis();
  void Show();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("option", &AccessibilityItemCtrl::option).Add("Label", &AccessibilityItemCtrl::Label);
  }
};

}  // namespace Quorvel
