/*
 * Drives components through short runs of frames and compares the callbacks they log with an
 * expected sequence. A Recorder appends "id:callback" strings to the fixture's vector through a
 * file-level pointer, which the fixture sets after the engine is up and clears before it goes
 * down. Tests clear the log between phases, so a comparison covers just the calls made since the
 * last clear.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Recorders are created by AddComponent<Recorder>(), which passes them no log, so they reach it
// through this pointer. It is null outside a test body, and Note then drops the call.
std::vector<std::string>* g_log = nullptr;

struct Recorder : Component {
  std::string id = "r";
  void Note(const char* what) {
    if (g_log) g_log->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct Quiet : Component {};  // no per-frame callbacks

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log = &log;
  }
  // The pointer is cleared first, so callbacks sent while the engine shuts down are not logged.
  void TearDown() override {
    g_log = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> log;
};
}  // namespace

TEST_F(Lifecycle, OrderOverFramesAndDestroy) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  log.clear();
  Frames(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  log.clear();
  go->SetActive(false);
  Frames(1, 0.02f);
  go->SetActive(true);
  Destroy(go);
  // Deactivating and reactivating report at once, the inactive frame between them adds nothing,
  // and Destroy sends no callback yet.
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
  log.clear();
  Frames(1, 0.02f);
  // The destroyed object still gets its whole last frame, without a second Start, and is disabled
  // and destroyed at its end.
  EXPECT_EQ(log, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsButNotUpdate) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  // Uses up Awake, OnEnable and Start, so the counts below cover steady frames.
  Frames(1);
  log.clear();
  Time::set_timeScale(0);
  double t0 = Time::time();
  Frames(10);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:FixedUpdate"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 10);
  EXPECT_EQ(Time::time(), t0);
  EXPECT_GT(Time::unscaledTime(), 0.15);
  Time::set_timeScale(1);
  log.clear();
  // Should the first frame's 1/60 s be carried over, 0.1167 s still holds five whole steps of 0.02
  // s.
  Frames(6);  // 0.1 s: five physics steps
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:FixedUpdate"), 5);
}

TEST_F(Lifecycle, InactiveParentHoldsBackAwakeUntilActivated) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  auto* r = child->GetComponent<Recorder>();
  log.clear();
  r->set_enabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable"}));
  log.clear();
  Frames(1);
  EXPECT_TRUE(log.empty());  // a disabled component neither starts nor updates
}

TEST_F(Lifecycle, ComponentsWithoutFrameCallbacksLeaveTheFrameList) {
  for (int i = 0; i < 5; ++i) GameObject::Create("q")->AddComponent<Quiet>();
  GameObject::Create("r")->AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(E().updateCount(), 1u);
}

TEST_F(Lifecycle, RefTestsFalseOnceDestroyedAtFrameEnd) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<GameObject> ref(go);
  Ref<Recorder> cref(r);
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(ref.get(), nullptr);

  GameObject* late = GameObject::Create("B");
  Ref<GameObject> lateRef(late);
  // The delay runs out between the two checks: 20 frames make 0.33 s, 35 make 0.58 s.
  Destroy(late, 0.5f);
  Frames(20);  // 0.33 s
  EXPECT_TRUE(lateRef);
  Frames(15);
  EXPECT_FALSE(lateRef);
}

TEST_F(Lifecycle, DestroyingAComponentAloneKeepsItsObject) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = go->AddComponent<Recorder>();
  Destroy(r);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "r:OnDestroy"), log.end());
}
