// What a click and a key of a script reach: only a shown, uncovered, interactable button, through
// the engine's pointer input; the failure lines a script writer reads.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "engine/ui/UIFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Plays script text through the real parser and driver against a running engine, then checks click
// counts, logged errors and clocks. SetUp lays out one button for each case a click can meet:
// free, covered, not interactable, and two that share a label. Play builds a new driver for each
// script, but the scene, the clock, the counters and the collected errors carry over between runs
// in the same test. Tests that play several scripts therefore clear the errors or compare against
// a starting value.
class ScriptDriverTest : public enginetest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Taken out and added again below so that the event module joins the engine after input_, not
    // before it.
    E().RemoveModule(events.get());
    events->SetInput(nullptr);  // the engine's input, as in the game
    E().AddModule(&input_);
    E().AddModule(events.get());
    E().AddModule(&render_);

    Canvas* canvas = MakeCanvas();
    open_ = PlaceButton(canvas->gameObject(), "OpenButton", {100, 100, 300, 100});
    Label(open_, "GO\nNOW");
    covered_ = PlaceButton(canvas->gameObject(), "CoveredButton", {500, 100, 300, 100});
    // The sheet's box, 450 to 850 by 50 to 250, contains the whole button at 500 to 800 by 100 to
    // 200, so no point of the button is left uncovered.
    PlaceImage(canvas->gameObject(), "Sheet", {450, 50, 400, 200});  // lies over it
    Button* off = PlaceButton(canvas->gameObject(), "OffButton", {100, 400, 300, 100});
    off->set_interactable(false);
    Label(PlaceButton(canvas->gameObject(), "TwinA", {500, 400, 300, 100}), "TWIN");
    Label(PlaceButton(canvas->gameObject(), "TwinB", {900, 400, 300, 100}), "TWIN");
    open_->onClick.Add([this] { ++openClicks_; });
    covered_->onClick.Add([this] { ++coveredClicks_; });
  }
  void TearDown() override {
    // The engine was given pointers to these two members, so they are taken out before the base
    // class tears down.
    E().RemoveModule(&render_);
    E().RemoveModule(&input_);
    UITest::TearDown();
  }
  static void Label(Button* b, const std::string& text) {
    Place(b->gameObject(), "Label", {0, 0, 300, 100})->AddComponent<Text>()->text = text;
  }
  // Runs the script to its end; the exit code.
  int Play(const std::string& text) {
    app::Script script;
    std::string error;
    EXPECT_TRUE(app::ParseScript(text, "s.txt", script, error)) << error;
    app::ScriptDriver driver(script, E(), input_, render_);
    // The frame cap keeps a script that never ends from hanging the test; the done() check below
    // then fails.
    for (int i = 0; i < 10000 && driver.BeforeFrame(); ++i) {
      E().Frame(app::kScriptFrameTime);
      driver.AfterFrame();
    }
    EXPECT_TRUE(driver.done());
    return driver.exitCode();
  }
  std::string Errors() const {
    std::string out;
    for (const auto& e : errors) out += e + "\n";
    return out;
  }

  InputModule input_;
  RenderModule render_;
  Button *open_ = nullptr, *covered_ = nullptr;
  int openClicks_ = 0, coveredClicks_ = 0;
};

TEST_F(ScriptDriverTest, AClickPressesAndReleasesOnTheButtonByNameOrAnyLineOfItsText) {
  // "go" matches the first line of "GO\nNOW" despite its case, and "NOW" matches the second.
  EXPECT_EQ(Play("click OpenButton\nclick go\nclick NOW\n"), 0) << Errors();
  EXPECT_EQ(openClicks_, 3);
}

TEST_F(ScriptDriverTest, WhatCannotBeClickedFailsWithTheReason) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"click CoveredButton", "script s.txt:1: click CoveredButton: no clickable button is named CoveredButton: "
                              "Canvas/CoveredButton (covered by Canvas/Sheet)"},
      {"\nclick OffButton", "script s.txt:2: click OffButton: no clickable button is named OffButton: "
                            "Canvas/OffButton (not interactable)"},
      {"click twin", "script s.txt:1: click twin: several buttons are named twin: Canvas/TwinA, Canvas/TwinB"},
      {"click Nothing", "script s.txt:1: click Nothing: no button is named Nothing (clickable now: OpenButton \"GO / NOW\", "
                        "TwinA \"TWIN\", TwinB \"TWIN\")"},
  };
  for (const auto& c : cases) {
    errors.clear();
    // The extra click would raise openClicks_ if the driver carried on past the failed step.
    EXPECT_EQ(Play(std::string(c.script) + "\nclick OpenButton\n"), 1) << c.script;
    ASSERT_EQ(errors.size(), 1u) << Errors();
    EXPECT_EQ(errors[0], c.error);
  }
  EXPECT_EQ(coveredClicks_, 0);
  EXPECT_EQ(openClicks_, 0);  // the run stopped at the failure
}

TEST_F(ScriptDriverTest, KeysAreHeldForTheirTimeAndWaitsCountGameOrRealTime) {
  int held = 0, downs = 0;
  struct Probe : Component {
    int *held, *downs;
    void Update() override {
      *held += Input::GetKey(Key::LeftShift);
      *downs += Input::GetKeyDown(Key::LeftShift);
    }
  };
  auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  probe->held = &held;
  probe->downs = &downs;
  EXPECT_EQ(Play("key leftshift 0.5\nkey LeftShift\n"), 0) << Errors();
  // One down per key step shows that the key was released between the two.
  EXPECT_EQ(downs, 2);
  // 0.5 s at 1/60 s a frame gives 30; the step without a time holds the key for a single frame.
  EXPECT_EQ(held, 31);  // 30 frames, then one

  const double start = E().time().time;
  EXPECT_EQ(Play("wait 2\n"), 0);
  EXPECT_NEAR(E().time().time - start, 2.0, 1e-3);
  E().time().timeScale = 0;  // paused: real time goes on, game time stands still
  const double real = E().time().unscaledTime;
  EXPECT_EQ(Play("wait-real 1.5\n"), 0);
  EXPECT_NEAR(E().time().unscaledTime - real, 1.5, 1e-3);
  errors.clear();
  // timeScale is still 0, so a wait in game time cannot finish and has to fail.
  EXPECT_EQ(Play("wait 1\n"), 1);
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 tests only the start of the message, whose ending is left open.
  EXPECT_EQ(errors[0].rfind("script s.txt:1: wait 1: game time stood still", 0), 0u) << errors[0];
}

}  // namespace
