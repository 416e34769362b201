#pragma once
// What no content may hold, in one table of rules for every number of the configuration document,
// the scene-held mission records and the upgrade tables: a number where a number belongs, within
// the range the game can pay, count and fly with. A negative price or reward would hand out coins.

#include <optional>
#include <string>
#include <string_view>

#include "data/Json.h"

namespace Quorvel::ContentChecks {

// The rule of one value of a family outside the document ("MissionConfig" "rewards.count",
// "upgrade table" "price"): "must be at least 0, not -5", or nothing when it holds or no rule names it.
std::optional<std::string> CheckNumber(std::string_view family, std::string_view field, double value);

// Every rule of the document group `family` on one item object (the "data" sections of it): the
// first fault as "ItemName.field (C.key): what is wrong", or nothing. A value that is absent takes
// its default and is not checked; a present value of the wrong kind is a fault.
std::optional<std::string> CheckItem(const Json& item, std::string_view family, std::string_view itemName);

}  // namespace Quorvel::ContentChecks
