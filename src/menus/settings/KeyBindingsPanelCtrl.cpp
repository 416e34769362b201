/*
 * Lets the player change the key of a flight action. A click on a row climbs to the panel, whose
 * Listen starts the key capture; Update then polls for the captured key, hands it to KeyBindings
 * and saves the result. _waiting holds the row being changed, and _StopListening is the common way
 * out, whether a key was bound, refused or given up.
 */
#include "menus/settings/KeyBindingsPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"

namespace Quorvel {

namespace {
constexpr const char* kHint = "ENTER OR CLICK A KEY TO CHANGE IT";

// An action unknown to KeyBindings is shown by its raw name.
std::string CaptionOf(const std::string& action) {
  const KeyBindings::Action* a = KeyBindings::FindAction(action);
  return a ? std::string(a->caption) : action;
}
}  // namespace

void KeyBindingItemCtrl::OnClickThis() {
  // Starts at the row's own object and stops at the nearest panel above it.
  for (engine::GameObject* g = gameObject(); g; g = g->parent())
    if (auto* panel = g->GetComponent<KeyBindingsPanelCtrl>()) {
      panel->Listen(this);
      return;
    }
}

void KeyBindingItemCtrl::Show(bool waiting) {
  if (KeyText) KeyText->set_text(waiting ? "PRESS A KEY" : KeyBindings::KeysLabel(action));
}

void KeyBindingsPanelCtrl::OnEnable() {
  _ShowAll();
  _Say(kHint);
}

// Ends the capture with the page, or key presses would still be captured while it is hidden.
void KeyBindingsPanelCtrl::OnDisable() { _StopListening(); }

void KeyBindingsPanelCtrl::_ShowAll() {
  _shownVersion = KeyBindings::Version();
  for (auto& item : items)
    if (item) item->Show(item.get() == _waiting.get());
}

void KeyBindingsPanelCtrl::_Say(const std::string& message) {
  if (MessageText) MessageText->set_text(message);
}

void KeyBindingsPanelCtrl::_StopListening() {
  if (!_waiting) return;
  // Cleared before _ShowAll, so that the row shows its keys again instead of the prompt.
  _waiting.reset();
  if (engine::InputModule* input = engine::InputModule::Current()) input->EndKeyCapture();
  _ShowAll();
}

void KeyBindingsPanelCtrl::Listen(KeyBindingItemCtrl* item) {
  if (!item) return;
  // Choosing another row during a wait simply moves the wait to that row.
  _waiting = engine::Ref<KeyBindingItemCtrl>(item);
  if (engine::InputModule* input = engine::InputModule::Current()) input->BeginKeyCapture();
  _ShowAll();
  _Say("PRESS THE NEW KEY FOR " + CaptionOf(item->action) + " (ESCAPE: KEEP IT)");
}

void KeyBindingsPanelCtrl::Update() {
  // Catches bindings changed elsewhere; _ShowAll stores the new version, so each change is drawn
  // once.
  if (KeyBindings::Version() != _shownVersion) _ShowAll();
  KeyBindingItemCtrl* item = _waiting.get();
  engine::InputModule* input = engine::InputModule::Current();
  if (!item || !input) {
    if (_waiting) _StopListening();  // the row went
    return;
  }
  using engine::PadButton;
  const bool padBack = input->GetPadButtonDown(PadButton::B) || input->GetPadButtonDown(PadButton::Back) ||
                       input->GetPadButtonDown(PadButton::Start);
  const engine::Key key = input->capturedKey();
  // Tested before binding, so Escape cannot be assigned here.
  if (key == engine::Key::Escape || padBack) {
    _StopListening();
    _Say("NOTHING CHANGED");
    return;
  }
  if (key == engine::Key::None) return;
  // Copied because the messages below still need it after the row is released.
  const std::string action = item->action;
  std::string message;
  const bool bound = KeyBindings::Rebind(action, key, message);
  // A refused key ends the wait too; the player has to choose the row again.
  _StopListening();
  if (!bound) {
    _Say(message.empty() ? "THAT KEY CANNOT BE USED" : message);
    return;
  }
  _Say(CaptionOf(action) + ": " + KeyBindings::KeysLabel(action));
  _Save();
}

void KeyBindingsPanelCtrl::OnClickResetButton() {
  _StopListening();
  KeyBindings::ResetToDefaults();
  // Needed even after _StopListening, which draws nothing when no row was waiting and otherwise
  // drew the old keys.
  _ShowAll();
  _Say("THE DEFAULT KEYS ARE BACK");
  _Save();
}

void KeyBindingsPanelCtrl::_Save() {
  std::string error;
  // Callers put their success message up first, so a failed write replaces it; the new keys stay
  // in force.
  if (KeyBindings::Save(error)) return;
  engine::Log::Error(error);
  _Say("THE KEYS WORK BUT ARE NOT SAVED");
}

}  // namespace Quorvel
