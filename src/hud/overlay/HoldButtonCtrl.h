#pragma once
// A button that also reports when it is pressed and let go (a hold-to-use control). A release is
// reported once per press, also when the button goes away while held.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Quorvel {

class HoldButtonCtrl : public engine::ui::Button {
 public:
  engine::Event<> onDown;
  engine::Event<> onUp;

  bool isHeld() const { return _held; }

  void OnPointerDown(engine::ui::PointerEventData& e) override {
    Button::OnPointerDown(e);
    if (_held || !IsInteractable()) return;
    _held = true;
    onDown.Invoke();
  }
  void OnPointerUp(engine::ui::PointerEventData& e) override {
    Button::OnPointerUp(e);
    Release();
  }
  void OnDisable() override {
    Release();
    Button::OnDisable();
  }
  void Release() {
    if (!_held) return;
    _held = false;
    onUp.Invoke();
  }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    Button::Fields(f);
  }

 private:
  bool _held = false;
};

}  // namespace Quorvel
