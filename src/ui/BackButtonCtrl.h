#pragma once
// The shared on-screen back button: a click goes to the window manager, which runs the back action
// of the window opened last.
#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class BackButtonCtrl : public engine::Component {
 public:
  void Awake() override;
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}
};

}  // namespace Quorvel
