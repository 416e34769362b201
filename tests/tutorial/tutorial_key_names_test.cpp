// The flight school's texts name the player's keys once they differ from the shipped ones.
#include <gtest/gtest.h>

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

}  // namespace
