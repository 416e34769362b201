/*
 * Each press looks the option up by name, cycles it and redraws, so the label is read back from
 * Accessibility and no value is kept here.
 */
#include "menus/settings/AccessibilityWindowCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Accessibility.h"

namespace Quorvel {

void AccessibilityItemCtrl::OnClickThis() {
  Accessibility::Option o;
  // An unknown name does nothing; Show logs it.
  if (!Accessibility::OptionFromName(option, o)) return;
  Accessibility::Cycle(o);
  Show();
}

void AccessibilityItemCtrl::Show() {
  Accessibility::Option o;
  if (!Accessibility::OptionFromName(option, o)) {
    engine::Log::Error(gameObject()->path() + ": AccessibilityItemCtrl: unknown option '" + option + "'");
    return;
  }
  if (Label) Label->set_text(Accessibility::Label(o));
}

}  // namespace Quorvel
