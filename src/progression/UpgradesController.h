#pragma once
// Per-airplane upgrade levels, unlocked levels and airplane ownership. Everything lives in the
// persistent store; the controller only keeps the list of upgradable objects that are alive.

#include <string>
#include <vector>

#include "data/Data.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "foundation/CoinLedger.h"

namespace Quorvel {

// Implemented by the airplane's visual parts that follow an upgrade level.
class IUpgradableObject {
 public:
  virtual ~IUpgradableObject() = default;
  virtual void InitUpgradable() = 0;
  virtual void SetLevel(int level) = 0;
  virtual std::string GetUpgradeID() = 0;
  virtual void OnDestroy() = 0;
};

class UpgradesController : public engine::Component {
 public:
  static engine::Ref<UpgradesController> instance;

  void Awake() override;
  void OnDestroy() override;

  // The stored level (default 1); itemId -1 reads the type itself, an armour piece passes ARMOR
  // and its own id.
  int GetUpgradeLevel(int airplane, Data::UpgradableTypeIDs upgradableType, int itemId = -1) const;
  void SetUpgradeLevel(int airplane, Data::UpgradableTypeIDs upgradableType, int level, int itemId = -1);
  // Records of that airplane and type at `level` (every level for -1), in catalogue order.
  std::vector<const Data::UpgradableItemData*> GetUpgradableItemData(int airplane,
                                                                     Data::UpgradableTypeIDs upgradableType,
                                                                     int level) const;
  bool IsUpgradeUnlocked(int airplane, int upgradableItemId) const;
  void UnlockUpgrade(int airplane, int upgradableItemId);
  bool IsAirplanePurchased(int airplaneId) const;
  void SetAirplanePurchased(int airplaneId);
  // What buying stores, for the coin ledger to write in the payment's commit (the same values as
  // UnlockUpgrade with SetUpgradeLevel, and SetAirplanePurchased). unlockItemId -1 unlocks nothing.
  static CoinChange UpgradeGoods(int airplane, Data::UpgradableTypeIDs upgradableType, int level, int unlockItemId,
                                 int itemId = -1);
  static CoinChange AirplaneGoods(int airplaneId);

  void RegisterUpgradableObject(IUpgradableObject* upgradableObject);
  void DeregisterUpgradableObject(IUpgradableObject* upgradableObject);
  const std::vector<IUpgradableObject*>& upgradableObjects() const { return _upgradableObjects; }

  template <class T>
  static void Fields(engine::FieldTable<T>&) {}

 private:
  std::vector<IUpgradableObject*> _upgradableObjects;
};

namespace Utils {
// How many priced levels the airplane's table gives the type (0 when it gives none).
int GetMaxUpgradeLevel(Data::UpgradableTypeIDs upgradableType, int airplaneId);
}  // namespace Utils

}  // namespace Quorvel
