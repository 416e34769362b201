#pragma once

namespace engine {

struct TimeState {
  double time = 0;           // game time (scaled)
  double unscaledTime = 0;   // real time since start, frames' real durations added up
  double fixedTime = 0;      // game time of the last physics step
  float deltaTime = 0;       // scaled frame time
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch does not become dozens of physics steps
  float accumulator = 0;
  long frameCount = 0;
  int targetFrameRate = -1;
  bool neverSleep = false;
  bool inFixedStep = false;
};

// Read access to the current engine's clock, as game code sees it.
namespace Time {
float deltaTime();  // the fixed step inside FixedUpdate
float unscaledDeltaTime();
float fixedDeltaTime();
double time();  // fixedTime inside FixedUpdate
double unscaledTime();
double realtimeSinceStartup();
float timeScale();
void set_timeScale(float scale);
long frameCount();
int targetFrameRate();
void set_targetFrameRate(int fps);
}  // namespace Time

}  // namespace engine
