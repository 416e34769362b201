/*
 * Gives each hand type a prefab name and an animator trigger; Start fires the trigger once, so
 * changing the type later does not change the animation.
 */
#include "tutorial/TutorialHandCtrl.h"

namespace Quorvel {

std::span<const std::pair<std::string_view, TutorialHandCtrl::Type>> EnumEntries(TutorialHandCtrl::Type) {
  using T = TutorialHandCtrl::Type;
  static constexpr std::pair<std::string_view, T> kEntries[] = {
      {"HandTap", T::HandTap}, {"DragUp", T::DragUp}, {"DragDown", T::DragDown}};
  return kEntries;
}

const char* TutorialHandCtrl::TriggerOf(Type type) {
  switch (type) {
    case Type::DragUp: return "drag_up";
    case Type::DragDown: return "drag_down";
    case Type::HandTap: break;
  }
  // The tap trigger also serves values outside the enum.
  return "hand_tap";
}

void TutorialHandCtrl::Start() {
  if (Animator) Animator->SetTrigger(TriggerOf(type));
}

}  // namespace Quorvel
