#pragma once
// One level in the upgrade list window, and the button of one armour part.
#include <memory>
#include <optional>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

class UpgradeActionWindowCtrl;

struct UpgradeActionWindowItemOptions : UIBehaviourOptions {
  int airplane = 0;
  int upgradableType = 0;
  int level = 0;
};

class UpgradeActionWindowItemCtrl : public UIBehaviour {
 public:
  // The item clicked last; outlives its window (a destroyed one reads as none).
  static engine::Ref<UpgradeActionWindowItemCtrl> current;

  engine::Ref<engine::ui::Image> IconImage;
  engine::Ref<engine::GameObject> SelectionIndicator;
  // Optional: "Lv. " and the item's level.
  engine::Ref<engine::ui::Text> LevelText;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;
  void OnClickThis();
  void SetSelected(bool isTrue) override;
  // The record; for the last airplane, a copy priced as the current week's airplane's record.
  std::optional<Data::UpgradableItemData> GetData() const;

  const UpgradeActionWindowItemOptions* options() const { return _options.get(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("IconImage", &UpgradeActionWindowItemCtrl::IconImage)
        .Add("SelectionIndicator", &UpgradeActionWindowItemCtrl::SelectionIndicator)
        .Add("LevelText", &UpgradeActionWindowItemCtrl::LevelText);
  }

 private:
  void _ShowIndicator();

  std::shared_ptr<UpgradeActionWindowItemOptions> _options;
  const Data::UpgradableItemData* _data = nullptr;
};

// The airplane the week's records of the last airplane are priced as: weeks 1 to 7 give the first
// seven airplanes, any other week keeps the last airplane.
int WeekPricingAirplane(int week);

struct ArmorUpgradeButtonOptions : UIBehaviourOptions {};

// One armour part, bought step by step; the filler shows its level out of eight.
class ArmorUpgradeButtonCtrl : public UIBehaviour {
 public:
  engine::Ref<ResourceItemCtrl> CostResourceItem;
  engine::Ref<engine::GameObject> CheckMark;
  engine::Ref<engine::ui::Image> Filler;
  // Optional: shown beside a step price that cannot be paid now.
  engine::Ref<engine::GameObject> LockIcon;
  Data::ArmorUpgradableIDs itemId = Data::ArmorUpgradableIDs::BODY_BTM;

  void Start() override;
  void OnClickThis();
  void Redraw();
  int currentLevel() const { return _currentLevel; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("CostResourceItem", &ArmorUpgradeButtonCtrl::CostResourceItem)
        .Add("CheckMark", &ArmorUpgradeButtonCtrl::CheckMark)
        .Add("Filler", &ArmorUpgradeButtonCtrl::Filler)
        .Add("LockIcon", &ArmorUpgradeButtonCtrl::LockIcon)
        .Add("itemId", &ArmorUpgradeButtonCtrl::itemId);
  }

 private:
  int _StepPrice() const;
  int _currentLevel = 1;
};

// The upgrade list window that holds `c`, or nullptr.
UpgradeActionWindowCtrl* ContainingListWindow(engine::Component* c);

}  // namespace Quorvel
