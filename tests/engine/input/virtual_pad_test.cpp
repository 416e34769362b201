// The virtual pad travels SDL's own path: plugged in, opened by the input as a game controller, its
// buttons, sticks and triggers arrive as a real pad's do, and the rumble the game asks for reaches it.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"

using namespace engine;

namespace {

class VirtualPadTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = std::make_unique<InputModule>(true);
    E().AddModule(input.get());
  }
  void TearDown() override {
    pad.Detach();
    E().RemoveModule(input.get());
    input.reset();
    EngineTest::TearDown();
  }
  void Plug(PadFamily family) {
    std::string error;
    ASSERT_TRUE(pad.Attach(family, error)) << error;
    Frames(2);
    ASSERT_EQ(input->openPadCount(), 1);
  }
  std::unique_ptr<InputModule> input;
  VirtualPad pad;
};

TEST_F(VirtualPadTest, ButtonsSticksAndTriggersArriveAsAPadsDo) {
  Plug(PadFamily::Letters);
  EXPECT_EQ(input->padFamily(), PadFamily::Letters);
  pad.SetButton(PadButton::A, true);
  Frames(1);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(Input::GetButtonDown("Guns"));  // A acts as the shoot key
  EXPECT_TRUE(input->padIsLastDevice());
  pad.SetButton(PadButton::A, false);
  Frames(1);
  EXPECT_FALSE(Input::GetPadButton(PadButton::A));

  pad.SetAxis(PadAxis::LeftY, -1);  // stick back: nose up
  Frames(1);
  EXPECT_NEAR(input->GetAxis("Vertical"), 1.0f, 1e-3);

  // A trigger is a button past half way: the left one takes the throttle off.
  pad.SetAxis(PadAxis::LeftTrigger, 0.3f);
  Frames(1);
  EXPECT_FALSE(Input::GetPadButton(PadButton::LeftTrigger));
  pad.SetButton(PadButton::LeftTrigger, true);
  Frames(1);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::LeftTrigger));
  EXPECT_TRUE(Input::GetAxisKey("Throttle", -1));
  EXPECT_NEAR(input->GetPadAxis(PadAxis::LeftTrigger), 1.0f, 1e-3);

  // A key turns the prompts back to the keyboard.
  input->PressKey(Key::B);
  Frames(1);
  EXPECT_FALSE(input->padIsLastDevice());
}

TEST_F(VirtualPadTest, APadOfTheShapesFamilySaysSoAndTakesTheRumble) {
  Plug(PadFamily::Shapes);
  EXPECT_EQ(input->padFamily(), PadFamily::Shapes);
  EXPECT_EQ(PadButtonDisplayName(PadButton::A, input->padFamily()), "\u2715");
  EXPECT_EQ(PadButtonDisplayName(PadButton::RightTrigger, PadFamily::Letters), "RT");
  input->Rumble(0.5f, 1.0f, 0.2f);
  EXPECT_EQ(pad.rumbles().count, 1);
  EXPECT_NEAR(pad.rumbles().low, 0.5f, 0.01f);
  EXPECT_NEAR(pad.rumbles().high, 1.0f, 0.01f);
}

}  // namespace

// Two pads are told apart by their instance id; the merged view still sees both.
TEST_F(VirtualPadTest, EachPadHasItsOwnViewBesideTheMergedOne) {
  Plug(PadFamily::Letters);
  VirtualPad second;
  std::string error;
  ASSERT_TRUE(second.Attach(PadFamily::Letters, error)) << error;
  Frames(2);
  const int one = pad.instanceId(), two = second.instanceId();
  ASSERT_NE(one, two);
  EXPECT_EQ(input->openPadIds(), (std::vector<int>{one, two}));

  second.SetButton(PadButton::A, true);
  second.SetAxis(PadAxis::LeftY, -1);
  Frames(1);
  EXPECT_EQ(input->padPressedThisFrame(), two);
  EXPECT_TRUE(input->GetPadButtonDown(two, PadButton::A));
  EXPECT_FALSE(input->GetPadButton(one, PadButton::A));
  EXPECT_NEAR(input->GetPadAxis(two, PadAxis::LeftY), -1.0f, 1e-3);
  EXPECT_EQ(input->GetPadAxis(one, PadAxis::LeftY), 0.0f);
  EXPECT_TRUE(Input::GetPadButton(PadButton::A));  // the merged view, as the menus read it
  Frames(1);
  EXPECT_EQ(input->padPressedThisFrame(), -1);
  EXPECT_TRUE(input->GetPadButton(two, PadButton::A));  // held, no longer down
  EXPECT_FALSE(input->GetPadButtonDown(two, PadButton::A));

  // A trigger past half way is a button on its own pad only.
  pad.SetAxis(PadAxis::RightTrigger, 1);
  Frames(1);
  EXPECT_TRUE(input->GetPadButton(one, PadButton::RightTrigger));
  EXPECT_FALSE(input->GetPadButton(two, PadButton::RightTrigger));

  // Pulled out, the pad holds nothing and is no longer listed.
  second.Detach();
  Frames(2);
  EXPECT_EQ(input->openPadIds(), (std::vector<int>{one}));
  EXPECT_FALSE(input->GetPadButton(two, PadButton::A));
}
