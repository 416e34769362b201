#include "foundation/CoinLedger.h"

#include <climits>

#include "foundation/LocalStore.h"

namespace Quorvel {

bool CoinLedger::Commit(LocalStore& store, const CoinChange& change) {
  const long long sum = static_cast<long long>(store.GetCoinCount()) + change.coins;
  if (change.coins < 0 && sum < 0) return false;
  // Held to the int range: a wrapped balance would turn a fortune into a debt.
  const int coins = static_cast<int>(sum > INT_MAX ? INT_MAX : sum);
  std::vector<std::pair<std::string_view, int>> values;
  values.reserve(change.goods.size() + 1);
  values.emplace_back(StoreKeys::COIN, coins);
  for (const auto& [key, value] : change.goods) values.emplace_back(key, value);
  store.SetDataTogether(values);
  if (!change.analyticsEvent.empty() && track) track(change.analyticsEvent);
  return true;
}

}  // namespace Quorvel
