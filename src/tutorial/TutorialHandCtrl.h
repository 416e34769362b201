#pragma once
// The animated pointing hand inside a tutorial panel: a tap, or a drag up or down, as the control
// it points at wants.
#include <span>
#include <string_view>
#include <utility>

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
    // "type" names the component itself in prefab files, so the field is written "handType" there.
    f.Add("Animator", &TutorialHandCtrl::Animator).Add("handType", &TutorialHandCtrl::type);
  }
};

// Prefab files name the hand types.
std::span<const std::pair<std::string_view, TutorialHandCtrl::Type>> EnumEntries(TutorialHandCtrl::Type);

}  // namespace Quorvel
