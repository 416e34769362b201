#pragma once
// The shipped main scene (with its tutorial controller and tutorials window) with the boot object,
// keys and pointer through the real input path, and analytics kept in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../hud/result/ResultFixture.h"
#include "airplane/AirplaneCtrl.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/EventSystem.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"
#include "tutorial/TutorialTestAccess.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialsWindowCtrl.h"

namespace tutorialtest {

class TutorialTest : public resulttest::WindowsTest {
 protected:
  // A fresh save: the start loads the tutorial's first part.
  TutorialTest() { tutorialFinished = false; }
  void SetUp() override {
    auto memory = std::make_unique<engine::MemoryAnalyticsBackend>();
    analytics = memory.get();
    engine::InstallAnalyticsBackend(std::move(memory));
    WindowsTest::SetUp();
    if (HasFatalFailure()) return;
    events = std::make_unique<engine::ui::EventSystem>();
    events->SetInput(&pointer);
    E().AddModule(&keys);
    E().AddModule(events.get());
    tc = Quorvel::TutorialController::instance.get();
    ASSERT_TRUE(tc) << "the main scene has no tutorial controller";
  }
  void TearDown() override {
    E().RemoveModule(events.get());
    E().RemoveModule(&keys);
    WindowsTest::TearDown();
    events.reset();
    engine::InstallAnalyticsBackend(std::make_unique<engine::MemoryAnalyticsBackend>());
  }

  // Another mission in place of the one the start loaded.
  void Load(int mission) {
    sc->UnloadMission();
    Frames(1);  // the old stage goes at the end of a frame
    sc->LoadMission(mission, false);
    ASSERT_TRUE(sc->player);
    Frames(2);
  }
  Quorvel::TutorialsWindowCtrl* Window() const { return Open<Quorvel::TutorialsWindowCtrl>(); }
  Quorvel::GameOverlayWindowCtrl* Overlay() const { return Open<Quorvel::GameOverlayWindowCtrl>(); }
  bool Tracked(const std::string& name) const {
    auto names = analytics->Names();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  bool Paused() const { return engine::Time::timeScale() == 0; }

  // Real seconds since the mission was set up (the instruction tutorials count these).
  void SecondsSinceStart(float t) {
    E().time().unscaledTime = Quorvel::TutorialControllerTestAccess::missionStartTime(*tc) + t;
  }

  static engine::Vec2 Centre(const engine::GameObject* g) {
    return g->GetComponent<engine::ui::RectTransform>()->worldBounds().Center();
  }
  void Tap(const engine::GameObject* g) {
    pointer.Mouse(Centre(g), true);
    Frames(1);
    pointer.Mouse(Centre(g), false);
    Frames(1);
  }
  void Key(engine::Key k) {
    keys.PressKey(k);
    Frames(1);
    keys.ReleaseKey(k);
    Frames(1);
  }
  engine::GameObject* Button(const std::string& name) const {
    auto* w = Window();
    engine::Transform* t = w && w->Buttons ? w->Buttons->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const engine::GameObject* g) const { return g && g->activeInHierarchy(); }

  engine::MemoryAnalyticsBackend* analytics = nullptr;
  engine::InputModule keys;
  engine::ui::ScriptedUIInput pointer;
  std::unique_ptr<engine::ui::EventSystem> events;
  Quorvel::TutorialController* tc = nullptr;
};

}  // namespace tutorialtest
