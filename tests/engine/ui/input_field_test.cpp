// The text field with the real input module: typing, editing keys, paste, Enter and Escape, and
// that its keys reach nothing else while it edits (no navigation, no back).
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace engine::ui;

namespace {

class Field : public enginetest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    E().RemoveModule(events.get());
    events->SetInput(nullptr);
    E().AddModule(&input_);
    E().AddModule(events.get());
    Canvas* canvas = MakeCanvas();
    GameObject* g = Place(canvas->gameObject(), "Address", {100, 100, 600, 100});
    g->AddComponent<Image>();
    label = Place(g, "Text", {0, 0, 600, 100})->AddComponent<Text>();
    field = g->AddComponent<InputField>();
    field->textComponent = Ref<Text>(label);
    hint = Place(g, "Placeholder", {0, 0, 600, 100})->AddComponent<Text>();
    field->placeholder = Ref<Graphic>(hint);
    below = PlaceButton(canvas->gameObject(), "Join", {100, 300, 300, 100});
    events->onCancel.Add([this] { ++cancels; });
    field->onSubmit.Add([this](const std::string& t) { submitted.push_back(t); });
    Frames(1);
  }
  void TearDown() override {
    E().RemoveModule(&input_);
    UITest::TearDown();
  }
  // A tap on the field (reference pixels, y down).
  void Tap() {
    input_.PointerDown({400, 930});
    input_.PointerUp({400, 930});
    Frames(1);
  }
  // One frame of typing.
  void Type(std::initializer_list<TextEdit> edits) {
    for (const TextEdit& e : edits) input_.QueueTextEdit(e);
    Frames(1);
  }
  static TextEdit K(Key k, bool ctrl = false) { return {k, {}, ctrl}; }
  static TextEdit T(const char* text) { return {Key::None, text, false}; }

  InputModule input_;
  InputField* field = nullptr;
  Text *label = nullptr, *hint = nullptr;
  Button* below = nullptr;
  int cancels = 0;
  std::vector<std::string> submitted;
};

TEST_F(Field, TypingEditsAtTheCaretAndEnterSubmits) {
  EXPECT_TRUE(hint->gameObject()->activeSelf());
  Tap();
  ASSERT_TRUE(field->isEditing());
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  Type({T("10.0.0.1:4"), T("0"), K(Key::Backspace), T("7777")});
  EXPECT_EQ(field->text(), "10.0.0.1:47777");
  Type({K(Key::Home), K(Key::Delete), T("19"), K(Key::End), K(Key::LeftArrow), K(Key::Backspace)});
  EXPECT_EQ(field->text(), "190.0.0.1:4777");
  EXPECT_EQ(field->caret(), field->text().size() - 1);
  // The caret shows as a bar in the label, at its place.
  const std::string shown = label->text;
  EXPECT_TRUE(shown == "190.0.0.1:477|7" || shown == "190.0.0.1:477 7") << shown;
  Type({K(Key::Return)});
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(label->text, "190.0.0.1:4777");
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0], "190.0.0.1:4777");
}

TEST_F(Field, EscapePutsBackTheTextAndReachesNothingElse) {
  field->set_text("host:1");
  Tap();
  Type({T("23"), K(Key::Escape)});
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(field->text(), "host:1");
  EXPECT_TRUE(submitted.empty());
  // While it edited, the keys neither navigated nor went back; afterwards Escape goes back again.
  Tap();
  input_.PressKey(Key::DownArrow);
  input_.PressKey(Key::Escape);
  Frames(1);
  input_.ReleaseKey(Key::DownArrow);
  input_.ReleaseKey(Key::Escape);
  Type({K(Key::Escape)});
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(below->isSelected());
  input_.PressKey(Key::Escape);
  Frames(1);
  EXPECT_EQ(cancels, 1);
}

TEST_F(Field, PasteTakesTheClipboardsFirstLineWithinTheLimit) {
  field->characterLimit = 12;
  ASSERT_TRUE(SetClipboardText("192.168.1.20:4000\nsecond line"));
  Tap();
  Type({K(Key::V), T("a"), K(Key::V, true)});  // V alone types nothing; the system sends "a"
  EXPECT_EQ(field->text(), "a192.168.1.2");
  // A character that does not fit whole stays out; control characters never go in.
  field->set_text("");
  Type({T("\t1234567890\xc3\xa9"), T("\xc3\xa9")});
  EXPECT_EQ(field->text(), "1234567890\xc3\xa9");
}

TEST_F(Field, ThePadFocusesItStartsWithAAndCancelsWithB) {
  field->set_text("a:1");
  input_.PressPad(PadButton::DPadUp);  // nothing focused: a move focuses the nearest control
  Frames(1);
  input_.ReleasePad(PadButton::DPadUp);
  Frames(1);
  if (!field->isSelected()) {
    input_.PressPad(PadButton::DPadUp);
    Frames(1);
    input_.ReleasePad(PadButton::DPadUp);
    Frames(1);
  }
  ASSERT_TRUE(field->isSelected());
  input_.PressPad(PadButton::A);
  Frames(1);
  input_.ReleasePad(PadButton::A);
  Frames(1);
  ASSERT_TRUE(field->isEditing());
  Type({T("2")});
  input_.PressPad(PadButton::B);
  Frames(1);
  input_.ReleasePad(PadButton::B);
  Frames(1);
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(field->text(), "a:1");
  EXPECT_EQ(cancels, 0);
  // A again edits, and A ends it with the text kept.
  input_.PressPad(PadButton::A);
  Frames(1);
  input_.ReleasePad(PadButton::A);
  Frames(1);
  Type({T("2")});
  input_.PressPad(PadButton::A);
  Frames(1);
  input_.ReleasePad(PadButton::A);
  Frames(1);
  EXPECT_FALSE(field->isEditing());
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0], "a:12");
}

}  // namespace
