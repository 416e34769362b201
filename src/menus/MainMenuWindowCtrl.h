#pragma once
// The main menu: the way into the campaign, the upgrades and the shop, the week being fought, a
// Quit button, and a settings mode with the sound and music switches and loudness, the fullscreen
// switch, the way to the keys page and the outside links.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class MainMenuWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<MainMenuWindowCtrl> instance;

  engine::Ref<engine::GameObject> MenuPanel, SettingsPanel, ProfilePanel;
  engine::Ref<engine::ui::Toggle> SoundEffectsOnToggle, SoundEffectsOffToggle;
  engine::Ref<engine::ui::Toggle> MusicOnToggle, MusicOffToggle;
  // Loudness 0..100 of each group, beside its switch; moving one of a group that is off turns it on.
  engine::Ref<engine::ui::Slider> SoundEffectsVolumeSlider, MusicVolumeSlider;
  engine::Ref<engine::ui::Text> SoundEffectsVolumeText, MusicVolumeText;
  engine::Ref<engine::ui::Toggle> FullscreenOnToggle, FullscreenOffToggle;
  engine::Ref<engine::GameObject> ShareButton, RateButton;
  // Opens the more-games offer; gone once its reward is taken, as in the hangar.
  engine::Ref<engine::GameObject> MoreGamesButton;
  // Shows the remove-ads offer with its price in the offer pop-up; gone once it is bought.
  engine::Ref<engine::GameObject> NoAdsButton;
  engine::Ref<engine::ui::Text> WeekText;
  // The outside links of the settings; each is hidden while its address is not set.
  engine::Ref<engine::GameObject> PrivacyPolicyButton, InstaButton, FBButton, YoutubeButton;

  void Awake() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickCampaignButton();
  void OnClickUpgradeButton();
  void OnClickShopButton();
  void OnClickShareAppButton();
  void OnClickRateButton();
  void OnClickMoreGamesButton();
  // The kept flights, to watch one.
  void OnClickReplaysButton();
  void OnClickTwoPlayersButton();
  void OnClickInstaButton();
  void OnClickFBButton();
  void OnClickYoutubeButton();
  void OnClickPrivacyPolicyButton();
  void OnClickSettingsButton();
  // Opens the keys page (the settings window) over the settings.
  void OnClickKeysButton();
  void OnClickAccessibilityButton();
  void OnClickNoAdsButton();
  // Ends the program once the store has written everything.
  void OnClickQuitButton();
  void ShowSettingsPanel();
  void OnClickBackButton() override;
  // Escape closes the settings panel; the menu itself stays.
  bool HasBackWay() const override { return true; }
  void OnChangeSoundEffectsToggle();
  void OnChangeMusicToggle();
  void OnChangeFullscreenToggle();
  void OnChangeSoundEffectsVolume(float value);
  void OnChangeMusicVolume(float value);
  void Refresh() override;
  void Update() override;

  bool isSettingsModeOn() const { return _isSettingsModeOn; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("MenuPanel", &MainMenuWindowCtrl::MenuPanel)
        .Add("SettingsPanel", &MainMenuWindowCtrl::SettingsPanel)
        .Add("ProfilePanel", &MainMenuWindowCtrl::ProfilePanel)
        .Add("SoundEffectsOnToggle", &MainMenuWindowCtrl::SoundEffectsOnToggle)
        .Add("SoundEffectsOffToggle", &MainMenuWindowCtrl::SoundEffectsOffToggle)
        .Add("MusicOnToggle", &MainMenuWindowCtrl::MusicOnToggle)
        .Add("MusicOffToggle", &MainMenuWindowCtrl::MusicOffToggle)
        .Add("SoundEffectsVolumeSlider", &MainMenuWindowCtrl::SoundEffectsVolumeSlider)
        .Add("MusicVolumeSlider", &MainMenuWindowCtrl::MusicVolumeSlider)
        .Add("SoundEffectsVolumeText", &MainMenuWindowCtrl::SoundEffectsVolumeText)
        .Add("MusicVolumeText", &MainMenuWindowCtrl::MusicVolumeText)
        .Add("FullscreenOnToggle", &MainMenuWindowCtrl::FullscreenOnToggle)
        .Add("FullscreenOffToggle", &MainMenuWindowCtrl::FullscreenOffToggle)
        .Add("ShareButton", &MainMenuWindowCtrl::ShareButton)
        .Add("RateButton", &MainMenuWindowCtrl::RateButton)
        .Add("MoreGamesButton", &MainMenuWindowCtrl::MoreGamesButton)
        .Add("NoAdsButton", &MainMenuWindowCtrl::NoAdsButton)
        .Add("WeekText", &MainMenuWindowCtrl::WeekText)
        .Add("PrivacyPolicyButton", &MainMenuWindowCtrl::PrivacyPolicyButton)
        .Add("InstaButton", &MainMenuWindowCtrl::InstaButton)
        .Add("FBButton", &MainMenuWindowCtrl::FBButton)
        .Add("YoutubeButton", &MainMenuWindowCtrl::YoutubeButton);
  }

 private:
  void _BindSwitch(engine::ui::Toggle* on, engine::ui::Toggle* off, void (MainMenuWindowCtrl::*changed)());
  void _ShowVolumes();

  bool _isSettingsModeOn = false;
  bool _isSettingsInitialised = false;
};

}  // namespace Quorvel
