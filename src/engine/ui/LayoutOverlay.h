#pragma once
// A mark in a window layout: this widget, and everything under it, is meant to lie over its
// neighbours (a fill over a button's face, a glow, a lever's rod over its arc, a dimming tint).
// It changes nothing at run time; layout checks read it so that the overlap is not a fault.
#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace engine::ui {

class LayoutOverlay : public Component {
 public:
  template <class T>
  static void Fields(FieldTable<T>&) {}
};

}  // namespace engine::ui
