/*
 * Edits text_ as UTF-8 bytes, with caret_ a byte offset into it. While a session runs, Update
 * takes the captured edits from the InputModule and hands them to Apply, which inserts, erases,
 * moves the caret or ends the session; Show then writes the result to the label. BeginEdit and
 * EndEdit bracket the session: the first saves the text in before_ and starts the key capture, the
 * second releases the capture and keeps or restores the text. Outside a session Update only
 * refreshes the display.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: é is C3 A9, and only A9
// passes.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One line of printable text: control characters (a pasted newline, a tab) end or leave it.
std::string PrintableLine(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n' || c == '\r') break;
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  }
  return out;
}

}  // namespace

void InputField::set_text(const std::string& value) {
  std::string v = PrintableLine(value);
  if (v.size() > static_cast<size_t>(std::max(characterLimit, 0))) v.resize(static_cast<size_t>(std::max(characterLimit, 0)));
  while (!v.empty() && Continuation(v.back())) v.pop_back();  // never half a character
  if (!v.empty() && static_cast<unsigned char>(v.back()) >= 0xC0) v.pop_back();
  // Compared before v is moved from. The event comes last, so handlers find text_, caret_ and the
  // label already updated.
  const bool changed = v != text_;
  text_ = std::move(v);
  caret_ = text_.size();
  Show();
  if (changed) onValueChanged.Invoke(text_);
}

void InputField::BeginEdit() {
  if (editing_ || !IsInteractable()) return;
  editing_ = true;
  before_ = text_;
  caret_ = text_.size();
  Select();
  if (InputModule* input = InputModule::Current()) input->BeginKeyCapture();
  Show();
}

void InputField::EndEdit(bool submit) {
  if (!editing_) return;
  // Cleared before any handler runs, so a handler that calls EndEdit again returns at once.
  editing_ = false;
  endedFrame_ = Time::frameCount();
  if (InputModule* input = InputModule::Current()) input->EndKeyCapture();
  if (!submit && text_ != before_) {
    text_ = before_;
    onValueChanged.Invoke(text_);
  }
  caret_ = text_.size();
  Show();
  if (submit) onSubmit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { BeginEdit(); }

void InputField::OnSubmit() {
  // An end in frame 100 refuses a submit in frames 100 and 101 and accepts one from 102.
  if (Time::frameCount() - endedFrame_ > 1) BeginEdit();
}

void InputField::OnDisable() {
  // Cancels a running session so that a disabled field does not keep the key capture; what was
  // typed is dropped.
  EndEdit(false);
  Selectable::OnDisable();
}

void InputField::Insert(const std::string& typed) {
  const std::string line = PrintableLine(typed);
  // The min keeps the unsigned subtraction from wrapping when the text is already over the limit.
  // With a limit of 64 and 60 bytes present, room is 4.
  const size_t room = static_cast<size_t>(std::max(characterLimit, 0)) - std::min(text_.size(), static_cast<size_t>(std::max(characterLimit, 0)));
  // With room 2, "aé" (61 C3 A9) is first cut to 61 C3; the next byte, A9, is a continuation, so
  // C3 goes too and only "a" is inserted.
  std::string part = line.substr(0, std::min(room, line.size()));
  // A character cut in two by the limit stays out whole.
  while (!part.empty() && part.size() < line.size() && Continuation(line[part.size()])) part.pop_back();
  if (part.empty()) return;
  text_.insert(caret_, part);
  caret_ += part.size();
  onValueChanged.Invoke(text_);
}

void InputField::Apply(const TextEdit& edit) {
  switch (edit.key) {
    case Key::None:
      return Insert(edit.text);
    case Key::V:
      if (edit.ctrl) Insert(GetClipboardText());
      return;
    case Key::Backspace:
      if (caret_ == 0) return;
      {
        // For "aé" with the caret at 3, from goes from 2 to 1 and both bytes of é are erased.
        size_t from = caret_ - 1;
        while (from > 0 && Continuation(text_[from])) --from;
        text_.erase(from, caret_ - from);
        caret_ = from;
      }
      onValueChanged.Invoke(text_);
      return;
    case Key::Delete:
      if (caret_ >= text_.size()) return;
      {
        size_t to = caret_ + 1;
        while (to < text_.size() && Continuation(text_[to])) ++to;
        text_.erase(caret_, to - caret_);
      }
      onValueChanged.Invoke(text_);
      return;
    case Key::LeftArrow:
      // The condition itself steps back, stopping at a character's first byte or at 0.
      while (caret_ > 0 && Continuation(text_[--caret_])) {
      }
      return;
    case Key::RightArrow:
      if (caret_ < text_.size())
        for (++caret_; caret_ < text_.size() && Continuation(text_[caret_]); ++caret_) {
        }
      return;
    case Key::Home:
      caret_ = 0;
      return;
    case Key::End:
      caret_ = text_.size();
      return;
    case Key::Return:
    case Key::KeypadEnter:
      return EndEdit(true);
    case Key::Escape:
      return EndEdit(false);
    default:
      return;
  }
}

void InputField::Update() {
  if (editing_) {
    InputModule* input = InputModule::Current();
    if (input) {
      // Copied: an edit may end the editing and so the capture, never the list.
      const std::vector<TextEdit> edits = input->textEdits();
      for (const TextEdit& edit : edits) {
        // Edits queued after the key that ended the session are dropped.
        if (!editing_) break;
        Apply(edit);
      }
      PadButton pad;
      if (editing_ && input->capturedPad(pad) && (pad == PadButton::A || pad == PadButton::B)) EndEdit(pad == PadButton::A);
    }
  }
  Show();
}

void InputField::Show() {
  if (Text* label = textComponent.get()) {
    // At time 3.2 the bar is inserted, at 3.7 a space in its place. The caret is clamped because
    // insert throws beyond the end of the string.
    std::string shown = text_;
    // The caret blinks twice a second.
    if (editing_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5) shown.insert(std::min(caret_, shown.size()), "|");
    else if (editing_) shown.insert(std::min(caret_, shown.size()), " ");
    if (label->text != shown) label->text = shown;
  }
  if (Graphic* hint = placeholder.get()) {
    const bool show = text_.empty() && !editing_;
    if (hint->gameObject()->activeSelf() != show) hint->gameObject()->SetActive(show);
  }
}

}  // namespace engine::ui
