#pragma once
// The single-upgrade window: one upgradable type of one airplane, its level out of the highest,
// the stats after one more level and that level's price; each press buys one level.
#include <memory>

#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

class UpgradeActionWindowNewCtrl : public ClosableWindowCtrl {
 public:
  engine::Ref<engine::ui::Text> NameText, DescriptionText, LevelText;
  engine::Ref<engine::ui::Image> ThumbImage;
  engine::Ref<StatsPanelCtrl> StatsPanelSpeed, StatsPanelArmor, StatsPanelAttack, StatsPanelWeight;
  engine::Ref<ResourceItemCtrl> CostResourceItem;
  // Shown beside a price that cannot be paid now, so that it does not rest on the red alone.
  engine::Ref<engine::GameObject> CostLockIcon;
  // The next level's caption and price; hidden at the top level.
  engine::Ref<engine::GameObject> PricePanel;
  engine::Ref<engine::GameObject> UpgradeButton, MaxedOutLabel, UpgradeParticle;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickUpgradeButton();
  // Every level of this type, to inspect or install again: the list window takes this one's place.
  void OnClickLevelsButton();
  // Closes; the hangar it came from is underneath, so a second one is opened only when none is.
  void OnClickBackButton() override;

  int airplaneId() const { return _airplaneId; }
  Data::UpgradableTypeIDs upgradableType() const { return _upgradableType; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("NameText", &UpgradeActionWindowNewCtrl::NameText)
        .Add("DescriptionText", &UpgradeActionWindowNewCtrl::DescriptionText)
        .Add("ThumbImage", &UpgradeActionWindowNewCtrl::ThumbImage)
        .Add("LevelText", &UpgradeActionWindowNewCtrl::LevelText)
        .Add("StatsPanelSpeed", &UpgradeActionWindowNewCtrl::StatsPanelSpeed)
        .Add("StatsPanelArmor", &UpgradeActionWindowNewCtrl::StatsPanelArmor)
        .Add("StatsPanelAttack", &UpgradeActionWindowNewCtrl::StatsPanelAttack)
        .Add("StatsPanelWeight", &UpgradeActionWindowNewCtrl::StatsPanelWeight)
        .Add("CostResourceItem", &UpgradeActionWindowNewCtrl::CostResourceItem)
        .Add("CostLockIcon", &UpgradeActionWindowNewCtrl::CostLockIcon)
        .Add("PricePanel", &UpgradeActionWindowNewCtrl::PricePanel)
        .Add("UpgradeButton", &UpgradeActionWindowNewCtrl::UpgradeButton)
        .Add("MaxedOutLabel", &UpgradeActionWindowNewCtrl::MaxedOutLabel)
        .Add("UpgradeParticle", &UpgradeActionWindowNewCtrl::UpgradeParticle);
  }

 private:
  void _Redraw();
  // The price of level `level` + 1, or -1 without a record for it.
  int _NextPrice(int level, int* costType) const;
  engine::Routine _PlayUpgradeEffect();

  int _airplaneId = -1;
  Data::UpgradableTypeIDs _upgradableType = Data::UpgradableTypeIDs::ENGINE;
};

}  // namespace Quorvel
