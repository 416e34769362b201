#pragma once
// Connects a button to an operation of the window (or list item) it belongs to, by name, so that
// window layouts can say which operation each button runs:
//   {"type": "MenuButtonCtrl", "target": "MissionsWindowCtrl", "action": "OnClickBattleButton"}
// The target is the nearest component of that registered type on the button's object or above it.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

class MenuButtonCtrl : public engine::Component {
 public:
  std::string target;
  std::string action;

  void Awake() override;
  // Runs the action now (what a click does).
  bool Run();

  using Action = std::function<void(engine::Component&)>;
  // Whether a button may name `target`.`action` (something registered it).
  static bool HasAction(const std::string& target, const std::string& action);
  // Makes `action` of `target` available to buttons.
  static void AddAction(const std::string& target, const std::string& action, Action run);
  template <class T>
  static void AddAction(const std::string& target, const std::string& action, void (T::*op)()) {
    AddAction(target, action, [op](engine::Component& c) { (static_cast<T&>(c).*op)(); });
  }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("target", &MenuButtonCtrl::target).Add("action", &MenuButtonCtrl::action);
  }

 private:
  bool _Resolve();

  const Action* _run = nullptr;
};

}  // namespace Quorvel
