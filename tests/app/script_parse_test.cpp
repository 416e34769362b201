// Reading scenario scripts: every step form, and the errors a script writer meets before any frame.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"
#include "support/TempDir.h"

namespace {

using Kind = app::ScriptStep::Kind;

TEST(ScriptParse, EveryStepWithCommentsAndBlankLines) {
  app::Script s;
  std::string error;
  ASSERT_TRUE(app::ParseScript("# a fresh save\n"
                               "\n"
                               "window mainmenuwindow   # any case\n"
                               "wait 1.5\n"
                               "wait-real 0\n"
                               "click  Main Menu \n"
                               "key leftshift 2\n"
                               "key Escape\n"
                               "window ResultWindow 90\n"
                               "no-window PauseWindow\n"
                               "expect-store wins >= 1\n"
                               "expect-store name != Ace\n"
                               "\v   # a line of white space the trim keeps (found by fuzzing: it crashed)\n"
                               "screenshot out dir/map.png\n"
                               "quit\n",
                               "s.txt", s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 12u);
  EXPECT_EQ(s.steps[0].kind, Kind::Window);
  // The name takes the spelling of the template field, not the script's, so later lookups can
  // compare it exactly.
  EXPECT_EQ(s.steps[0].name, "MainMenuWindow");
  // No time was written, so the step gets the default of 10 seconds; step 6 writes its own 90.
  EXPECT_EQ(s.steps[0].seconds, 10);
  // Lines count from 1 and include the skipped ones, so errors point at the line an editor shows.
  EXPECT_EQ(s.steps[0].line, 3);
  // The step's text loses its trailing comment and spaces but keeps the script's own case, unlike
  // the name.
  EXPECT_EQ(s.steps[0].text, "window mainmenuwindow");
  EXPECT_EQ(s.steps[1].seconds, 1.5);
  EXPECT_EQ(s.steps[2].kind, Kind::WaitReal);
  EXPECT_EQ(s.steps[3].kind, Kind::Click);
  // Spaces around the name go and the one inside stays, so a control's name needs no quotes.
  EXPECT_EQ(s.steps[3].name, "Main Menu");
  EXPECT_EQ(s.steps[4].key, engine::Key::LeftShift);
  EXPECT_EQ(s.steps[4].seconds, 2);
  EXPECT_EQ(s.steps[5].key, engine::Key::Escape);
  EXPECT_EQ(s.steps[5].seconds, 0);  // one frame
  EXPECT_EQ(s.steps[6].seconds, 90);
  EXPECT_EQ(s.steps[7].kind, Kind::NoWindow);
  // The operator and value stay text; whether they compare as numbers is settled when the stored
  // value is known.
  EXPECT_EQ(s.steps[8].op, ">=");
  EXPECT_EQ(s.steps[8].value, "1");
  // The file is the rest of the line, so a path may hold a space.
  EXPECT_EQ(s.steps[10].name, "out dir/map.png");
  EXPECT_EQ(s.steps[11].kind, Kind::Quit);
}

TEST(ScriptParse, PadSteps) {
  app::Script s;
  std::string error;
  ASSERT_TRUE(app::ParseScript("pad leftshoulder 0.5\npad-axis RightTrigger 0.25\npad-axis LeftY -1 2\npad-family shapes\n",
                               "s.txt", s, error))
      << error;
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_TRUE(s.UsesPad());
  EXPECT_EQ(s.steps[0].padButton, engine::PadButton::LeftShoulder);
  EXPECT_EQ(s.steps[0].seconds, 0.5);
  EXPECT_EQ(s.steps[1].padAxis, engine::PadAxis::RightTrigger);
  EXPECT_FLOAT_EQ(s.steps[1].padValue, 0.25f);
  EXPECT_FALSE(s.steps[1].held);  // it stays there
  // The third word makes the difference: "LeftY -1 2" is held for 2 seconds, while "RightTrigger
  // 0.25" gives no time.
  EXPECT_TRUE(s.steps[2].held);
  EXPECT_EQ(s.steps[3].padFamily, engine::PadFamily::Shapes);
  // Parsing into the same script must replace its steps: were the pad steps kept, UsesPad would
  // still be true.
  ASSERT_TRUE(app::ParseScript("key G\n", "s.txt", s, error));
  EXPECT_FALSE(s.UsesPad());
}

TEST(ScriptParse, ErrorsNameTheFileAndLine) {
  const struct {
    const char* text;
    // Only the beginning of the error, without its leading "script ". Rows that quote a list of
    // names stop early, so names added further on don't break them.
    const char* message;
  } cases[] = {
      {"fly 3", "s.txt:1: unknown step 'fly' (steps: wait, wait-real, click"},
      {"\n\nwait", "s.txt:3: usage: wait SECONDS"},
      {"wait soon", "s.txt:1: 'soon' is not a number of seconds"},
      {"wait -1", "s.txt:1: '-1' is not a number of seconds"},
      {"wait 1 2", "s.txt:1: usage: wait SECONDS"},
      {"wait-real inf", "s.txt:1: 'inf' is not a number of seconds"},
      {"click", "s.txt:1: usage: click NAME"},
      {"click # only a comment", "s.txt:1: usage: click NAME"},
      {"key Hyperspace", "s.txt:1: unknown key 'Hyperspace'"},
      {"key G long", "s.txt:1: 'long' is not a number of seconds"},
      {"window HangarWindow", "s.txt:1: no window template field 'HangarWindow' (windows: SplashScreenWindow"},
      {"window ResultWindow 5 6", "s.txt:1: usage: window NAME [SECONDS]"},
      {"no-window", "s.txt:1: usage: no-window NAME"},
      {"expect-store wins 1", "s.txt:1: usage: expect-store KEY OP VALUE"},
      {"expect-store wins =~ 1", "s.txt:1: '=~' is not a comparison"},
      {"expect-store wins < many", "s.txt:1: 'many' is not a number, so only == and != compare it"},
      {"screenshot", "s.txt:1: usage: screenshot FILE"},
      {"quit now", "s.txt:1: usage: quit"},
      {"pad Z", "s.txt:1: unknown pad button 'Z' (buttons: A, B, X, Y, Back"},
      {"pad A B C", "s.txt:1: usage: pad BUTTON [SECONDS]"},
      {"pad-axis LeftZ 1", "s.txt:1: unknown pad axis 'LeftZ' (axes: LeftX"},
      {"pad-axis LeftTrigger -0.5", "s.txt:1: '-0.5' is not a value of that axis (0 to 1)"},
      {"pad-axis LeftX 2", "s.txt:1: '2' is not a value of that axis (-1 to 1)"},
      {"pad-family Round", "s.txt:1: unknown pad family 'Round' (Letters or Shapes)"},
  };
  // Each row gets a fresh script and error, so a message left by an earlier row can't pass for
  // this one's.
  for (const auto& c : cases) {
    app::Script s;
    std::string error;
    EXPECT_FALSE(app::ParseScript(c.text, "s.txt", s, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "\n\nwait" must give an error that begins "script s.txt:3: usage: wait SECONDS".
    EXPECT_EQ(error.rfind(std::string("script ") + c.message, 0), 0u) << c.text << "\n  gave: " << error;
  }
}

TEST(ScriptParse, AMissingFileIsAnError) {
  testing_support::TempDir dir;
  app::Script s;
  std::string error;
  // Nothing writes this file into the folder, so the load fails on reading, before there is a line
  // to name.
  const std::string path = (dir / "none.txt").string();
  EXPECT_FALSE(app::LoadScript(path, s, error));
  EXPECT_NE(error.find("script " + path + ": cannot be read"), std::string::npos) << error;
}

TEST(ScriptParse, StoreComparisons) {
  const struct {
    const char *stored, *op, *expected;
    // `number` tells whether the stored value is a number. With it, "3" equals "3.0", which as
    // text would differ; "3" against "three" is simply unequal, not an error.
    bool number, result;
  } cases[] = {
      {"3", ">=", "1", true, true},  {"3", "<", "1", true, false}, {"3", "==", "3.0", true, true},
      {"0.5", "<=", "0.5", true, true}, {"Ace", "==", "Ace", false, true}, {"Ace", "!=", "Ace", false, false},
      {"3", "==", "three", true, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected answer, so a call that succeeds without setting it
    // fails the check.
    bool result = !c.result;
    std::string error;
    // True here means the two values could be compared; whether the comparison held is in
    // `result`.
    ASSERT_TRUE(app::CompareStoreValue(c.stored, c.number, c.op, c.expected, result, error)) << error;
    EXPECT_EQ(result, c.result) << c.stored << " " << c.op << " " << c.expected;
  }
  bool result = false;
  std::string error;
  // Ordering needs numbers on both sides. The parser already refuses "wins < many", but a stored
  // "Ace" shows up only when the script runs, so the comparison itself must report it.
  EXPECT_FALSE(app::CompareStoreValue("Ace", false, ">", "1", result, error));
  EXPECT_NE(error.find("'Ace' is not a number"), std::string::npos);
}

}  // namespace
