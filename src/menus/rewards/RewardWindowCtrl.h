#pragma once
// The common part of the three windows that pay coins for something done outside the game (rate,
// share, more games): the reward read from the configuration document, its coin picture, paying
// it, and the hangar redrawn when it closes.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/serial/Field.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace Quorvel {

class RewardWindowCtrl : public ClosableWindowCtrl {
 public:
  engine::Ref<ResourceItemCtrl> RewardResourceItem;

  // The base Close; then the open upgrades window redraws (its buttons follow the stored flags).
  void Close() override;

  int rewardCount() const { return _rewardCount; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    ClosableWindowCtrl::Fields(f);
    f.Add("RewardResourceItem", &RewardWindowCtrl::RewardResourceItem);
  }

 protected:
  // `_rewardCount` = the game-wide constant `rewardName` (0 when absent), shown in coins.
  void _InitReward(std::string_view rewardName, engine::Color textColor);
  void _PayReward() const;

  int _rewardCount = 0;
};

}  // namespace Quorvel
