// The flight school's texts name the player's keys once they differ from the shipped ones.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"
#include "tutorial/TutorialKeyNames.h"

namespace {

TEST(TutorialKeyNames, TheTextsNameTheKeysAsBound) {
  engine::InputModule input;
  Quorvel::KeyBindings::SetUp(engine::InputBindings::Defaults(), "", false);
  const std::string brakes = "Tap the BRAKE switch to release them (key\u00a0B).";
  const std::string throttle = "Push the lever up (hold Shift or Page\u00a0Up).";
  EXPECT_EQ(Quorvel::WithBoundKeys(brakes), brakes);  // the shipped keys: the text as written
  std::string message;
  ASSERT_TRUE(Quorvel::KeyBindings::Rebind("Brakes", engine::Key::K, message));
  ASSERT_TRUE(Quorvel::KeyBindings::Rebind("ThrottleUp", engine::Key::RightShift, message));
  EXPECT_EQ(Quorvel::WithBoundKeys(brakes), "Tap the BRAKE switch to release them (key\u00a0K).");
  EXPECT_EQ(Quorvel::WithBoundKeys(throttle), "Push the lever up (hold RIGHT\u00a0SHIFT).");
  Quorvel::KeyBindings::ResetToDefaults();
  EXPECT_EQ(Quorvel::WithBoundKeys(throttle), throttle);
}

// With the pad in hand the texts name its buttons, as the pad labels them, and go back to the keys
// when a key is pressed.
class TutorialKeyNamesWithAPad : public enginetest::EngineTest {};

TEST_F(TutorialKeyNamesWithAPad, TheTextsNameItsButtons) {
  engine::InputModule input;
  E().AddModule(&input);
  Quorvel::KeyBindings::SetUp(engine::InputBindings::Defaults(), "", false);
  auto frame = [&] { Frames(1); };
  input.PressPad(engine::PadButton::A);
  frame();
  const struct {
    const char* shipped;
    const char* withPad;
  } cases[] = {
      {"Tap the BOMB button (key\u00a0M).", "Tap the BOMB button (button\u00a0B)."},
      {"(hold\u00a0F).", "(hold\u00a0RB)."},
      {"(hold Shift or Page\u00a0Up)", "(hold RT)"},
      {"(Ctrl or Page\u00a0Down)", "(LT)"},
      {"(Up\u00a0Arrow)", "(D-PAD\u00a0\u2191 or L-STICK)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quorvel::WithBoundKeys(c.shipped), c.withPad) << c.shipped;
  // A rebound pad button shows at once.
  std::string message;
  ASSERT_TRUE(Quorvel::KeyBindings::RebindPad("Bomb", engine::PadButton::LeftStick, message)) << message;
  EXPECT_EQ(Quorvel::WithBoundKeys("(key\u00a0M)"), "(button\u00a0L3)");
  input.ReleasePad(engine::PadButton::A);
  input.PressKey(engine::Key::X);
  frame();
  EXPECT_EQ(Quorvel::WithBoundKeys("(key\u00a0M)"), "(key\u00a0M)");
  Quorvel::KeyBindings::ResetToDefaults();
  E().RemoveModule(&input);
}

}  // namespace
