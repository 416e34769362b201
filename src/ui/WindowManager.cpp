/*
 * Keeps the list of open windows in order, the latest at the back, and lets the input focus follow
 * the top one. Init creates the list and must come first, since ShowWindow refuses to work without
 * it. ShowWindow gets a copy of the template or a kept singleton, initialises it and puts it at
 * the back; CloseWindow takes it out, then destroys or hides it. The event system's callbacks and
 * LateUpdate both lead to _FollowTopWindow, which narrows navigation to the top window.
 */
#include "ui/WindowManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/EventSystem.h"
#include "ui/UIController.h"

namespace Quorvel {

void WindowManager::Init() {
  _activeWindows.emplace();
  _singletonWindows.clear();
  _Listen();
}

void WindowManager::_Prune() {
  // A window destroyed by other means (a scene change) is no longer open.
  if (_activeWindows) std::erase_if(*_activeWindows, [](const engine::Ref<ClosableWindowCtrl>& w) { return !w; });
}

// Windows without a key get a fresh copy each time. A keyed window is copied once and then shown
// again, staying under the container chosen at its creation, whatever alwaysOnTop says later.
ClosableWindowCtrl* WindowManager::_GetWindowInstance(ClosableWindowCtrl* window, const ClosableWindowOptions& options) {
  engine::Transform* parent = options.alwaysOnTop ? TopWindowsContainer.get() : WindowsContainer.get();
  auto create = [&]() -> ClosableWindowCtrl* {
    engine::GameObject* copy = engine::Instantiate(*window->gameObject(), parent, true);
    auto* ctrl = copy ? copy->GetComponent<ClosableWindowCtrl>() : nullptr;
    // GetOpenWindow recognises a copy by this link to its template.
    if (ctrl) ctrl->_sourceTemplate = engine::Ref<ClosableWindowCtrl>(window);
    return ctrl;
  };
  if (options.singleton.empty()) return create();
  auto it = _singletonWindows.find(options.singleton);
  // The entry may outlive its window; then the reference tests as empty, and a new copy is made
  // and overwrites it.
  if (it != _singletonWindows.end() && it->second) {
    it->second->Show();
    return it->second.get();
  }
  ClosableWindowCtrl* ctrl = create();
  if (ctrl) _singletonWindows[options.singleton] = engine::Ref<ClosableWindowCtrl>(ctrl);
  return ctrl;
}

ClosableWindowCtrl* WindowManager::ShowWindow(ClosableWindowCtrl* window, std::shared_ptr<ClosableWindowOptions> options) {
  if (!WindowsContainer || !TopWindowsContainer || !window || !_activeWindows) return nullptr;
  if (!options) options = std::make_shared<ClosableWindowOptions>();
  _Prune();
  ClosableWindowCtrl* instance = _GetWindowInstance(window, *options);
  if (!instance) return nullptr;
  // Init may destroy the window it runs on. The reference notices that where the raw pointer would
  // not, so a dead window is neither listed nor returned.
  engine::Ref<ClosableWindowCtrl> ref(instance);
  instance->Init(options);
  if (!ref) return nullptr;
  // A singleton shown while still open is already listed. Removing it first keeps one entry per
  // window: with A, B open, showing A again gives B, A.
  std::erase_if(*_activeWindows, [&](const engine::Ref<ClosableWindowCtrl>& w) { return w == ref; });
  _activeWindows->push_back(ref);
  return instance;
}

// A window that is not in the list is ignored, so closing one twice does no harm.
void WindowManager::CloseWindow(ClosableWindowCtrl* window) {
  if (!window || !_activeWindows) return;
  auto it = std::find_if(_activeWindows->begin(), _activeWindows->end(),
                         [&](const engine::Ref<ClosableWindowCtrl>& w) { return w.get() == window; });
  if (it == _activeWindows->end()) return;
  // Has to be worked out before the erase, which invalidates the iterator.
  const bool wasTop = std::next(it) == _activeWindows->end();
  _activeWindows->erase(it);
  const auto& options = window->GetOptions();
  if (!options || options->singleton.empty()) engine::Destroy(window->gameObject());
  else window->Hide();
  // Closing a window beneath the top leaves the shared components alone. When the last window
  // closes they also stay as they were, because the list is then empty.
  if (wasTop) ShowComponentsOfTopWindow();
}

void WindowManager::ShowComponentsOfTopWindow() {
  _Prune();
  if (!_activeWindows || _activeWindows->empty() || !UIController::instance) return;
  const auto& options = _activeWindows->back()->GetOptions();
  if (options) UIController::instance->EnableComponents(options->enabledComponents, false);
}

// Refreshes the window with the highest sibling index under WindowsContainer, not the last one
// opened. Windows already marked for destruction can still be in the tree, so they are skipped.
void WindowManager::RefreshTopWindow() {
  if (!WindowsContainer) return;
  ClosableWindowCtrl* top = nullptr;
  int best = -999;
  for (auto* w : WindowsContainer->gameObject()->GetComponentsInChildren<ClosableWindowCtrl>(false)) {
    if (w->destroyRequested() || w->gameObject()->destroyRequested()) continue;
    const int index = w->transform()->GetSiblingIndex();
    if (index > best) {
      best = index;
      top = w;
    }
  }
  if (top) top->Refresh();
  // The redrawn window may sit beneath a pop-up that is still open: the window on top keeps its own.
  ShowComponentsOfTopWindow();
}

void WindowManager::OnClickBackButton() {
  _Prune();
  if (!_activeWindows || _activeWindows->empty()) return;
  ClosableWindowCtrl* last = _activeWindows->back().get();
  if (last->backButtonAction) {
    auto action = last->backButtonAction;  // the window may close and drop it
    action();
  }
}

// Finds the latest window that is alive and active. Being const it cannot prune, so it steps over
// dead entries itself.
ClosableWindowCtrl* WindowManager::TopWindow() const {
  if (!_activeWindows) return nullptr;
  for (auto it = _activeWindows->rbegin(); it != _activeWindows->rend(); ++it)
    if (ClosableWindowCtrl* w = it->get(); w && !w->gameObject()->destroyRequested() && w->IsActive()) return w;
  return nullptr;
}

void WindowManager::OnCancel() {
  _FollowTopWindow();
  ClosableWindowCtrl* top = TopWindow();
  if (!top) return;
  if (engine::ui::Button* cancel = top->CancelButton.get()) {
    // What the window's own close control does; a hidden or locked one does nothing.
    if (cancel->gameObject()->activeInHierarchy() && cancel->IsInteractable()) cancel->Press();
    return;
  }
  // OnClickBackButton acts on the last entry of the list. If that one is inactive, `top` is an
  // earlier window, and going on would run the wrong window's action.
  if (top->HasBackWay() && top == _activeWindows->back().get()) OnClickBackButton();
}

// Does nothing when already attached to the current event system, so it can be called repeatedly;
// _FollowTopWindow does so to catch one that appears after Init.
void WindowManager::_Listen() {
  auto* events = engine::ui::EventSystem::current();
  if (!events || _cancelSource == events) return;
  {
    engine::Ref<WindowManager> self(this);
    _cancelListener = events->onCancel.Add([self] {
      if (self) self->OnCancel();
    });
    _beforeListener = events->onBeforeNavigation.Add([self] {
      if (self) self->_FollowTopWindow();
    });
    _cancelSource = events;
  }
}

void WindowManager::_FollowTopWindow() {
  auto* events = engine::ui::EventSystem::current();
  if (!events) return;
  _Listen();
  ClosableWindowCtrl* top = TopWindow();
  // _navigationSet marks that a scope was applied at least once. Without it, a first call with no
  // window open would match the empty _navigationWindow and skip the reset below.
  if (_navigationSet && top == _navigationWindow.get()) return;
  _navigationSet = true;
  _navigationWindow = engine::Ref<ClosableWindowCtrl>(top);
  if (!top) {
    events->SetNavigationScope(nullptr, {});
    events->navigationEnabled = true;
    return;
  }
  std::vector<engine::ui::Selectable*> preferred;
  for (auto& s : top->DefaultSelection)
    if (s) preferred.push_back(s.get());
  events->SetNavigationScope(top->gameObject(), preferred);
  events->navigationEnabled = top->navigable;
}

void WindowManager::LateUpdate() { _FollowTopWindow(); }

void WindowManager::OnDestroy() {
  auto* events = engine::ui::EventSystem::current();
  // The stored pointer is only compared, not followed, because its event system may already be
  // gone.
  if (events && events == _cancelSource) {
    events->onCancel.Remove(_cancelListener);
    events->onBeforeNavigation.Remove(_beforeListener);
    events->SetNavigationScope(nullptr, {});
    events->navigationEnabled = true;
  }
  _cancelSource = nullptr;
}

// Searches from the latest entry back. Whether the window is active does not matter, only that it
// is still listed.
ClosableWindowCtrl* WindowManager::GetOpenWindow(const ClosableWindowCtrl* windowTemplate) const {
  if (!_activeWindows || !windowTemplate) return nullptr;
  for (auto it = _activeWindows->rbegin(); it != _activeWindows->rend(); ++it)
    if (*it && (*it)->_sourceTemplate.get() == windowTemplate) return it->get();
  return nullptr;
}

std::vector<ClosableWindowCtrl*> WindowManager::OpenWindows() const {
  std::vector<ClosableWindowCtrl*> out;
  if (_activeWindows)
    for (auto& w : *_activeWindows)
      if (w) out.push_back(w.get());
  return out;
}

}  // namespace Quorvel
