#pragma once
// The keys page of the settings window: one row per flight action showing its keys. Enter (or a
// click) on a row waits for the new key: the next key pressed is bound, unless something else
// uses it (the page says what); Escape gives up. Each change is written to the player's
// input.json at once, and RESET brings the shipped keys back.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"

namespace Quorvel {

class KeyBindingsPanelCtrl;

// One row: the action it binds and the label that shows its keys.
class KeyBindingItemCtrl : public engine::Component {
 public:
  std::string action;
  engine::Ref<engine::ui::Text> KeyText;

  void OnClickThis();
  void Show(bool waiting);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("action", &KeyBindingItemCtrl::action).Add("KeyText", &KeyBindingItemCtrl::KeyText);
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

  engine::Ref<KeyBindingItemCtrl> _waiting;
  int _shownVersion = -1;
};

}  // namespace Quorvel
