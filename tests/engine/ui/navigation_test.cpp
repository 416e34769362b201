#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace engine;
using namespace engine::ui;
using enginetest::UITest;

namespace {
class Navigation : public UITest {
 protected:
  // Three buttons in a row across the middle and one under the middle one.
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas();
    left = PlaceButton(canvas->gameObject(), "Left", {260, 500, 300, 80});
    middle = PlaceButton(canvas->gameObject(), "Middle", {810, 500, 300, 80});
    right = PlaceButton(canvas->gameObject(), "Right", {1360, 500, 300, 80});
    below = PlaceButton(canvas->gameObject(), "Below", {810, 300, 300, 80});
    Frames(1);
  }
  void Key(Vec2 move, bool submit = false, bool cancel = false) {
    input.state.move = move;
    input.state.submit = submit;
    input.state.cancel = cancel;
    Frames(1);
    input.state = {};
    Frames(1);
  }
  std::string Focus() { return events->selected() ? events->selected()->name() : "none"; }

  Canvas* canvas = nullptr;
  Button *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr;
};
}  // namespace

TEST_F(Navigation, ArrowsMoveTheFocusAndSubmitPresses) {
  Key({1, 0});  // the first move only shows the focus, on the control nearest the centre
  EXPECT_EQ(Focus(), "Middle");
  EXPECT_TRUE(events->navigating());
  EXPECT_EQ(middle->currentState(), Selectable::State::Selected);

  struct Step {
    Vec2 move;
    const char* focus;
  };
  for (Step s : {Step{{1, 0}, "Right"}, Step{{1, 0}, "Right"}, Step{{0, -1}, "Below"}, Step{{0, 1}, "Middle"},
                 Step{{-1, 0}, "Left"}, Step{{-1, 0}, "Left"}, Step{{0, 1}, "Left"}}) {
    Key(s.move);
    EXPECT_EQ(Focus(), s.focus);
  }
  EXPECT_EQ(middle->currentState(), Selectable::State::Normal);

  int clicks = 0;
  left->onClick.Add([&] { ++clicks; });
  input.state.submit = true;
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left->currentState(), Selectable::State::Pressed);  // held: the pressed look
  Frames(3);
  EXPECT_EQ(clicks, 1);  // no repeat while held
  input.state.submit = false;
  Frames(1);
  EXPECT_EQ(left->currentState(), Selectable::State::Selected);

  int cancels = 0;
  events->onCancel.Add([&] { ++cancels; });
  Key({}, false, true);
  EXPECT_EQ(cancels, 1);

  // The pointer takes over: the focus frame goes, the pressed control keeps the focus.
  Click({900, 340});
  EXPECT_FALSE(events->navigating());
  EXPECT_EQ(Focus(), "Below");
}

TEST_F(Navigation, OnlyReachableControlsTakeTheFocus) {
  middle->Select();
  Key({1, 0});
  EXPECT_EQ(Focus(), "Right");

  right->set_interactable(false);
  Key({-1, 0});  // the selection is no longer usable: focus starts again from the centre
  EXPECT_EQ(Focus(), "Middle");
  Key({1, 0});
  EXPECT_EQ(Focus(), "Middle");  // nothing usable to the right

  // A pop-up with a blocker over everything: only its button can be reached.
  Canvas* popup = MakeCanvas("Popup", 10);
  PlaceImage(popup->gameObject(), "Dim", {0, 0, 1920, 1080})->color = {0, 0, 0, 0.5f};
  Button* ok = PlaceButton(popup->gameObject(), "OK", {1500, 100, 200, 80});
  Frames(1);
  Key({-1, 0});
  EXPECT_EQ(Focus(), "OK");
  for (Vec2 m : {Vec2{-1, 0}, Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}}) {
    Key(m);
    EXPECT_EQ(Focus(), "OK");
  }
  popup->gameObject()->SetActive(false);
  Key({0, 1});
  EXPECT_EQ(Focus(), "Middle");
  (void)ok;
}

TEST_F(Navigation, HeldDirectionRepeatsAfterADelay) {
  Button* more = PlaceButton(canvas->gameObject(), "More", {1700, 500, 200, 80});
  events->repeatDelay = 0.5f;
  events->repeatInterval = 0.25f;
  left->Select();
  input.state.move = {1, 0};
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) {
    Frames(1, 0.125f);
    seen.push_back(Focus());
  }
  // A move at once, the first repeat after the delay, then one every interval.
  EXPECT_EQ(seen, (std::vector<std::string>{"Middle", "Middle", "Middle", "Middle", "Right", "Right", "More"}));
  (void)more;
}

TEST_F(Navigation, SliderTakesMovesAlongItsAxis) {
  GameObject* g = Place(canvas->gameObject(), "Slider", {810, 800, 300, 40});
  g->AddComponent<Image>();
  auto* slider = g->AddComponent<Slider>();
  slider->set_value(0.5f);
  Frames(1);
  slider->Select();
  Key({1, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  Key({-1, 0});
  Key({-1, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  EXPECT_EQ(Focus(), "Slider");
  Key({0, -1});
  EXPECT_EQ(Focus(), "Middle");
}
