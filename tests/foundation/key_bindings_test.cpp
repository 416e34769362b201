// The flight's keys as the keys page changes them: refusals, gamepad buttons that follow, the reset,
// and the player's file (a broken one is kept aside, never overwritten).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "foundation/KeyBindings.h"
#include "support/TempDir.h"

namespace {

using engine::Key;
namespace KB = Quorvel::KeyBindings;

struct KeyBindingsTest : ::testing::Test {
  engine::InputModule input;
  void SetUp() override { KB::SetUp(engine::InputBindings::Defaults(), "", false); }
};

TEST_F(KeyBindingsTest, ARebindTakesAFreeKeyAndRefusesOneInUse) {
  const int version = KB::Version();
  std::string message;
  ASSERT_TRUE(KB::Rebind("Brakes", Key::K, message)) << message;
  EXPECT_EQ(KB::KeysOf("Brakes"), std::vector<Key>{Key::K});
  EXPECT_EQ(KB::KeyLabel("Brakes"), "K");
  EXPECT_NE(KB::Version(), version);  // the HUD redraws its labels

  const struct {
    const char* action;
    Key key;
    const char* message;
  } refused[] = {
      {"Guns", Key::K, "K IS ALREADY USED FOR BRAKES ON/OFF"},
      {"Guns", Key::PageUp, "PAGE UP IS ALREADY USED FOR THROTTLE UP"},  // a second key counts too
      {"Pause", Key::Escape, "ESCAPE IS ALREADY USED FOR BACK AND PAUSE"},
      {"Bomb", Key::Return, "RETURN IS ALREADY USED FOR THE MENUS"},
      {"Bomb", Key::F11, "F11 IS ALREADY USED FOR FULLSCREEN"},
  };
  for (const auto& c : refused) {
    const std::vector<Key> before = KB::KeysOf(c.action);
    EXPECT_FALSE(KB::Rebind(c.action, c.key, message));
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(KB::KeysOf(c.action), before);
  }
  // Its own key again is no conflict; an axis side takes one key in place of its two.
  EXPECT_TRUE(KB::Rebind("Brakes", Key::K, message));
  ASSERT_TRUE(KB::Rebind("ThrottleUp", Key::W, message)) << message;
  EXPECT_EQ(input.bindings().Find("Throttle")->positive, std::vector<Key>{Key::W});
  EXPECT_EQ(KB::KeysLabel("ThrottleDown"), "LEFT CTRL / PAGE DOWN");
}

TEST_F(KeyBindingsTest, GamepadButtonsFollowAndTheResetBringsTheShippedKeysBack) {
  std::string message;
  ASSERT_TRUE(KB::Rebind("Guns", Key::J, message));
  EXPECT_EQ(input.bindings().padKeys[static_cast<size_t>(engine::PadButton::A)], Key::J);  // A still shoots
  KB::ResetToDefaults();
  EXPECT_EQ(KB::KeysOf("Guns"), std::vector<Key>{Key::G});
  EXPECT_EQ(input.bindings().padKeys[static_cast<size_t>(engine::PadButton::A)], Key::G);
}

// The pad column: a free button or trigger takes the action's place, one in use is refused, a
// trigger on a lever's side works it as a lever, and the reset brings the shipped pad back.
TEST_F(KeyBindingsTest, APadRebindTakesAFreeButtonOrTriggerAndRefusesOneInUse) {
  using engine::PadButton;
  auto pad = [&](PadButton b) { return input.bindings().padKeys[static_cast<size_t>(b)]; };
  EXPECT_EQ(KB::PadsLabel("PitchUp"), "L-STICK / D-PAD \u2191");
  EXPECT_EQ(KB::PadLabel("ThrottleUp"), "RT");
  EXPECT_EQ(KB::PadLabel("Pause"), "-");  // Start always pauses, beside the page's pause key

  const struct {
    const char* action;
    PadButton button;
    const char* message;
  } refused[] = {
      {"Gear", PadButton::RightShoulder, "RB IS ALREADY USED FOR BOOST (HOLD)"},
      {"Guns", PadButton::Start, "START IS ALREADY USED FOR BACK AND PAUSE"},
      {"ThrottleUp", PadButton::LeftTrigger, "LT IS ALREADY USED FOR THROTTLE DOWN"},
      {"Bomb", PadButton::RightTrigger, "RT IS ALREADY USED FOR THROTTLE UP"},
      {"Guns", PadButton::DPadUp, "D-PAD \u2191 IS ALREADY USED FOR NOSE UP"},
  };
  std::string message;
  for (const auto& c : refused) {
    const int version = KB::Version();
    EXPECT_FALSE(KB::RebindPad(c.action, c.button, message)) << c.action;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(KB::Version(), version) << "nothing changes";
  }

  ASSERT_TRUE(KB::RebindPad("Bomb", PadButton::LeftStick, message)) << message;
  EXPECT_EQ(pad(PadButton::LeftStick), Key::M);
  EXPECT_EQ(pad(PadButton::B), Key::None);  // one pad button an action
  EXPECT_EQ(KB::PadLabel("Bomb"), "L3");
  // The left trigger freed, the throttle's lever moves to it and the right one is free.
  ASSERT_TRUE(KB::RebindPad("ThrottleDown", PadButton::B, message)) << message;
  ASSERT_TRUE(KB::RebindPad("ThrottleUp", PadButton::LeftTrigger, message)) << message;
  EXPECT_EQ(input.bindings().Find("Throttle")->gamepadAxis, static_cast<int>(engine::PadAxis::LeftTrigger));
  ASSERT_TRUE(KB::RebindPad("Boost", PadButton::RightTrigger, message)) << message;
  EXPECT_EQ(pad(PadButton::RightTrigger), Key::F);
  EXPECT_EQ(pad(PadButton::RightShoulder), Key::None);
  // What the pad acts as stays with the key when the key changes.
  ASSERT_TRUE(KB::Rebind("Boost", Key::J, message));
  EXPECT_EQ(pad(PadButton::RightTrigger), Key::J);

  KB::ResetToDefaults();
  EXPECT_EQ(pad(PadButton::B), Key::M);
  EXPECT_EQ(KB::PadLabel("ThrottleUp"), "RT");
  EXPECT_EQ(KB::PadLabel("Boost"), "RB");
}

TEST_F(KeyBindingsTest, SavingKeepsABrokenFileAside) {
  testing_support::TempDir dir;
  const std::string file = (dir / "input.json").string();
  std::string message, error;
  // No file named (a headless run): nothing is written.
  ASSERT_TRUE(KB::Rebind("Gear", Key::U, message));
  EXPECT_TRUE(KB::Save(error));

  dir.Write("input.json", "{\"buttons\": {\"Gear\": [\"Nope\"]}");
  KB::SetUp(engine::InputBindings::Defaults(), file, true);
  ASSERT_TRUE(KB::Save(error)) << error;
  EXPECT_EQ(dir.Read("input.json.broken"), "{\"buttons\": {\"Gear\": [\"Nope\"]}");
  engine::InputBindings back = engine::InputBindings::Defaults();
  ASSERT_TRUE(back.LoadFile(file, error)) << error;
  EXPECT_EQ(back.FindButton("Gear")->keys, std::vector<Key>{Key::U});
  // Saved again: the kept file stays as it was.
  ASSERT_TRUE(KB::Rebind("Gear", Key::Y, message));
  ASSERT_TRUE(KB::Save(error)) << error;
  EXPECT_EQ(dir.Read("input.json.broken"), "{\"buttons\": {\"Gear\": [\"Nope\"]}");
}

}  // namespace
