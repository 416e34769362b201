#pragma once
// The main menu: the way into the campaign, the upgrades and the shop, the week being fought, and
// a settings mode with the sound and music switches and the outside links.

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
  engine::Ref<engine::GameObject> ShareButton, RateButton;
  // Opens the more-games offer; gone once its reward is taken, as in the hangar.
  engine::Ref<engine::GameObject> MoreGamesButton;
  // The remove-ads offer (a shop item: a press chooses it).
  engine::Ref<engine::GameObject> NoAdsButton;
  engine::Ref<engine::ui::Text> WeekText;

  void Awake() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickCampaignButton();
  void OnClickUpgradeButton();
  void OnClickShopButton();
  void OnClickShareAppButton();
  void OnClickRateButton();
  void OnClickMoreGamesButton();
  void OnClickInstaButton();
  void OnClickFBButton();
  void OnClickYoutubeButton();
  void OnClickPrivacyPolicyButton();
  void OnClickSettingsButton();
  void ShowSettingsPanel();
  void OnClickBackButton() override;
  // Escape closes the settings panel; the menu itself stays.
  bool HasBackWay() const override { return true; }
  void OnChangeSoundEffectsToggle();
  void OnChangeMusicToggle();
  void Refresh() override;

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
        .Add("ShareButton", &MainMenuWindowCtrl::ShareButton)
        .Add("RateButton", &MainMenuWindowCtrl::RateButton)
        .Add("MoreGamesButton", &MainMenuWindowCtrl::MoreGamesButton)
        .Add("NoAdsButton", &MainMenuWindowCtrl::NoAdsButton)
        .Add("WeekText", &MainMenuWindowCtrl::WeekText);
  }

 private:
  void _BindSwitch(engine::ui::Toggle* on, engine::ui::Toggle* off, void (MainMenuWindowCtrl::*changed)());

  bool _isSettingsModeOn = false;
  bool _isSettingsInitialised = false;
};

}  // namespace Quorvel
