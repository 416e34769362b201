#pragma once
// Creates window instances from their templates under one of two layers, keeps the list of open
// windows (the last one is what the on-screen back button acts on) and the kept singleton instances.
//
// Finding an open window: GetOpenWindow(template) is the last open window copied from that template
// (UIController uses it with its template fields, e.g. the game overlay or the story window);
// GetOpenWindow<T>() is the last open window of class T. Some window classes also keep a static
// `instance` of their own, set in their Init; the controller does not rely on it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/serial/Field.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class WindowManager : public engine::Component {
 public:
  engine::Ref<engine::Transform> WindowsContainer;
  engine::Ref<engine::Transform> TopWindowsContainer;

  void Init();
  // Opens a window from its template; the instance, or nullptr when nothing opened.
  ClosableWindowCtrl* ShowWindow(ClosableWindowCtrl* window, std::shared_ptr<ClosableWindowOptions> options);
  void CloseWindow(ClosableWindowCtrl* window);
  void RefreshTopWindow();
  // The shared components (coin panel, back button) of the window opened last: a window shows its
  // own while it is up, and the one beneath gets its own back when it closes.
  void ShowComponentsOfTopWindow();
  void OnClickBackButton();
  // The device's back key is not polled.
  void OnPressBackButton() {}
  // Escape / pad B: the top window's CancelButton, or its back action when it has a back way.
  void OnCancel();
  // The window opened last that is still shown, or nullptr.
  ClosableWindowCtrl* TopWindow() const;
  // Keeps the keyboard focus inside the top window (and on its main action when it changes).
  void LateUpdate() override;
  void OnDestroy() override;

  // The last open window copied from `windowTemplate`, or nullptr.
  ClosableWindowCtrl* GetOpenWindow(const ClosableWindowCtrl* windowTemplate) const;
  template <class T>
  T* GetOpenWindow() const {
    if (!_activeWindows) return nullptr;
    for (auto it = _activeWindows->rbegin(); it != _activeWindows->rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->get())) return t;
    return nullptr;
  }
  // Open windows, first opened first (destroyed ones left out).
  std::vector<ClosableWindowCtrl*> OpenWindows() const;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("WindowsContainer", &WindowManager::WindowsContainer)
        .Add("TopWindowsContainer", &WindowManager::TopWindowsContainer);
  }

 private:
  std::optional<std::vector<engine::Ref<ClosableWindowCtrl>>> _activeWindows;
  std::map<std::string, engine::Ref<ClosableWindowCtrl>> _singletonWindows;
  ClosableWindowCtrl* _GetWindowInstance(ClosableWindowCtrl* window, const ClosableWindowOptions& options);
  void _Prune();
  void _Listen();
  void _FollowTopWindow();
  engine::Ref<ClosableWindowCtrl> _navigationWindow;
  bool _navigationSet = false;
  void* _cancelSource = nullptr;
  engine::ListenerId _cancelListener = 0, _beforeListener = 0;
};

}  // namespace Quorvel
