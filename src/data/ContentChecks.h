#pragma once
// Range checks of the typed records: what no content may hold (a negative price, speed, count or
// health). Each check answers the first fault as "field: what is wrong", or nothing.

#include <optional>
#include <string>

#include "data/Data.h"

namespace Quorvel::ContentChecks {

std::optional<std::string> Check(const Data::SceneItemData& r);
std::optional<std::string> Check(const Data::BulletOrMissileItemData& r);
std::optional<std::string> Check(const Data::PlanePartDamageableData& r);
std::optional<std::string> Check(const Data::UpgradableTypeData& r);
std::optional<std::string> Check(const Data::ResourceItemData& r);
std::optional<std::string> Check(const Data::BoosterItemData& r);
std::optional<std::string> Check(const Data::ShopItemData& r);
// Records without numbers to check.
template <class R>
std::optional<std::string> Check(const R&) {
  return std::nullopt;
}

}  // namespace Quorvel::ContentChecks
