/*
 * Builds a small live interface for each test and takes it down again. SetUp registers the
 * components, creates the layers and the shared components under an inactive root, wires the
 * manager and the controller, and then activates the root. Tests make templates with MakeTemplate,
 * open them through Open or the controller, and read the result from the open list or Shown. The
 * fixture owns the templates, while the opened copies belong to the engine's scene.
 */
#pragma once
// A small interface built in code: the UI controller, its window manager with the two layers, the
// shared components and window templates made of tiny test window classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/serial/Registry.h"
#include "foundation/Config.h"
#include "ui/UIComponents.h"
#include "ui/UIController.h"
#include "ui/WindowManager.h"

namespace uitest {

// Counts what the manager and the controller do to it.
class TestWindowCtrl : public Quorvel::ClosableWindowCtrl {
 public:
  // Goes up on a refresh or a reopening as well as on the first opening, so a singleton opened
  // twice reads 2.
  int inits = 0;
  std::shared_ptr<Quorvel::ClosableWindowOptions> lastOptions;
  void Init(std::shared_ptr<Quorvel::ClosableWindowOptions> options) override {
    ClosableWindowCtrl::Init(options);
    ++inits;
    lastOptions = options;
  }
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
  }
};

// A window whose back action is its own.
class OwnBackWindowCtrl : public TestWindowCtrl {
 public:
  // Static, so it counts over all instances and outlives a test; TearDown sets it back to zero.
  inline static int backs = 0;
  // Does not call the base action, so the window stays open when the back button reaches it.
  void OnClickBackButton() override { ++backs; }
};

class UITest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Quorvel::RegisterUIComponents();
    engine::RegisterComponent<TestWindowCtrl>("TestWindowCtrl");
    engine::RegisterComponent<OwnBackWindowCtrl>("OwnBackWindowCtrl");
    savedEnv_ = Quorvel::__Config::env;

    auto* root = engine::GameObject::Create("UI");
    root->SetActive(false);  // fields first, then Awake
    windows = engine::GameObject::Create("WindowsContainer", root->transform());
    topWindows = engine::GameObject::Create("TopWindowsContainer", root->transform());
    components = engine::GameObject::Create("Components", root->transform());
    for (const char* n : {"CoinResourcePanel", "BackButton", "Other"})
      engine::GameObject::Create(n, components->transform());
    manager = root->AddComponent<Quorvel::WindowManager>();
    manager->WindowsContainer = windows->transform();
    manager->TopWindowsContainer = topWindows->transform();
    ui = root->AddComponent<Quorvel::UIController>();
    ui->WindowManager = manager;
    ui->Components = components->transform();
    root->SetActive(true);
  }
  void TearDown() override {
    Quorvel::__Config::env = savedEnv_;
    OwnBackWindowCtrl::backs = 0;
    // Has to come before the engine's own teardown. Left to the member's destructor, the templates
    // would be destroyed only after TearDown had finished.
    templates_.clear();
    EngineTest::TearDown();
  }

  // A window template; with an animator, its "hide" state ends with the event "CloseEvent".
  template <class W = TestWindowCtrl>
  W* MakeTemplate(const std::string& name, bool animated = false) {
    auto t = engine::GameObject::CreateTemplate(name);
    auto* w = t->AddComponent<W>();
    if (animated) {
      auto* anim = t->AddComponent<engine::Animator>();
      anim->useUnscaledTime = true;
      engine::AnimatorState shown{.name = "shown"};
      engine::AnimatorState hide{.name = "hide"};
      hide.loop = false;
      hide.endEvent = "CloseEvent";
      // The scale falls from 1 at time 0 to 0 at 0.2 s, so a closing animated window stays in the
      // open list for that long.
      hide.curves.push_back({"scale", engine::Curve::Linear(0, 1, 0.2f, 0)});
      anim->states = {shown, hide};
      anim->transitions = {{"*", "hide", "hide"}, {"*", "show", "shown"}};
      w->WindowAnimator = anim;
    }
    // Moving the pointer hands over ownership but leaves the object where it is, so w stays valid
    // until TearDown.
    templates_.push_back(std::move(t));
    return w;
  }
  // Null options are replaced by a default record. When the manager refuses to open the window,
  // the cast passes its null on to the caller.
  TestWindowCtrl* Open(TestWindowCtrl* tmpl, std::shared_ptr<Quorvel::ClosableWindowOptions> o = nullptr) {
    if (!o) o = std::make_shared<Quorvel::ClosableWindowOptions>();
    return dynamic_cast<TestWindowCtrl*>(manager->ShowWindow(tmpl, o));
  }
  // Returns a copy, so a list taken earlier does not change when windows open or close; take it
  // again after each step.
  std::vector<Quorvel::ClosableWindowCtrl*> Open() const { return manager->OpenWindows(); }
  // The name must be one of the three created in SetUp, as the result of Find is used unchecked.
  bool Shown(const char* component) const { return components->transform()->Find(component)->gameObject()->activeSelf(); }

  engine::GameObject *windows = nullptr, *topWindows = nullptr, *components = nullptr;
  Quorvel::WindowManager* manager = nullptr;
  Quorvel::UIController* ui = nullptr;

 private:
  std::vector<std::unique_ptr<engine::GameObject>> templates_;
  Quorvel::Data::ENVIRONMENT savedEnv_{};
};

}  // namespace uitest
