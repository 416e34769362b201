#pragma once
// Choosing and granting shop offers, shared by every offer view. An offer's price resource decides
// how it is obtained: WATCH_AD after a rewarded advertisement, REAL_MONEY through the purchase back
// end (granted at once on the desktop), COIN offers do nothing when chosen.
namespace Quorvel {

class ShopService {
 public:
  static void ChooseOffer(int shopItemId);
  static void GrantOffer(int shopItemId);
  // True when real-money purchases are not charged (the window shows "TEST STORE").
  static bool IsTestStore();
};

}  // namespace Quorvel
