#pragma once
// Plays a scenario script against the running game, one step after another, through the same input
// path the keyboard and the mouse use: a click is a pointer press at the centre of the button in one
// frame and its release in the next, so a covered, hidden or disabled button cannot be clicked.
//
//   app::ScriptDriver driver(script, engine, input, render);
//   while (driver.BeforeFrame()) { engine.Frame(dt); driver.AfterFrame(); }
//   return driver.exitCode();
//
// Each finished step prints "script: LINE STEP: ok" on stdout; the first failing one logs
// "script FILE:LINE: STEP: what failed" and ends the run with exit code 1.
#include <string>

#include "app/Script.h"
#include "app/Theatre.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Selectable.h"

namespace app {

// A scripted run advances by this frame time, in a window too, so that it plays the same every time.
constexpr float kScriptFrameTime = 1.0f / 60.0f;

// Why a player could not click this control now (hidden, disabled, covered...); empty when they could.
std::string WhyNotClickable(const engine::ui::Selectable& s);
// Where a click on the control presses: its centre, in reference pixels (y down) as the input takes it.
engine::Vec2 ClickPoint(const engine::ui::Selectable& s);

class ScriptDriver {
 public:
  ScriptDriver(Script script, engine::Engine& engine, engine::InputModule& input, engine::RenderModule& render);
  // A new session of the program (a replay watched, or the game again after it): the script goes on there.
  void Rebind(engine::Engine& engine, engine::InputModule& input, engine::RenderModule& render);
  // The replay being watched, for the theatre's steps; none in the game's own session.
  void SetTheatre(Theatre* theatre, const engine::InputReplay* replay);

  // Steps the run cannot perform at all (a screenshot without a picture); checked before the first frame.
  static bool CheckRunnable(const Script& script, bool canScreenshot, std::string& error);

  // Performs the steps that need no frame and starts the next one that does; false once the run
  // is over (quit, the end of the script or a failure).
  bool BeforeFrame();
  // Looks at what the frame did for the step under way.
  void AfterFrame();
  // Ends the run at the step under way for a reason outside the script (the window was closed).
  void Interrupt(const std::string& why);
  // The game itself ended (its Quit button): the run is over, a success when the step under way
  // was the script's last.
  void GameQuit();

  bool done() const { return done_; }
  // The pad the pad steps press (plugged in at the start of a script that has them).
  engine::VirtualPad& pad() { return pad_; }
  // A wait-real step is under way: a run without a window must let real time pass too, for what
  // goes on outside the frames (an answer over the network), so it holds each frame to its length.
  bool waitingRealTime() const {
    return !done_ && index_ < script_.steps.size() && script_.steps[index_].kind == ScriptStep::Kind::WaitReal;
  }
  int exitCode() const { return exitCode_; }

 private:
  enum class Poll { Pending, Done, Failed };
  Poll Start(const ScriptStep& s);
  Poll Check(const ScriptStep& s, bool afterFrame);
  Poll Fail(const std::string& what);
  Poll StartClick(const ScriptStep& s);
  Poll CheckPad(const ScriptStep& s);
  Poll ExpectStore(const ScriptStep& s);
  Poll StartTheatre(const ScriptStep& s);
  Poll ExpectChecksum();
  std::string OpenWindowNames() const;

  Script script_;
  engine::Engine* engine_;
  engine::InputModule* input_;
  engine::RenderModule* render_;
  engine::VirtualPad pad_;
  std::string padError_;
  Theatre* theatre_ = nullptr;
  const engine::InputReplay* replay_ = nullptr;
  size_t index_ = 0;
  bool started_ = false;
  bool done_ = false;
  int exitCode_ = 0;

  // The step under way.
  double gameStart_ = 0, realStart_ = 0;
  long framesRun_ = 0, holdFrames_ = 0;
  int phase_ = 0;
  engine::Ref<engine::ui::Selectable> clicked_;
  engine::Vec2 clickAt_;  // reference pixels, y down
};

}  // namespace app
