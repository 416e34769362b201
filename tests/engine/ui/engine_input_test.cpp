#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/input/Input.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The event system reading the engine's InputModule, which tests script in reference pixels (y down).
class EngineInput : public enginetest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    E().RemoveModule(events.get());
    events->SetInput(nullptr);
    E().AddModule(&input_);  // the input module opens the frame
    E().AddModule(events.get());
  }
  void TearDown() override {
    E().RemoveModule(&input_);
    UITest::TearDown();
  }
  InputModule input_;
};
}  // namespace

TEST_F(EngineInput, TapsInOneFrameClickAndKeysNavigate) {
  Canvas* canvas = MakeCanvas();
  Button* a = PlaceButton(canvas->gameObject(), "A", {100, 100, 300, 100});  // rows 880..980 on the picture
  Button* b = PlaceButton(canvas->gameObject(), "B", {500, 100, 300, 100});
  int clicksA = 0, clicksB = 0;
  a->onClick.Add([&] { ++clicksA; });
  b->onClick.Add([&] { ++clicksB; });

  input_.PointerDown({200, 930}, 3);  // a finger down and up within one frame
  input_.PointerUp({200, 930}, 3);
  Frames(1);
  EXPECT_EQ(clicksA, 1);

  input_.PointerMove({600, 930});  // the mouse hovers over B
  Frames(1);
  EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
  input_.PointerDown({600, 930});
  Frames(1);
  input_.PointerUp({600, 930});
  Frames(1);
  EXPECT_EQ(clicksB, 1);

  a->Select();
  input_.PressKey(Key::RightArrow);
  Frames(1);
  input_.ReleaseKey(Key::RightArrow);
  Frames(1);
  EXPECT_EQ(events->selected(), b->gameObject());
  input_.PressPad(PadButton::A);
  Frames(1);
  input_.ReleasePad(PadButton::A);
  Frames(1);
  EXPECT_EQ(clicksB, 2);

  // Switched off while flying: the arrows leave the focus alone.
  events->navigationEnabled = false;
  input_.PressKey(Key::LeftArrow);
  Frames(1);
  EXPECT_EQ(events->selected(), b->gameObject());
  EXPECT_FALSE(events->navigating());
}
