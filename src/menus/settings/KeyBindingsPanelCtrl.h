#pragma once
// The keys page of the settings window: one row per flight action showing its keys and its pad
// buttons. Enter, the pad's A or a click on a key waits for the new key, on a pad cell for the new
// pad button or trigger: the next one pressed is bound, unless something else uses it (the page
// says what); Escape (or the pad's Start or Back) gives up. Each change is written to the player's
// input.json at once, and RESET brings the shipped keys and pad buttons back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Keys.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"

namespace Quorvel {

class KeyBindingsPanelCtrl;

// One cell of a row: the action it binds, whether it binds the pad, and the label that shows them.
class KeyBindingItemCtrl : public engine::Component {
 public:
  std::string action;
  bool pad = false;
  engine::Ref<engine::ui::Text> KeyText;

  void OnClickThis();
  void Show(bool waiting);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("action", &KeyBindingItemCtrl::action).Add("pad", &KeyBindingItemCtrl::pad).Add("KeyText", &KeyBindingItemCtrl::KeyText);
  }
};

class KeyBindingsPanelCtrl : public engine::Component {
 public:
  std::vector<engine::Ref<KeyBindingItemCtrl>> items;
  engine::Ref<engine::ui::Text> MessageText;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Waits for the row's new key.
  void Listen(KeyBindingItemCtrl* item);
  void OnClickResetButton();
  bool listening() const { return static_cast<bool>(_waiting); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("items", &KeyBindingsPanelCtrl::items).Add("MessageText", &KeyBindingsPanelCtrl::MessageText);
  }

 private:
  void _StopListening();
  void _ShowAll();
  void _Say(const std::string& message);
  void _Save();

  void _SayHint();
  engine::Ref<KeyBindingItemCtrl> _waiting;
  int _shownVersion = -1;
  bool _hintShown = false, _hintForPad = false;
  engine::PadFamily _shownFamily = engine::PadFamily::Letters;
};

}  // namespace Quorvel
