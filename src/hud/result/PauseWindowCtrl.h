#pragma once
// The pause window: freezes the game while it is open. Opened with seconds -1 it is the menu
// (resume, sound and music switches, privacy policy, back to the missions); with 0 or more it is
// the countdown before a revived flight goes on, counted in real time since the game stands still.

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class PauseWindowCtrl : public ClosableWindowCtrl {
 public:
  engine::Ref<engine::GameObject> MenuPanel, TimerPanel;
  engine::Ref<engine::ui::Text> TimerText;
  // Why the game paused by itself (empty: the player paused it).
  engine::Ref<engine::GameObject> MessagePanel;
  engine::Ref<engine::ui::Text> MessageText;
  engine::Ref<engine::ui::Toggle> SoundEffectsOnToggle, SoundEffectsOffToggle;
  engine::Ref<engine::ui::Toggle> MusicOnToggle, MusicOffToggle;
  // The menu's buttons, wired at creation.
  engine::Ref<engine::ui::Button> ResumeButton, MainMenuButton, PrivacyPolicyButton;

  void Awake() override;
  void Update() override;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Close() override;

  void OnChangeSoundEffectsToggle();
  void OnChangeMusicToggle();
  void OnClickPrivacyPolicyButton();
  void OnClickResumeButton();
  void OnClickMainMenuButton();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("MenuPanel", &PauseWindowCtrl::MenuPanel)
        .Add("TimerPanel", &PauseWindowCtrl::TimerPanel)
        .Add("TimerText", &PauseWindowCtrl::TimerText)
        .Add("MessagePanel", &PauseWindowCtrl::MessagePanel)
        .Add("MessageText", &PauseWindowCtrl::MessageText)
        .Add("SoundEffectsOnToggle", &PauseWindowCtrl::SoundEffectsOnToggle)
        .Add("SoundEffectsOffToggle", &PauseWindowCtrl::SoundEffectsOffToggle)
        .Add("MusicOnToggle", &PauseWindowCtrl::MusicOnToggle)
        .Add("MusicOffToggle", &PauseWindowCtrl::MusicOffToggle)
        .Add("ResumeButton", &PauseWindowCtrl::ResumeButton)
        .Add("MainMenuButton", &PauseWindowCtrl::MainMenuButton)
        .Add("PrivacyPolicyButton", &PauseWindowCtrl::PrivacyPolicyButton);
  }

 private:
  bool _isSettingsInitialised = false;
  int _totalTime = -1;
  float _startTimer = -1;
  long _openedFrame = -1;  // the pause key that opened the window does not close it

  void _RefreshSettings();
  void _WireSwitch(engine::ui::Toggle* on, engine::ui::Toggle* off, void (PauseWindowCtrl::*changed)());
  void _UpdateTimerText(int remaining);
  bool _wired = false;
};

}  // namespace Quorvel
