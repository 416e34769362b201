#pragma once
// The pop-up over a freshly loaded mission that equips the two boosters (the game stands still
// while it is open), and the pop-up that shows one special offer between missions.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopItemCtrl.h"
#include "ui/ClosableWindowCtrl.h"

namespace Quorvel {

class BoosterSelectionWindowCtrl : public ClosableWindowCtrl {
 public:
  // Set in Init, unlike the deal pop-up's, which is set in Awake.
  static engine::Ref<BoosterSelectionWindowCtrl> instance;
  // They display the equipped state and do not decide it; Refresh overwrites them.
  engine::Ref<engine::ui::Toggle> MissileStrikeToggle, RocketEngineToggle;
  engine::Ref<engine::ui::Text> MissileStrikeCountText, RocketEngineCountText;
  // The shop button shows when either booster has run out, an ad button only for its own booster.
  engine::Ref<engine::GameObject> ShopButton, RewardAdButtonRocketEngine, RewardAdButtonMissileStrike;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Refresh() override;
  // Resumes the game that Init paused, so the two must stay paired.
  void Close() override;

  void OnClickRocketEngineButton();
  void OnClickMissileStrikeButton();
  void OnClickRewardAdButtonRocketEngine();
  void OnClickRewardAdButtonMissileStrike();
  void OnClickShopButton();
  void OnClickBattleButton();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    // A new reference member needs an entry here as well, or the field table will not know it.
    f.Add("MissileStrikeToggle", &BoosterSelectionWindowCtrl::MissileStrikeToggle)
        .Add("RocketEngineToggle", &BoosterSelectionWindowCtrl::RocketEngineToggle)
        .Add("MissileStrikeCountText", &BoosterSelectionWindowCtrl::MissileStrikeCountText)
        .Add("RocketEngineCountText", &BoosterSelectionWindowCtrl::RocketEngineCountText)
        .Add("ShopButton", &BoosterSelectionWindowCtrl::ShopButton)
        .Add("RewardAdButtonRocketEngine", &BoosterSelectionWindowCtrl::RewardAdButtonRocketEngine)
        .Add("RewardAdButtonMissileStrike", &BoosterSelectionWindowCtrl::RewardAdButtonMissileStrike);
  }

 private:
  void _OnClickBooster(int boosterId);
  // Static because the reward may come when no window is left to hold its state.
  static void _EarnBoosterByAd(int boosterId);
};

class DealPopupWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<DealPopupWindowCtrl> instance;
  engine::Ref<engine::Transform> Container;
  // Offer templates by object name (the offers' templateName).
  std::vector<engine::Ref<ShopItemCtrl>> templates;
  engine::Ref<engine::GameObject> TestStoreLabel;
  // "SPECIAL DEAL" over the two deals; another offer (a menu's NO ADS) is named by its own name.
  engine::Ref<engine::ui::Text> TitleText;

  void Awake() override;
  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickCloseButton() { Close(); }
  // Closing goes on with what the pop-up interrupted (the options' callback), once.
  void Close() override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("Container", &DealPopupWindowCtrl::Container)
        .Add("templates", &DealPopupWindowCtrl::templates)
        .Add("TestStoreLabel", &DealPopupWindowCtrl::TestStoreLabel)
        .Add("TitleText", &DealPopupWindowCtrl::TitleText);
  }
};

}  // namespace Quorvel
