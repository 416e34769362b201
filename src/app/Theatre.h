#pragma once
// The replay theatre: a recording played in the game's window (or headless under a script) with
// the viewer's own controls, which never reach the game: pause, speeds 0.25x to 4x, a frame step,
// seeking, the interface on and off, and a free camera. Seeking ahead runs the frames undrawn; back,
// the run starts again from the recording's start (the program's next session) and runs undrawn to
// the second, so that it lands on the very state straight play reaches there. A bar at the top
// says where the replay is and takes a click to seek.
//
// Keys: Space pause, Left/Right 5 s back/ahead, Minus/Equals slower/faster, Period one frame
// (paused), H interface, W A S D the camera (C centres it), Escape leave.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/render/RenderModule.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui

namespace app {

class Theatre {
 public:
  // Times are the replay's own: second 0 is its origin frame (a kept flight's take-off, which the
  // theatre runs to undrawn first). A seek lands on the first frame of a whole second of the
  // recording's game time, where the recording holds a state checksum.
  struct Start {
    long frame = 0;        // the origin
    double second = -1;    // run undrawn to this second after the origin (a seek back)
    bool paused = false;
    int speed = 2;         // index into kSpeeds
    bool hud = true;
  };
  static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4};

  Theatre(engine::InputReplay& replay, engine::InputModule& input, engine::RenderModule& render, std::string title,
          Start start);
  ~Theatre();
  Theatre(const Theatre&) = delete;
  Theatre& operator=(const Theatre&) = delete;

  // Before each pass of the main loop: whether this pass runs a game frame (not while paused,
  // nor on a slow speed's idle passes). A pass without one draws the last state again.
  bool RunsFrame(double gameTime);
  // After each pass: the viewer's keys and clicks, the bar.
  void AfterPass(double gameTime);
  // Draws the state the replay stands at now (also after frames that ran undrawn).
  void Draw(double gameTime);

  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  void StepFrame() { step_ = true; }
  // False for a speed that is not one of kSpeeds.
  bool SetSpeed(float speed);
  float speed() const { return kSpeeds[speed_]; }
  // To a second after the origin: ahead at once, back through a new session (restartAt).
  void Seek(double second, double gameTime);
  bool seeking() const { return originTime_ < 0 || targetSecond_ >= 0; }
  // The replay stands where it was sent: at or past its origin, no seek under way or asked of a
  // new session.
  bool Arrived(double gameTime) const {
    return restartAt_ < 0 && originTime_ >= 0 && (targetSecond_ < 0 || gameTime >= Target());
  }
  // Seconds since the origin.
  double Clock(double gameTime) const { return originTime_ < 0 ? 0 : gameTime - originTime_; }
  void SetHud(bool on);
  void Pan(engine::Vec2 by);
  // Escape: the viewer leaves.
  void Leave() { leaving_ = true; }
  bool leaving() const { return leaving_; }
  // A seek back asks for a new session that runs to this second; -1 when none is asked.
  double restartAt() const { return restartAt_; }
  Start state() const;

 private:
  void HandleLive(double gameTime);
  void UpdateBar(double gameTime);
  double length() const;
  // The whole second of the recording's game time a seek lands on.
  double Target() const;

  engine::InputReplay& replay_;
  engine::InputModule& input_;
  engine::RenderModule& render_;
  std::string title_;
  bool paused_ = false, step_ = false, hud_ = true, leaving_ = false;
  int speed_ = 2;
  long originFrame_ = 0;
  double originTime_ = -1;  // the game time at the origin, once reached
  double targetSecond_ = -1;  // after the origin
  double restartAt_ = -1;
  int idlePasses_ = 0;
  engine::Vec2 pan_;  // the camera keys held: -1, 0, 1 each way
  engine::Ref<engine::ui::Canvas> bar_;
  engine::Ref<engine::ui::Text> label_;
  engine::Ref<engine::ui::Text> keys_;
  engine::Ref<engine::ui::Image> fill_;
};

}  // namespace app
