/*
 * Runs the main menu as one window with two faces, the menu panels and the settings panel, chosen
 * by one mode flag that is changed before Refresh is called. Refresh carries stored state into the
 * widgets. The handlers wired in Awake go the other way, from widget to SoundController or
 * DisplaySettings, and stay inert until the first Refresh has finished, so filling the widgets
 * does not count as input from the player. Buttons that open other windows go through UIController
 * and do nothing while it is missing.
 */
#include "menus/MainMenuWindowCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/Config.h"
#include "foundation/DisplaySettings.h"
#include "foundation/LocalStore.h"
#include "foundation/SoundController.h"
#include "mission/SceneController.h"
#include "services/AnalyticsController.h"
#include "engine/platform/OpenURL.h"
#include "ui/UIController.h"

namespace Quorvel {

engine::Ref<MainMenuWindowCtrl> MainMenuWindowCtrl::instance;

namespace {
// Without a store the answer is `def`, so each caller picks what a missing store looks like: sound
// and music read as on, the share and rate buttons as not yet used.
bool StoredFlag(std::string_view key, bool def) {
  return LocalStore::instance ? LocalStore::instance->GetDataBool(key, def) : def;
}
// A layout may leave out a panel or button; its null Ref is skipped here, so Refresh needs no test
// of its own for each one.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void MainMenuWindowCtrl::Awake() {
  ClosableWindowCtrl::Awake();
  // The wiring belongs in Awake because handlers are added and never removed here: repeating it
  // would run `changed` more than once for a single press.
  _BindSwitch(SoundEffectsOnToggle.get(), SoundEffectsOffToggle.get(), &MainMenuWindowCtrl::OnChangeSoundEffectsToggle);
  _BindSwitch(MusicOnToggle.get(), MusicOffToggle.get(), &MainMenuWindowCtrl::OnChangeMusicToggle);
  _BindSwitch(FullscreenOnToggle.get(), FullscreenOffToggle.get(), &MainMenuWindowCtrl::OnChangeFullscreenToggle);
  engine::Ref<MainMenuWindowCtrl> self(this);
  if (SoundEffectsVolumeSlider)
    SoundEffectsVolumeSlider->onValueChanged.Add([self](float v) {
      if (self) self->OnChangeSoundEffectsVolume(v);
    });
  if (MusicVolumeSlider)
    MusicVolumeSlider->onValueChanged.Add([self](float v) {
      if (self) self->OnChangeMusicVolume(v);
    });
}

// The on and off toggles are one switch: pressing one turns the other off, and pressing the one
// that is already on keeps it on.
void MainMenuWindowCtrl::_BindSwitch(engine::ui::Toggle* on, engine::ui::Toggle* off,
                                     void (MainMenuWindowCtrl::*changed)()) {
  // Both halves are needed. A layout with only one of them gets no handler at all, so pressing
  // that toggle changes no setting.
  if (!on || !off) return;
  engine::Ref<engine::ui::Toggle> onRef(on), offRef(off);
  // `self` is the toggle that was just changed and `other` its partner; one body serves both
  // because the two handlers below swap the roles.
  auto follow = [this, changed](engine::Ref<engine::ui::Toggle> self, engine::Ref<engine::ui::Toggle> other, bool isOn) {
    if (!self || !other) return;
    // Example: ON is lit and gets pressed again, so `isOn` arrives false while the partner is off
    // too. Neither side would be lit, so the press is undone silently, and `changed` is not called
    // because the setting did not move.
    if (!isOn && !other->isOn()) {
      self->SetIsOnWithoutNotify(true);
      return;
    }
    // The partner is set without notifying, or its own handler would run and call `changed` a
    // second time. This must also come before `changed`, which reads only the on toggle: when OFF
    // is pressed, ON has to be dark by then.
    if (other->isOn() == isOn) other->SetIsOnWithoutNotify(!isOn);
    (this->*changed)();
  };
  on->onValueChanged.Add([follow, onRef, offRef](bool isOn) { follow(onRef, offRef, isOn); });
  off->onValueChanged.Add([follow, onRef, offRef](bool isOn) { follow(offRef, onRef, isOn); });
}

void MainMenuWindowCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  instance = engine::Ref<MainMenuWindowCtrl>(this);
  ClosableWindowCtrl::Init(std::move(options));
  // Back at the menu after a match the campaign flies one airplane again (a plan just chosen, whose
  // mission has not loaded yet, stays).
  SceneController* sc = SceneController::instance.get();
  if (sc && sc->seatPlanFlown() && !sc->missionStarted && !sc->stage) sc->SetSeatPlan(SeatPlan{});
  Refresh();
}

void MainMenuWindowCtrl::OnClickCampaignButton() {
  UIController* ui = UIController::instance.get();
  if (!ui) return;
  // The controller is tested before closing, so a missing one leaves the menu open rather than an
  // empty screen.
  Close();
  ui->ShowMissionsWindow();
}

void MainMenuWindowCtrl::OnClickUpgradeButton() {
  UIController* ui = UIController::instance.get();
  // The upgrades window joins when it exists; until then the menu stays rather than leave nothing.
  if (!ui || !ui->UpgradesWindow) return;
  Close();
  ui->ShowUpgradesWindow(Data::Windows::MAIN_MENU_WINDOW, -1);
}

void MainMenuWindowCtrl::OnClickShopButton() {
  if (UIController::instance) UIController::instance->ShowShopWindow();
}

void MainMenuWindowCtrl::OnClickShareAppButton() {
  if (UIController::instance) UIController::instance->ShowShareAppWindow();
}

void MainMenuWindowCtrl::OnClickRateButton() {
  if (!UIController::instance) return;
  engine::Ref<MainMenuWindowCtrl> self(this);
  // The callback runs Refresh again, so a rating stored in the meantime hides the Rate button.
  UIController::instance->ShowRateAppWindow([self] {
    if (self) self->Refresh();
  });
}

// The promoted game's page is a build setting that may be empty: the more-games window shows the
// game and opens its page (or says there is none), where a bare link would leave a dead button.
void MainMenuWindowCtrl::OnClickMoreGamesButton() {
  if (!UIController::instance) return;
  engine::Ref<MainMenuWindowCtrl> self(this);
  UIController::instance->ShowMoreGamesWindow([self] {
    if (self) self->Refresh();
  });
}
void MainMenuWindowCtrl::OnClickReplaysButton() {
  if (UIController::instance) UIController::instance->ShowReplaysWindow();
}
void MainMenuWindowCtrl::OnClickTwoPlayersButton() {
  if (UIController::instance) UIController::instance->ShowTwoPlayersWindow();
}
void MainMenuWindowCtrl::OnClickInstaButton() { engine::OpenURL(__Config::instaLink); }
void MainMenuWindowCtrl::OnClickFBButton() { engine::OpenURL(__Config::fbLink); }
void MainMenuWindowCtrl::OnClickYoutubeButton() { engine::OpenURL(__Config::ytLink); }
void MainMenuWindowCtrl::OnClickPrivacyPolicyButton() { engine::OpenURL(__Config::privacyPolicyLink); }

void MainMenuWindowCtrl::OnClickSettingsButton() {
  _isSettingsModeOn = !_isSettingsModeOn;
  Refresh();
}

void MainMenuWindowCtrl::ShowSettingsPanel() {
  // Sets the mode where the settings button flips it, so calling this with the panel already open
  // leaves it open.
  _isSettingsModeOn = true;
  Refresh();
}

void MainMenuWindowCtrl::OnClickKeysButton() {
  if (UIController::instance) UIController::instance->ShowSettingsWindow();
}

void MainMenuWindowCtrl::OnClickAccessibilityButton() {
  if (UIController::instance) UIController::instance->ShowAccessibilityWindow();
}

void MainMenuWindowCtrl::OnClickNoAdsButton() {
  if (!UIController::instance) return;
  engine::Ref<MainMenuWindowCtrl> self(this);
  UIController::instance->ShowDealPopupWindow(static_cast<int>(Data::ShopItemIDs::REMOVE_ADS), [self] {
    // Asks IsActive as well, so an answer that comes after the menu has gone inactive does not
    // refresh it.
    if (self && self->IsActive()) self->Refresh();
  });
}

void MainMenuWindowCtrl::OnClickQuitButton() {
  // Every write is already its own commit; a store that could not write gets one more try.
  if (LocalStore::instance && !LocalStore::instance->RetryPendingWrites())
    engine::Log::Error("quit: the progress could not be written to the data folder");
  engine::Log::Info("quit from the main menu");
  // Reached whether or not the writes succeeded: a failure is logged but does not hold the player
  // in the program.
  if (engine::Engine* e = engine::Engine::TryGet()) e->RequestQuit();
}

void MainMenuWindowCtrl::OnClickBackButton() {
  // The menu itself never closes by the back action.
  if (!_isSettingsModeOn) return;
  _isSettingsModeOn = false;
  Refresh();
}

void MainMenuWindowCtrl::OnChangeSoundEffectsToggle() {
  // Refresh sets the toggles through the notifying setter. Without this guard the first fill could
  // send a stored "off" back to the sound controller and track it as the player's choice.
  if (!_isSettingsInitialised || !SoundEffectsOnToggle) return;
  const bool isOn = SoundEffectsOnToggle->isOn();
  if (SoundController::instance) SoundController::instance->SoundEffectsOn(isOn);
  if (!isOn && AnalyticsController::instance) AnalyticsController::instance->Track("sound_fx_off");
}

void MainMenuWindowCtrl::OnChangeMusicToggle() {
  if (!_isSettingsInitialised || !MusicOnToggle) return;
  const bool isOn = MusicOnToggle->isOn();
  if (SoundController::instance) SoundController::instance->MusicOn(isOn);
  if (!isOn && AnalyticsController::instance) AnalyticsController::instance->Track("music_off");
}

void MainMenuWindowCtrl::OnChangeFullscreenToggle() {
  if (!_isSettingsInitialised || !FullscreenOnToggle) return;
  DisplaySettings::SetFullscreen(FullscreenOnToggle->isOn());
}

namespace {
// The switch pair of a group that is off goes to on: the player moving its loudness wants to hear it.
void SwitchOn(engine::ui::Toggle* on) {
  // The notifying setter matters here: it goes through the pair's handler, which darkens the OFF
  // toggle and calls the change method that tells SoundController. Set silently, the switch would
  // look on while the group stayed off.
  if (on && !on->isOn()) on->set_isOn(true);
}
}  // namespace

void MainMenuWindowCtrl::OnChangeSoundEffectsVolume(float value) {
  if (!_isSettingsInitialised) return;
  // The slider gives fractions while the setting is a whole percent: 37.6 is passed on as 38, and
  // _ShowVolumes then puts the slider and label on the stored number. Dragging down to 0 leaves
  // the switch as it was.
  if (SoundController::instance) SoundController::instance->SetSoundEffectsVolume(static_cast<int>(std::lround(value)));
  if (value > 0) SwitchOn(SoundEffectsOnToggle.get());
  _ShowVolumes();
}

void MainMenuWindowCtrl::OnChangeMusicVolume(float value) {
  if (!_isSettingsInitialised) return;
  if (SoundController::instance) SoundController::instance->SetMusicVolume(static_cast<int>(std::lround(value)));
  if (value > 0) SwitchOn(MusicOnToggle.get());
  _ShowVolumes();
}

void MainMenuWindowCtrl::_ShowVolumes() {
  auto show = [](engine::ui::Slider* slider, engine::ui::Text* label, std::string_view key) {
    // A missing store or value counts as full loudness, and a stored number outside the range is
    // brought into it, so 130 shows as 100%.
    const int percent = std::clamp(LocalStore::instance ? LocalStore::instance->GetDataInt(key, 100) : 100, 0, 100);
    // Silent, because the volume handlers call this method themselves; a notification would lead
    // straight back into them.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(percent));
    if (label) label->set_text(std::to_string(percent) + "%");
  };
  show(SoundEffectsVolumeSlider.get(), SoundEffectsVolumeText.get(), StoreKeys::SOUND_EFFECTS_VOLUME);
  show(MusicVolumeSlider.get(), MusicVolumeText.get(), StoreKeys::MUSIC_VOLUME);
}

void MainMenuWindowCtrl::Update() {
  // F11 changes the same setting while the switch is in view.
  if (!_isSettingsModeOn || !FullscreenOnToggle || !FullscreenOffToggle) return;
  // Comparing the on toggle is enough, as the pair is kept opposite. The display has already
  // changed, so both are set silently instead of asking for the same mode again.
  const bool full = DisplaySettings::IsFullscreen();
  if (FullscreenOnToggle->isOn() != full) {
    FullscreenOnToggle->SetIsOnWithoutNotify(full);
    FullscreenOffToggle->SetIsOnWithoutNotify(!full);
  }
}

// Reads its state afresh on each call, so it can be run after anything that may have changed a
// flag, the mode or a purchase.
void MainMenuWindowCtrl::Refresh() {
  SetShown(ProfilePanel, !_isSettingsModeOn);
  SetShown(MenuPanel, !_isSettingsModeOn);
  SetShown(SettingsPanel, _isSettingsModeOn);

  const bool effectsOn = StoredFlag(StoreKeys::IS_SOUND_EFFECTS_ON, true);
  const bool musicOn = StoredFlag(StoreKeys::IS_MUSIC_ON, true);
  if (SoundEffectsOnToggle) SoundEffectsOnToggle->set_isOn(effectsOn);
  if (SoundEffectsOffToggle) SoundEffectsOffToggle->set_isOn(!effectsOn);
  if (MusicOnToggle) MusicOnToggle->set_isOn(musicOn);
  if (MusicOffToggle) MusicOffToggle->set_isOn(!musicOn);
  const bool full = DisplaySettings::IsFullscreen();
  if (FullscreenOnToggle) FullscreenOnToggle->SetIsOnWithoutNotify(full);
  if (FullscreenOffToggle) FullscreenOffToggle->SetIsOnWithoutNotify(!full);
  _ShowVolumes();

  if (WeekText && SceneController::instance && LocalStore::instance)
    WeekText->text = "WEEK " + std::to_string(LocalStore::instance->GetCurrentWeek());

  SetShown(ShareButton, !StoredFlag(StoreKeys::SHARED_APP, false));
  SetShown(RateButton, !StoredFlag(StoreKeys::RATED_APP, false));
  SetShown(MoreGamesButton, !StoredFlag(StoreKeys::MORE_GAMES_BUTTON_CLICK, false));
  // Read from the achievements rather than a stored flag. With no store it counts as not bought,
  // and the offer stays visible.
  const bool adsRemoved =
      LocalStore::instance && LocalStore::instance->GetAchievement(static_cast<int>(Data::AchievementIDs::REMOVE_ADS));
  SetShown(NoAdsButton, !adsRemoved);
  SetShown(PrivacyPolicyButton, !__Config::privacyPolicyLink.empty());
  SetShown(InstaButton, !__Config::instaLink.empty());
  SetShown(FBButton, !__Config::fbLink.empty());
  SetShown(YoutubeButton, !__Config::ytLink.empty());
  // Must stay last: it opens the gate for the change handlers, and the setters above may fire them
  // during the first fill.
  _isSettingsInitialised = true;
}

}  // namespace Quorvel
