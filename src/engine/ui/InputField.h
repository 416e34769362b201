#pragma once
// A one-line text field. A click, or submit while it has the focus (Enter, pad A), starts the
// editing; typed characters go in at the caret, Backspace and Delete take one out, Left, Right,
// Home and End move the caret, Ctrl+V pastes the clipboard's first line. Enter (pad A) ends the
// editing and raises onSubmit; Escape (pad B) ends it and puts back the text it began with.
// While it edits, the keys and the pad's buttons reach nobody else (no navigation, no back), so
// typing "w" or Escape never acts on the window around it. The text shows `textComponent`
// with the caret (a bar, blinking) while editing; the placeholder shows while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"

namespace engine {
struct TextEdit;
}

namespace engine::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 64;  // bytes
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Puts the caret at the end; raises onValueChanged when the text changes.
  void set_text(const std::string& value);
  size_t caret() const { return caret_; }
  bool isEditing() const { return editing_; }
  void BeginEdit();
  // submit: the text stays and onSubmit is raised; otherwise the text it began with comes back.
  void EndEdit(bool submit);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void Update() override;
  void OnDisable() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Selectable::Fields(f);
    f.Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("text", &InputField::text_);
  }

 private:
  void Apply(const TextEdit& edit);
  void Insert(const std::string& typed);
  void Show();
  std::string text_, before_;
  size_t caret_ = 0;
  bool editing_ = false;
  // Enter ends the editing in the frame its key went down: the same press must not start it again.
  long endedFrame_ = -10;
};

}  // namespace engine::ui
