#pragma once
// The view of one shop offer (its options' id is the offer id), and one list of offers.
#include <memory>
#include <vector>

#include "data/Data.h"
#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/UIBehaviour.h"

namespace Quorvel {

class ShopItemCtrl : public UIBehaviour {
 public:
  engine::Ref<engine::ui::Text> DescriptionText, CurrencyCodeText, CostText;
  engine::Ref<engine::ui::Image> Thumb, ResourceIcon;
  engine::Ref<engine::GameObject> CostPanel, AdsPanel;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;
  void OnClickThis();

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("DescriptionText", &ShopItemCtrl::DescriptionText)
        .Add("CurrencyCodeText", &ShopItemCtrl::CurrencyCodeText)
        .Add("CostText", &ShopItemCtrl::CostText)
        .Add("Thumb", &ShopItemCtrl::Thumb)
        .Add("ResourceIcon", &ShopItemCtrl::ResourceIcon)
        .Add("CostPanel", &ShopItemCtrl::CostPanel)
        .Add("AdsPanel", &ShopItemCtrl::AdsPanel);
  }

 private:
  friend struct ShopItemCtrlTestAccess;
  // The offer record; nullptr for an id without one (the view stays empty and cannot be chosen).
  const Data::ShopItemData* _shopItemData = nullptr;
};

class ShopSetItemCtrl : public UIBehaviour {
 public:
  engine::Ref<ShopItemCtrl> ShopItem;
  engine::Ref<DataListComponentCtrl> DataList;
  // Offer templates by object name (the offers' templateName).
  std::vector<engine::Ref<ShopItemCtrl>> templates;
  engine::Ref<engine::ui::Text> TitleText;

  void Init(std::shared_ptr<UIBehaviourOptions> data) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    UIBehaviour::Fields(f);
    f.Add("ShopItem", &ShopSetItemCtrl::ShopItem)
        .Add("DataList", &ShopSetItemCtrl::DataList)
        .Add("templates", &ShopSetItemCtrl::templates)
        .Add("TitleText", &ShopSetItemCtrl::TitleText);
  }

 private:
  int _listId = -1;
};

}  // namespace Quorvel
