#pragma once
// The shop window (kept, on the top layer) with one list per id of its options' shopSets, and the
// pop-up that offers the second part of the campaign.
#include <memory>

#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopItemCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/DataListComponentCtrl.h"

namespace Quorvel {

class ShopWindowCtrl : public ClosableWindowCtrl {
 public:
  engine::Ref<ShopSetItemCtrl> ShopSetItem;
  engine::Ref<DataListComponentCtrl> DataList;
  // "TEST STORE": shown while real-money purchases are not charged.
  engine::Ref<engine::GameObject> TestStoreLabel;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Refresh() override;
  void Close() override;
  void OnClickCloseButton() { Close(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ShopSetItem", &ShopWindowCtrl::ShopSetItem)
        .Add("DataList", &ShopWindowCtrl::DataList)
        .Add("TestStoreLabel", &ShopWindowCtrl::TestStoreLabel);
  }

 private:
  std::shared_ptr<ShopWindowOptions> _shopOptions;
};

class PurchaseMapWindowCtrl : public ClosableWindowCtrl {
 public:
  static engine::Ref<PurchaseMapWindowCtrl> instance;
  engine::Ref<ShopItemCtrl> ShopItem;
  engine::Ref<engine::GameObject> TestStoreLabel;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void Close() override;
  void OnClickCloseButton() { Close(); }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("ShopItem", &PurchaseMapWindowCtrl::ShopItem).Add("TestStoreLabel", &PurchaseMapWindowCtrl::TestStoreLabel);
  }
};

}  // namespace Quorvel
