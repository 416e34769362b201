/*
 * Shows the next step of one upgrade type for a given airplane and buys it. Init takes the
 * airplane and type from the options, and _Redraw draws the view from the stored level: the text,
 * the bars with the next level previewed, the price, and either the upgrade button or the
 * maxed-out label. A purchase reads the level and price afresh, pays, then redraws this window and
 * the hangar and starts the sound and the burst. The player leaves for the levels list or back to
 * the parent window.
 */
#include "menus/upgrades/UpgradeActionWindowNewCtrl.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/Items.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "foundation/SoundController.h"
#include "menus/upgrades/UpgradeActionCommon.h"
#include "menus/upgrades/UpgradesWindowCtrl.h"
#include "mission/SceneController.h"
#include "progression/UpgradesController.h"
#include "ui/TextEffects.h"
#include "ui/UIController.h"

namespace Quorvel {

using namespace upgrade_actions;

void UpgradeActionWindowNewCtrl::Init(std::shared_ptr<ClosableWindowOptions> options) {
  ClosableWindowCtrl::Init(options);
  if (auto* o = dynamic_cast<UpgradeActionWindowNewOption*>(options.get())) {
    _airplaneId = o->airplaneId;
    _upgradableType = o->upgradableType;
  }
  _Redraw();
  SetShown(UpgradeParticle, false);
}

// Returns -1 when there is no next level, and for armour also without a scene controller. Armour
// takes its amount from the scene controller but its cost type from the record. costType may be
// null, and it is left alone when there is no next record, so the caller's default stands.
int UpgradeActionWindowNewCtrl::_NextPrice(int level, int* costType) const {
  const Data::UpgradableItemData* next = LevelRecord(_airplaneId, _upgradableType, level + 1);
  if (!next) return -1;
  if (costType) *costType = next->cost.costType;
  if (_upgradableType != Data::UpgradableTypeIDs::ARMOR) return next->cost.cost;
  return SceneController::instance ? SceneController::instance->GetArmorUpdateCost(_airplaneId, level + 1) : -1;
}

void UpgradeActionWindowNewCtrl::_Redraw() {
  // Both are hidden first, so that the early return below leaves neither on screen.
  SetShown(UpgradeButton, false);
  SetShown(MaxedOutLabel, false);
  const Data::UpgradableTypeData* type = TypeRecord(_upgradableType);
  if (!NameText || !type) return;

  const int level = CurrentLevel(_airplaneId, _upgradableType);
  const int highest = Utils::GetMaxUpgradeLevel(_upgradableType, _airplaneId);
  SetShadowedText(NameText.get(), Upper(type->name.value_or(std::string(Data::ToString(_upgradableType)))));
  if (DescriptionText) DescriptionText->text = type->description;
  if (ThumbImage) ThumbImage->sprite = NamedSprite(type->thumb);
  if (LevelText) LevelText->text = "Lv. " + std::to_string(level) + "/" + std::to_string(highest);

  StatsPanelCtrl* bars[] = {StatsPanelSpeed.get(), StatsPanelArmor.get(), StatsPanelAttack.get(),
                            StatsPanelWeight.get()};
  // The next level, held to the levels that exist: at the top the preview equals the present.
  const int steps = std::min(std::max(level + 1, 1), highest) - level;
  // At level 3 of 5, steps is min(max(4, 1), 5) - 3 = 1 and the back value is v + a; at 5 of 5 it
  // is 0 and both values are equal.
  for (int i = 0; i < 4; ++i) {
    const float v = AbilityValue(_airplaneId, kStatAbilities[i]);
    const float a = type->GetAffectAbilityOnUpgrade(static_cast<int>(kStatAbilities[i]));
    DrawStatBar(bars[i], kStatAbilities[i], v, v + a * static_cast<float>(steps));
  }

  int costType = static_cast<int>(Data::ResourceItemIDs::COIN);
  const int price = _NextPrice(level, &costType);
  // The price is tested first, so that -1 never reaches IsCostAvailable.
  const bool payable = price >= 0 && SceneController::instance && SceneController::instance->IsCostAvailable(costType, price);
  if (price >= 0 && CostResourceItem) ShowCost(CostResourceItem.get(), costType, price, payable);
  // At the top level there is no next level to price.
  SetShown(PricePanel, price >= 0);
  SetShown(CostLockIcon, price >= 0 && !payable);
  SetShown(UpgradeButton, level < highest);
  SetShown(MaxedOutLabel, level >= highest);
}

void UpgradeActionWindowNewCtrl::OnClickUpgradeButton() {
  // Read again at the click, not kept from the last redraw; the record and the price below both
  // follow from it.
  const int level = CurrentLevel(_airplaneId, _upgradableType);
  const Data::UpgradableItemData* next = LevelRecord(_airplaneId, _upgradableType, level + 1);
  SceneController* sc = SceneController::instance.get();
  if (!next || !sc || !UpgradesController::instance) return;
  const int price = _NextPrice(level, nullptr);
  const std::string typeName(Data::ToString(_upgradableType));
  CoinChange goods = UpgradesController::UpgradeGoods(_airplaneId, _upgradableType, next->level, next->itemId);
  goods.analyticsEvent = "UPGRADE_" + typeName;
  // A failed payment ends here, before any redraw, sound or effect.
  if (price < 0 || !sc->UseCost(next->cost.costType, price, goods)) return;

  engine::Log::Debug(typeName + " :" + std::to_string(level + 1));
  _Redraw();
  RefreshOpenHangar();
  if (SoundController::instance) SoundController::instance->Play("UpgradeAction");
  StartRoutine(_PlayUpgradeEffect());
}

engine::Routine UpgradeActionWindowNewCtrl::_PlayUpgradeEffect() {
  if (!UpgradeParticle) co_return;
  UpgradeParticle->SetActive(true);
  for (auto* emitter : UpgradeParticle->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->Play();
  // A burst drawn with the interface is an animation played from its start.
  for (auto* animator : UpgradeParticle->GetComponentsInChildren<engine::Animator>(true))
    if (!animator->states.empty()) animator->Play(animator->states.front().name);
  co_await engine::WaitSeconds(1.0f);
  // Tested again because the object may have been destroyed during the wait.
  if (UpgradeParticle) UpgradeParticle->SetActive(false);
}

void UpgradeActionWindowNewCtrl::OnClickLevelsButton() {
  Close();
  if (UIController::instance) UIController::instance->ShowUpgradeActionWindow(_upgradableType);
}

void UpgradeActionWindowNewCtrl::OnClickBackButton() {
  // _options is still read below, so Close must leave this window and its options alive until the
  // handler ends. The parent window is opened only when the hangar is not already there to return
  // to.
  Close();
  UIController* ui = UIController::instance.get();
  if (!ui) return;
  const bool hangarOpen = ui->WindowManager && ui->WindowManager->GetOpenWindow<UpgradesWindowCtrl>();
  if (!hangarOpen && _options) ui->GotoParentWindow(_options->parentWindow);
}

}  // namespace Quorvel
