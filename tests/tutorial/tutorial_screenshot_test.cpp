// Every full tutorial panel drawn offscreen over its mission of the shipped main scene: the dim, the
// card, the lifted control with the hand and brackets on it, and the buttons once revealed.
// SKYREND_SCREENSHOT_DIR keeps the pictures (tutorial_<panel>.png).
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "support/OffscreenShot.h"

using namespace Quorvel;

namespace {

class TutorialScreenshot : public testing_support::OffscreenTest<tutorialtest::TutorialTest> {};

// The card's dark olive fill.
bool Olive(engine::Color32 c) { return c.g > c.b && c.r < 110 && c.g < 120; }

TEST_F(TutorialScreenshot, EveryFullPanelDrawsItsCardOverTheBattlefield) {
  struct Shot {
    TutorialID id;
    const char* file;
    int mission;
  };
  const Shot shots[] = {
      {TutorialID::Intro, "tutorial_intro.png", -1},
      {TutorialID::Throttle, "tutorial_throttle.png", -1},
      {TutorialID::Joystick, "tutorial_joystick.png", -1},
      {TutorialID::CanYouSee, "tutorial_can_you_see.png", 9},
      {TutorialID::Landing, "tutorial_landing.png", -1},
      {TutorialID::GreatLanding, "tutorial_great_landing.png", -1},
      {TutorialID::Attention, "tutorial_attention.png", -2},
      {TutorialID::AnotherGroup, "tutorial_another_group.png", -2},
      {TutorialID::Burner, "tutorial_burner.png", -2},
      {TutorialID::ApplyBrake, "tutorial_apply_brake.png", -1},
      {TutorialID::Revive, "tutorial_revive.png", -1},
      {TutorialID::ThrottleDown, "tutorial_throttle_down.png", -1},
  };
  store->selectedAirplane(135);  // flies mission 9 with its fuel station
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    Load(s.mission);
    Frames(3);
    // The three weapon panels as the flow opens them: the button comes with its panel.
    if (s.id == TutorialID::Attention) tc->ShowTutorialAttention();
    else if (s.id == TutorialID::AnotherGroup) tc->ShowTutorialAnotherGroup();
    else if (s.id == TutorialID::Burner) tc->ShowTutorialBurner();
    else ui->ShowTutorialsWindow(s.id);
    Frames(40);  // the buttons come 0.5 s later
    const engine::Image& img = Picture(s.file);
    EXPECT_TRUE(Olive(img.At(820, 1079 - 430)));
    ASSERT_TRUE(Window());
    Window()->Close();
  }
  // An instruction: the hand and the brackets alone, over the running game.
  Load(1);
  ui->ShowInstructionTutorialsWindow(TutorialID::Intro);
  Frames(40);
  Picture("tutorial_pointer.png");
  EXPECT_FALSE(Paused());
}

}  // namespace
