/*
 * Stops the game through Main when the window is initialised and lets it run again in Close, which
 * the resume button, the main menu button and the end of the countdown all go through. Awake wires
 * the buttons and switches once; Init then picks menu or countdown from the options and loads the
 * stored sound settings into the switches. Update handles the pause key and counts down in real
 * time, with a start time of -1 meaning that no countdown runs.
 */
#include "hud/result/PauseWindowCtrl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/OpenURL.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "foundation/LocalStore.h"
#include "foundation/Main.h"
#include "foundation/SoundController.h"
#include "mission/SceneController.h"
#include "services/AnalyticsController.h"
#include "ui/UIController.h"

namespace Quorvel {

namespace {
void PauseGame(bool isTrue) {
  if (Main::instance) Main::instance->Pause(isTrue);
}
// A missing store counts as on, the same default that is passed for the key.
bool StoredFlag(std::string_view key) {
  return LocalStore::instance ? LocalStore::instance->GetDataBool(key, true) : true;
}
}  // namespace

void PauseWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  // A second Awake would add the listeners again and run each handler twice per click.
  if (_wired) return;
  _wired = true;
  engine::Ref<PauseWindowCtrl> self(this);
  auto wire = [self](engine::ui::Button* button, void (PauseWindowCtrl::*handler)()) {
    // The reference is tested when the click arrives, so a window that is gone by then is skipped.
    if (button) button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  wire(ResumeButton.get(), &PauseWindowCtrl::OnClickResumeButton);
  wire(MainMenuButton.get(), &PauseWindowCtrl::OnClickMainMenuButton);
  wire(PrivacyPolicyButton.get(), &PauseWindowCtrl::OnClickPrivacyPolicyButton);
  _WireSwitch(SoundEffectsOnToggle.get(), SoundEffectsOffToggle.get(), &PauseWindowCtrl::OnChangeSoundEffectsToggle);
  _WireSwitch(MusicOnToggle.get(), MusicOffToggle.get(), &PauseWindowCtrl::OnChangeMusicToggle);
}

// The two halves of a switch move together: the on half is what the code reads.
void PauseWindowCtrl::_WireSwitch(engine::ui::Toggle* on, engine::ui::Toggle* off,
                                  void (PauseWindowCtrl::*changed)()) {
  if (!on || !off) return;
  engine::Ref<PauseWindowCtrl> self(this);
  engine::Ref<engine::ui::Toggle> onRef(on), offRef(off);
  // The off half is set silently; a notification from it would come straight back here. It is set
  // before the handler runs, so both halves agree by then.
  on->onValueChanged.Add([self, offRef, changed](bool isOn) {
    if (offRef) offRef->SetIsOnWithoutNotify(!isOn);
    if (self) (self.get()->*changed)();
  });
  // Tapping the off half on sets the on half to false with notification, and the listener above
  // then runs the change handler. Both halves thus share one path, and calling the handler here as
  // well would run it twice.
  off->onValueChanged.Add([onRef](bool isOn) {
    if (onRef) onRef->set_isOn(!isOn);
  });
}

void PauseWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  // A link that is not set leads nowhere: its button is hidden.
  if (PrivacyPolicyButton) PrivacyPolicyButton->gameObject()->SetActive(!__Config::privacyPolicyLink.empty());
  // A versus match has no place on the campaign's map: its way out is the main menu.
  const bool versus = SceneController::instance && SceneController::instance->versus();
  if (MainMenuButton)
    if (auto* label = MainMenuButton->gameObject()->GetComponentInChildren<engine::ui::Text>())
      label->text = versus ? "MAIN MENU" : "MISSIONS";
  // Taken on each opening, so Update can tell the key press that opened the window from a later
  // one.
  _openedFrame = engine::Time::frameCount();
  PauseGame(true);
  auto* pause = dynamic_cast<PauseWindowOptions*>(options.get());
  const std::string message = pause ? pause->message : std::string();
  if (MessagePanel) MessagePanel->SetActive(!message.empty());
  if (MessageText) MessageText->text = message;
  // Without pause options the panels and the timer keep their earlier state.
  if (pause && MenuPanel && TimerPanel) {
    MenuPanel->SetActive(pause->seconds == -1);
    TimerPanel->SetActive(pause->seconds >= 0);
    // A negative value also clears a countdown left from an earlier opening, which would otherwise
    // close the menu by itself.
    if (pause->seconds < 0) {
      _totalTime = -1;
      _startTimer = -1;
    } else {
      _totalTime = pause->seconds;
      _startTimer = static_cast<float>(engine::Time::realtimeSinceStartup());
      // Shows the full number at once instead of the old text until the next Update.
      _UpdateTimerText(_totalTime);
    }
  }
  _RefreshSettings();
}

// Set without notification, because loading stored values is not a change by the player: it must
// not reach the sound controller or be tracked as switching off.
void PauseWindowCtrl::_RefreshSettings() {
  const bool effectsOn = StoredFlag(StoreKeys::IS_SOUND_EFFECTS_ON);
  const bool musicOn = StoredFlag(StoreKeys::IS_MUSIC_ON);
  if (SoundEffectsOffToggle) SoundEffectsOffToggle->SetIsOnWithoutNotify(!effectsOn);
  if (SoundEffectsOnToggle) SoundEffectsOnToggle->SetIsOnWithoutNotify(effectsOn);
  if (MusicOffToggle) MusicOffToggle->SetIsOnWithoutNotify(!musicOn);
  if (MusicOnToggle) MusicOnToggle->SetIsOnWithoutNotify(musicOn);
  _isSettingsInitialised = true;
}

void PauseWindowCtrl::Update() {
  // The pause key resumes as RESUME does (not in the frame whose press opened the window).
  if (engine::Input::GetButtonDown("Pause") && engine::Time::frameCount() > _openedFrame && ResumeButton &&
      ResumeButton->gameObject()->activeInHierarchy() && ResumeButton->IsInteractable())
    ResumeButton->Press();
  if (_startTimer <= -1) return;
  const double elapsed = engine::Time::realtimeSinceStartup() - _startTimer;
  // Whole seconds passed are taken off: from 3, after 1.2 seconds 2 remain, and at 3.0 the result
  // is 0 and the window closes.
  const int remaining = _totalTime - static_cast<int>(std::floor(elapsed));
  _UpdateTimerText(remaining);
  if (remaining <= 0) {
    // Once: a closing animation keeps the window up for a few more frames.
    _startTimer = -1;
    Close();
  }
}

void PauseWindowCtrl::_UpdateTimerText(int remaining) {
  // A long frame can carry the count below zero; the label stops at 0.
  if (TimerText) TimerText->set_text(std::to_string(remaining > 0 ? remaining : 0));
}

// An override, so closing through it releases the pause whichever path led here.
void PauseWindowCtrl::Close() {
  PauseGame(false);
  ClosableWindowCtrl::Close();
}

void PauseWindowCtrl::OnChangeSoundEffectsToggle() {
  // Ignores changes that arrive before the stored settings were first loaded.
  if (!_isSettingsInitialised || !SoundEffectsOnToggle) return;
  const bool on = SoundEffectsOnToggle->isOn();
  if (SoundController::instance) SoundController::instance->SoundEffectsOn(on);
  if (!on && AnalyticsController::instance) AnalyticsController::instance->Track("sound_fx_off");
}

void PauseWindowCtrl::OnChangeMusicToggle() {
  if (!_isSettingsInitialised || !MusicOnToggle) return;
  const bool on = MusicOnToggle->isOn();
  if (SoundController::instance) SoundController::instance->MusicOn(on);
  if (!on && AnalyticsController::instance) AnalyticsController::instance->Track("music_off");
}

void PauseWindowCtrl::OnClickPrivacyPolicyButton() { engine::OpenURL(__Config::privacyPolicyLink); }

void PauseWindowCtrl::OnClickResumeButton() { Close(); }

void PauseWindowCtrl::OnClickMainMenuButton() {
  // The pause is lifted before the mission is unloaded, so the next window doesn't open over a
  // frozen game.
  Close();
  // Read before UnloadMission, so the choice of window rests on the match being left and not on
  // what remains after unloading.
  const bool versus = SceneController::instance && SceneController::instance->versus();
  if (SceneController::instance) SceneController::instance->UnloadMission();
  if (!UIController::instance) return;
  if (versus)
    UIController::instance->ShowMainMenuWindow();
  else
    UIController::instance->ShowMissionsWindow();
}

}  // namespace Quorvel
