/*
 * Times two interface paths that show again what already exists: a keyed list initialised with
 * unchanged options, and a named window reopened and closed. In both, the pass that creates the
 * objects runs once before the timed loop, so the figures cover the repeated passes only.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Registry.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/UIComponents.h"
#include "ui/UIController.h"

using namespace Quorvel;

namespace {

// Re-initialising a 50-item keyed list whose items all exist (the shop and the upgrade windows
// redraw this way on every opening).
void keyed_list_reinit_50_us(benchmark::State& state) {
  engine::Engine engine;
  RegisterUIComponents();
  auto tmpl = engine::GameObject::CreateTemplate("Item");
  auto* item = tmpl->AddComponent<UIBehaviour>();
  auto* list = engine::GameObject::Create("List")->AddComponent<DataListComponentCtrl>();
  auto options = std::make_shared<DataListComponentOptions>();
  options->template_ = item;
  for (int i = 0; i < 50; ++i) {
    auto e = std::make_shared<UIBehaviourOptions>();
    // Ids 1000 to 1049 are distinct, so each entry keeps a key of its own across calls to Init.
    e->id = 1000 + i;
    options->list.push_back(e);
  }
  list->Init(options);
  for (auto _ : state) list->Init(options);
}
BENCHMARK(keyed_list_reinit_50_us)->Unit(benchmark::kMicrosecond);

// Opening and closing a kept window (shown again, re-initialised, hidden), with 20 windows under it.
void kept_window_reopen_us(benchmark::State& state) {
  engine::Engine engine;
  RegisterUIComponents();
  auto* root = engine::GameObject::Create("UI");
  // Kept inactive while the manager and its containers are wired, so the components don't wake
  // with those fields unset.
  root->SetActive(false);
  auto* manager = root->AddComponent<WindowManager>();
  manager->WindowsContainer = engine::GameObject::Create("W", root->transform())->transform();
  manager->TopWindowsContainer = engine::GameObject::Create("T", root->transform())->transform();
  auto* ui = root->AddComponent<UIController>();
  ui->WindowManager = manager;
  root->SetActive(true);
  auto tmpl = engine::GameObject::CreateTemplate("Window");
  auto* window = tmpl->AddComponent<ClosableWindowCtrl>();
  // No singleton name is given and none is closed, so these 20 stay open beneath the measured
  // window.
  for (int i = 0; i < 20; ++i) manager->ShowWindow(window, std::make_shared<ClosableWindowOptions>());
  auto kept = [] {
    auto o = std::make_shared<ClosableWindowOptions>();
    // Options are new for each call; the repeated name is what ties them to the window already
    // kept.
    o->singleton = "SHOP_WINDOW";
    return o;
  };
  manager->ShowWindow(window, kept())->Close();
  for (auto _ : state) manager->ShowWindow(window, kept())->Close();
}
BENCHMARK(kept_window_reopen_us)->Unit(benchmark::kMicrosecond);

}  // namespace
