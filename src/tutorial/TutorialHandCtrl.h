#pragma once
// The animated pointing hand inside a tutorial panel: a tap, or a drag up or down, as the control
// it points at wants.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class TutorialHandCtrl : public engine::Component {
 public:
  enum class Type { HandTap = 0, DragUp = 1, DragDown = 2 };

  engine::Ref<engine::Animator> Animator;
  Type type = Type::HandTap;

  // The animator trigger of a hand type.
  static const char* TriggerOf(Type type);

  void Start() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Animator", &TutorialHandCtrl::Animator).Add("type", &TutorialHandCtrl::type);
  }
};

}  // namespace Quorvel
