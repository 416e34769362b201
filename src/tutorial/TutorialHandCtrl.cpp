#include "tutorial/TutorialHandCtrl.h"

namespace Quorvel {

const char* TutorialHandCtrl::TriggerOf(Type type) {
  switch (type) {
    case Type::DragUp: return "drag_up";
    case Type::DragDown: return "drag_down";
    case Type::HandTap: break;
  }
  return "hand_tap";
}

void TutorialHandCtrl::Start() {
  if (Animator) Animator->SetTrigger(TriggerOf(type));
}

}  // namespace Quorvel
