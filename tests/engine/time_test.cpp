/*
 * Checks coroutines, timers, tweens, curves and random streams against exact frame counts. Frames
 * moves the engine on by fixed steps, 60 to a real second, and Time::set_timeScale(0) stops game
 * time while real time runs on. Runner's routines append to a log, so the order of entries shows
 * when each wait ended. The curve and random tests need no frames.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/time/Curve.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
struct Runner : Component {
  // Must be set before a routine starts, since Game writes to it before its first wait.
  std::vector<std::string>* log = nullptr;
  Routine Sub() {
    log->push_back("sub-start");
    co_await NextFrame();
    log->push_back("sub-end");
  }
  Routine Game() {
    log->push_back("g0");
    co_await WaitSeconds(1.0f);
    log->push_back("g1");
    co_await Sub();
    log->push_back("g2");
  }
  Routine Real() {
    co_await WaitRealSeconds(0.5f);
    log->push_back("real");
    co_await EndOfFrame();
    log->push_back("eof");
  }
  // The routine keeps only the pointer, so the flag has to outlive it.
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("until");
  }
};
}  // namespace

class TimeTest : public EngineTest {};

TEST_F(TimeTest, RoutinesOnGameAndRealTimeAcrossAPause) {
  std::vector<std::string> log;
  auto* r = GameObject::Create("R")->AddComponent<Runner>();
  r->log = &log;
  r->StartRoutine(r->Game());
  r->StartRoutine(r->Real());
  EXPECT_EQ(log, (std::vector<std::string>{"g0"}));  // runs to its first wait at once
  Time::set_timeScale(0);
  Frames(60);  // one real second, paused
  EXPECT_EQ(log, (std::vector<std::string>{"g0", "real", "eof"}));
  Time::set_timeScale(1);
  // Game time stood still during the pause, so the wait of 1 s still needs its full 60 frames;
  // after 59 nothing new may appear.
  Frames(59);
  EXPECT_EQ(log.size(), 3u);
  Frames(1);  // game time reaches 1 s
  EXPECT_EQ(log.back(), "sub-start");
  // One frame finishes Sub and also resumes Game behind it, so "sub-end" and "g2" arrive together.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"g0", "real", "eof", "g1", "sub-start", "sub-end", "g2"}));
}

TEST_F(TimeTest, RoutinesEndWithTheirOwner) {
  std::vector<std::string> log;
  GameObject* go = GameObject::Create("R");
  auto* r = go->AddComponent<Runner>();
  r->log = &log;
  bool flag = false;
  r->StartRoutine(r->Until(&flag));
  EXPECT_EQ(E().routines().count(), 1u);
  go->SetActive(false);  // deactivation ends them too
  EXPECT_EQ(E().routines().count(), 0u);
  go->SetActive(true);
  r->StartRoutine(r->Until(&flag));
  Destroy(go);
  // The frame lets the destruction take effect before the flag goes up, so a routine that outlived
  // its owner would write "until".
  Frames(1);
  flag = true;
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(E().routines().count(), 0u);
}

TEST_F(TimeTest, TimersOnGameAndRealTimeWithCancel) {
  std::vector<int> fired;
  auto& timers = E().timers();
  timers.Schedule(0.5f, [&] { fired.push_back(1); });
  TimerHandle cancelled = timers.Schedule(0.2f, [&] { fired.push_back(2); });
  // The last argument puts this timer on real time, so it alone fires in the 40 paused frames,
  // about 0.67 s.
  timers.Schedule(0.5f, [&] { fired.push_back(3); }, true);
  EXPECT_TRUE(timers.Cancel(cancelled));
  EXPECT_FALSE(timers.Cancel(cancelled));
  Time::set_timeScale(0);
  Frames(40);
  EXPECT_EQ(fired, (std::vector<int>{3}));
  Time::set_timeScale(1);
  // 29 frames are about 0.48 s, just short of 0.5; two more give 0.52.
  Frames(29);
  EXPECT_EQ(fired.size(), 1u);
  Frames(2);
  EXPECT_EQ(fired, (std::vector<int>{3, 1}));
}

TEST_F(TimeTest, TweenMovesLocalXWithSineEase) {
  GameObject* go = GameObject::Create("T");
  bool done = false;
  E().tweens().LocalMoveX(go->transform(), 10, 1.0f, Ease::InOutSine, [&] { done = true; });
  Frames(30);
  // Sine easing is symmetric, so half the time gives half the way: 5 of 10.
  EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.05);
  EXPECT_FALSE(done);
  Frames(31);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10);
  EXPECT_TRUE(done);
  EXPECT_EQ(E().tweens().count(), 0u);
}

TEST(Curve, ClampsAndInterpolates) {
  Curve lin = Curve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(lin.Evaluate(3), 10);
  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);  // slow end
  EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    // The upper bound is excluded for integers, while the float range below may reach its end.
    int x = a.Range(0, 10);
    EXPECT_EQ(x, b.Range(0, 10));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
    differs |= x != c.Range(0, 10);
    float f = a.Range(-1.0f, 1.0f);
    // Drawn only to keep the three generators in step; without it, b would fall behind a and the
    // next comparison would fail.
    b.Range(-1.0f, 1.0f);
    c.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(differs);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

// One seed starts both of the engine's streams; each keeps its own sequence, so drawing from one
// never moves the other.
TEST(RandomTest, TheEngineSeedsGameplayAndPresentationApartFromOneSeed) {
  auto sequence = [](Random& r) {
    std::vector<uint32_t> out;
    for (int i = 0; i < 8; ++i) out.push_back(r.NextU32());
    return out;
  };
  Engine engine;
  engine.SeedRandom(5);
  const auto gameplay = sequence(Random::Global());
  const auto presentation = sequence(Random::Presentation());
  EXPECT_NE(gameplay, presentation);
  engine.SeedRandom(5);
  // These draws would shift the gameplay sequence if both streams shared one state.
  for (int i = 0; i < 100; ++i) Random::Presentation().NextU32();
  EXPECT_EQ(sequence(Random::Global()), gameplay);
  engine.SeedRandom(5);
  for (int i = 0; i < 100; ++i) Random::Global().NextU32();
  EXPECT_EQ(sequence(Random::Presentation()), presentation);
}
