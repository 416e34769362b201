/*
 * Looks for numbers below their lower bound in records already filled from content. Most overloads
 * hand their fields to one helper, ints before floats, while the shop check has its own helper for
 * price and rewards. The first fault ends a check, so a record with several reports just one, and
 * the record itself is never changed.
 */
#include "data/ContentChecks.h"

namespace Quorvel::ContentChecks {

namespace {
// The first negative of the listed values, as "field: must not be negative".
template <class T>
std::optional<std::string> NotNegative(std::initializer_list<std::pair<const char*, T>> values) {
  // The order of the list decides which field is named: with hitPoints -1 listed ahead of
  // hitPointsMax -5, the answer is "hitPoints: must not be negative".
  for (const auto& [field, value] : values)
    if (value < 0) return std::string(field) + ": must not be negative";
  return std::nullopt;
}
// A price may be left out (-1) but never be below that; a reward count never negative.
std::optional<std::string> CostAndRewards(const Data::CostData& cost, const Data::IdMap<int>* a,
                                          const Data::IdMap<int>* b) {
  if (cost.cost < -1) return std::string("cost: must not be negative");
  // A null map is skipped. Both maps share one wording, so a count of -2 under id 3 gives "rewards
  // 3: must not be negative" for either.
  for (const auto* rewards : {a, b})
    if (rewards)
      for (const auto& [id, count] : *rewards)
        if (count < 0) return "rewards " + std::to_string(id) + ": must not be negative";
  return std::nullopt;
}
}  // namespace

std::optional<std::string> Check(const Data::SceneItemData& r) {
  // The type is spelled out because it cannot be deduced from nested braces.
  if (auto f = NotNegative<int>({{"healthPointsMax", r.healthPointsMax},
                                 {"hitPoints", r.hitPoints},
                                 {"hitPointsMax", r.hitPointsMax},
                                 {"rewardOnDestroy", r.rewardOnDestroy}}))
    return f;
  // hitTime is not listed: it reads as -1 when the content leaves it out, so a check here would
  // refuse such records.
  return NotNegative<float>({{"attackRange", r.attackRange},
                             {"attackRangeMax", r.attackRangeMax},
                             {"splashAttackRadius", r.splashAttackRadius}});
}

std::optional<std::string> Check(const Data::BulletOrMissileItemData& r) {
  if (auto f = NotNegative<int>({{"hitPoints", r.hitPoints}})) return f;
  return NotNegative<float>({{"speed", r.speed},
                             {"maxTravelDistance", r.maxTravelDistance},
                             {"splashAttackRadius", r.splashAttackRadius}});
}

std::optional<std::string> Check(const Data::PlanePartDamageableData& r) {
  return NotNegative<int>({{"health", r.health}});
}

std::optional<std::string> Check(const Data::UpgradableTypeData& r) {
  return NotNegative<int>({{"levelsCount", r.levelsCount}});
}

std::optional<std::string> Check(const Data::ResourceItemData& r) {
  return NotNegative<int>({{"initialCount", r.initialCount}, {"max", r.max}});
}

std::optional<std::string> Check(const Data::BoosterItemData& r) {
  if (auto f = NotNegative<int>({{"initialCount", r.initialCount}})) return f;
  return NotNegative<float>({{"duration", r.duration}});
}

std::optional<std::string> Check(const Data::ShopItemData& r) {
  return CostAndRewards(r.cost, &r.rewards, &r.rewardsBooster);
}

}  // namespace Quorvel::ContentChecks
