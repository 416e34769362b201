/*
 * Rebinds one flight action at a time. A clicked cell finds its panel and hands itself to Listen,
 * which starts key capture; Update then polls the captured key and pad button each frame until one
 * is bound, refused or cancelled. _waiting marks the cell being changed, and _StopListening is the
 * one way out of that state, ending the capture and redrawing the cells.
 */
#include "menus/settings/KeyBindingsPanelCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"

namespace Quorvel {

namespace {

std::string CaptionOf(const std::string& action) {
  const KeyBindings::Action* a = KeyBindings::FindAction(action);
  return a ? std::string(a->caption) : action;
}
}  // namespace

void KeyBindingItemCtrl::OnClickThis() {
  // The search starts at the cell's own object and takes the nearest panel above it; without one
  // the click does nothing.
  for (engine::GameObject* g = gameObject(); g; g = g->parent())
    if (auto* panel = g->GetComponent<KeyBindingsPanelCtrl>()) {
      panel->Listen(this);
      return;
    }
}

void KeyBindingItemCtrl::Show(bool waiting) {
  if (!KeyText) return;
  if (waiting) KeyText->set_text(pad ? "PRESS A PAD BUTTON" : "PRESS A KEY");
  else KeyText->set_text(pad ? KeyBindings::PadsLabel(action) : KeyBindings::KeysLabel(action));
}

void KeyBindingsPanelCtrl::OnEnable() {
  _ShowAll();
  _SayHint();
}

void KeyBindingsPanelCtrl::_SayHint() {
  // The device is remembered so that Update can reword the hint when the player switches between
  // keyboard and pad.
  _hintForPad = engine::Input::padIsLastDevice();
  const std::string press = _hintForPad ? "PRESS " + engine::PadButtonDisplayName(engine::PadButton::A, engine::Input::padFamily())
                                        : std::string("ENTER OR CLICK");
  _Say(press + " TO CHANGE A KEY OR PAD BUTTON");
  // This has to follow _Say, which clears the flag for every message.
  _hintShown = true;
}

void KeyBindingsPanelCtrl::OnDisable() { _StopListening(); }

void KeyBindingsPanelCtrl::_ShowAll() {
  _shownVersion = KeyBindings::Version();
  _shownFamily = engine::Input::padFamily();
  for (auto& item : items)
    if (item) item->Show(item.get() == _waiting.get());
}

void KeyBindingsPanelCtrl::_Say(const std::string& message) {
  _hintShown = false;
  if (MessageText) MessageText->set_text(message);
}

void KeyBindingsPanelCtrl::_StopListening() {
  if (!_waiting) return;
  // Cleared before _ShowAll, so that the cell shows its bindings again instead of the prompt.
  _waiting.reset();
  if (engine::InputModule* input = engine::InputModule::Current()) input->EndKeyCapture();
  _ShowAll();
}

void KeyBindingsPanelCtrl::Listen(KeyBindingItemCtrl* item) {
  if (!item) return;
  _waiting = engine::Ref<KeyBindingItemCtrl>(item);
  if (engine::InputModule* input = engine::InputModule::Current()) input->BeginKeyCapture();
  _ShowAll();
  const engine::PadFamily family = engine::Input::padFamily();
  if (item->pad)
    _Say("PRESS THE NEW PAD BUTTON FOR " + CaptionOf(item->action) + " (" +
         engine::PadButtonDisplayName(engine::PadButton::Start, family) + " OR ESCAPE: KEEP IT)");
  else
    _Say("PRESS THE NEW KEY FOR " + CaptionOf(item->action) + " (ESCAPE: KEEP IT)");
}

void KeyBindingsPanelCtrl::Update() {
  // Bindings changed elsewhere, or another family of pad, redraw the cells even while nothing is
  // awaited.
  if (KeyBindings::Version() != _shownVersion || engine::Input::padFamily() != _shownFamily) _ShowAll();
  KeyBindingItemCtrl* item = _waiting.get();
  engine::InputModule* input = engine::InputModule::Current();
  if (!item || !input) {
    if (_waiting) _StopListening();  // the row went
    if (_hintShown && _hintForPad != engine::Input::padIsLastDevice()) _SayHint();
    return;
  }
  using engine::PadButton;
  engine::PadButton pad = PadButton::A;
  const bool padPressed = input->capturedPad(pad);
  // The pad's way back: Start and Back always; B too while a key is awaited.
  const bool padBack = padPressed && (pad == PadButton::Back || pad == PadButton::Start || (!item->pad && pad == PadButton::B));
  const engine::Key key = input->capturedKey();
  // Giving up is tested before binding, so Escape, Start and Back can't be bound here. Pad B
  // cancels a key cell but is an ordinary candidate for a pad cell.
  if (key == engine::Key::Escape || padBack) {
    _StopListening();
    _Say("NOTHING CHANGED");
    return;
  }
  const std::string action = item->action;
  std::string message;
  bool bound = false;
  if (item->pad) {
    if (!padPressed) return;  // keys other than Escape wait on
    bound = KeyBindings::RebindPad(action, pad, message);
  } else {
    // A pad button that isn't a way back leaves the key None, so a key cell goes on waiting.
    if (key == engine::Key::None) return;
    bound = KeyBindings::Rebind(action, key, message);
  }
  const bool padCell = item->pad;
  // Listening ends whether or not the binding was accepted; after a refusal the player must click
  // the cell again.
  _StopListening();
  if (!bound) {
    _Say(message.empty() ? "THAT CANNOT BE USED" : message);
    return;
  }
  _Say(CaptionOf(action) + ": " + (padCell ? KeyBindings::PadsLabel(action) : KeyBindings::KeysLabel(action)));
  // Saving comes after the success message so that a failure can replace it; the new binding stays
  // in use either way.
  _Save();
}

void KeyBindingsPanelCtrl::OnClickResetButton() {
  _StopListening();
  KeyBindings::ResetToDefaults();
  _ShowAll();
  _Say("THE DEFAULT KEYS AND PAD BUTTONS ARE BACK");
  _Save();
}

void KeyBindingsPanelCtrl::_Save() {
  std::string error;
  if (KeyBindings::Save(error)) return;
  engine::Log::Error(error);
  _Say("THE KEYS WORK BUT ARE NOT SAVED");
}

}  // namespace Quorvel
