#pragma once
// The one place coins change. What the coins pay for (or come with) is stored in the same commit,
// so a crash never leaves coins paid and nothing bought, or goods without their price.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

class LocalStore;

struct CoinChange {
  long long coins = 0;                             // added; a debit when negative
  std::vector<std::pair<std::string, int>> goods;  // stored values written with the coins
  std::string analyticsEvent;                      // reported once the change is stored; may be empty
};

class CoinLedger {
 public:
  // Writes the new balance and the goods in one store commit, then tells the coin displays and
  // reports the event. A debit that would leave fewer than zero coins changes nothing and answers
  // false. A credit past the int range stops at its top.
  static bool Commit(LocalStore& store, const CoinChange& change);

  // Installed by analytics while it exists: reports the event a coin change carries.
  static inline std::function<void(std::string_view)> track;
};

}  // namespace Quorvel
