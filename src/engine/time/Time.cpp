/*
 * Forwards Time's functions to the TimeState that Clocks points at, looked up on each call so that
 * a change of engine takes effect at once.
 */
#include "engine/time/Time.h"

#include <cassert>

#include "engine/time/Clocks.h"

namespace engine::Time {
namespace {
TimeState& T() {
  TimeState* t = Clocks::Current().time;
  assert(t && "no engine is running");
  return *t;
}
}  // namespace
// Code shared by frame and physics updates can call this in both and get the step that applies.
float deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float unscaledDeltaTime() { return T().unscaledDeltaTime; }
float fixedDeltaTime() { return T().fixedDeltaTime; }
double time() { return T().inFixedStep ? T().fixedTime : T().time; }
double unscaledTime() { return T().unscaledTime; }
double realtimeSinceStartup() { return T().unscaledTime; }
float timeScale() { return T().timeScale; }
// A negative scale becomes 0, so game time cannot be made to run backwards here.
void set_timeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long frameCount() { return T().frameCount; }
int targetFrameRate() { return T().targetFrameRate; }
void set_targetFrameRate(int fps) { T().targetFrameRate = fps; }
}  // namespace engine::Time
