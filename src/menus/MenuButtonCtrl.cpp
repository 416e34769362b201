/*
 * Keeps one table of operations keyed by target and action name, and lets a button find its entry
 * and run it. AddAction fills the table; Awake looks the entry up, logs a missing one and hooks
 * the click, and Run looks again if that first lookup failed.
 */
#include "menus/MenuButtonCtrl.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"

namespace Quorvel {

namespace {
std::map<std::pair<std::string, std::string>, MenuButtonCtrl::Action>& Actions() {
  static std::map<std::pair<std::string, std::string>, MenuButtonCtrl::Action> actions;
  return actions;
}
}  // namespace

void MenuButtonCtrl::AddAction(const std::string& target, const std::string& action, Action run) {
  Actions()[{target, action}] = std::move(run);
}

bool MenuButtonCtrl::HasAction(const std::string& target, const std::string& action) {
  return Actions().count({target, action}) > 0;
}

void MenuButtonCtrl::Awake() {
  if (!_Resolve()) engine::Log::Error(gameObject()->path() + ": MenuButtonCtrl: no operation " + target + "." + action);
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Add([this] { Run(); });
}

bool MenuButtonCtrl::_Resolve() {
  if (!_run) {
    auto found = Actions().find({target, action});
    // The pointer stays valid as more actions are added, because std::map does not move its nodes.
    if (found != Actions().end()) _run = &found->second;
  }
  return _run != nullptr;
}

bool MenuButtonCtrl::Run() {
  if (!_Resolve()) return false;
  for (engine::GameObject* g = gameObject(); g; g = g->parent())
    for (const auto& c : g->components())
      if (c->typeName() == target) {
        (*_run)(*c);
        // Returning at once keeps the loops off a component list that the action may have changed.
        return true;
      }
  return false;
}

}  // namespace Quorvel
