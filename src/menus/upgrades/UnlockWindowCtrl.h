#pragma once
// The offer of a newly reachable airplane, over the hangar, at a price a little under the coins on hand.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

class UnlockWindowCtrl : public ClosableWindowCtrl {
 public:
  engine::Ref<engine::Transform> AirplaneParent;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<ResourceItemCtrl> CostResourceItem;

  void Init(std::shared_ptr<ClosableWindowOptions> options) override;
  void OnClickBuyButton();
  // The offer is a pop-up over the hangar: backing out only closes it.
  void OnClickBackButton() override;
  int airplaneId() const { return _airplaneId; }
  int price() const { return _price; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("AirplaneParent", &UnlockWindowCtrl::AirplaneParent)
        .Add("NameText", &UnlockWindowCtrl::NameText)
        .Add("CostResourceItem", &UnlockWindowCtrl::CostResourceItem);
  }

 private:
  int _GetAirplaneCost() const;
  int _airplaneId = -1;
  // Drawn when the offer opens; BUY pays exactly this.
  int _costType = 0, _price = 0;
};

}  // namespace Quorvel
