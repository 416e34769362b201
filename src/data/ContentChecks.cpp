/*
 * Holds one table of numeric limits for content records and tests values against it. A caller
 * passes either a whole JSON item, whose "data" is looked up rule by rule, or a single number
 * already read from a record; both routes end in the same inclusive range test. The result is an
 * empty optional when no rule objects, otherwise a text saying what is wrong. Checking stops at
 * the first fault, and absent values pass because presence is not tested here. No state is kept
 * between calls.
 */
#include "data/ContentChecks.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/Utils.h"

namespace Quorvel::ContentChecks {

namespace {

// Tells CheckItem how to reach the number inside a JSON node; CheckNumber ignores it, as its value
// is already a plain double.
enum class Shape {
  Number,         // a number
  Reference,      // {"id": number}: the number is checked
  ReferenceList,  // [{"id": number}, ...]: every number is checked
};

// Rows are filled by position, so a new member belongs at the end with a default, as item has. The
// views point at string literals and therefore stay valid for the whole run.
struct Rule {
  std::string_view family;   // the document's group, or the name of a record set up elsewhere
  std::string_view section;  // "A", "C" in the document; empty elsewhere
  std::string_view key;
  std::string_view field;    // the record's field, for the message
  Shape shape;
  double min;
  double max;
  std::string_view item = {};  // only the item of this name (the game-wide constants)
};

// Means any finite number: infinity is greater than this bound and still fails.
constexpr double kAny = std::numeric_limits<double>::max();
// Coins and counts stay far from the int range, so that sums of them cannot wrap.
constexpr double kAmount = 1e9;
constexpr double kCount = 1e6;

// Row order decides which fault is reported when an item has several. Both bounds are inclusive,
// so a discount of 100 passes and 101 does not.
constexpr Rule kRules[] = {
    {"SCENE_ITEMS", "A", "ar", "attackRange", Shape::Number, 0, kAny},
    {"SCENE_ITEMS", "A", "armx", "attackRangeMax", Shape::Number, 0, kAny},
    {"SCENE_ITEMS", "A", "fov", "fov", Shape::Number, -kAny, kAny},
    {"SCENE_ITEMS", "A", "ht", "hitTime", Shape::Number, -1, kAny},
    {"SCENE_ITEMS", "A", "taiba", "throwAnInchBeforeAngle", Shape::Number, -kAny, kAny},
    {"SCENE_ITEMS", "A", "re", "rotationEffort", Shape::Number, -kAny, kAny},
    {"SCENE_ITEMS", "A", "hp", "hitPoints", Shape::Number, 0, kAmount},
    {"SCENE_ITEMS", "A", "hpmx", "hitPointsMax", Shape::Number, 0, kAmount},
    {"SCENE_ITEMS", "A", "sar", "splashAttackRadius", Shape::Number, 0, kAny},
    {"SCENE_ITEMS", "C", "h", "healthPoints", Shape::Number, 0, kAmount},
    {"SCENE_ITEMS", "C", "hmx", "healthPointsMax", Shape::Number, 0, kAmount},
    {"SCENE_ITEMS", "C", "rod", "rewardOnDestroy", Shape::Reference, 0, kAmount},
    {"SCENE_ITEMS", "C", "esa", "excludeSplashAttack", Shape::Number, -kAny, kAny},
    {"BULLET_OR_MISSILE_ITEMS", "C", "hp", "hitPoints", Shape::Number, 0, kAmount},
    {"BULLET_OR_MISSILE_ITEMS", "C", "mxtd", "maxTravelDistance", Shape::Number, 0, kAmount},
    {"BULLET_OR_MISSILE_ITEMS", "C", "spd", "speed", Shape::Number, 0, kAmount},
    {"BULLET_OR_MISSILE_ITEMS", "C", "sar", "splashAttackRadius", Shape::Number, 0, kAny},
    {"BULLET_OR_MISSILE_ITEMS", "C", "ipi", "isPlayerMissileItem", Shape::Number, -kAny, kAny},
    {"BULLET_OR_MISSILE_ITEMS", "C", "ihm", "isHomingMissile", Shape::Number, -kAny, kAny},
    {"AIRPLANES", "C", "c", "cost", Shape::Reference, 0, kAmount},
    {"AIRPLANES", "C", "dab", "defaultAbilities", Shape::ReferenceList, -kAny, kAny},
    {"AIRPLANES", "C", "uw", "unlockWeek", Shape::Number, -1, kCount},
    {"AIRPLANES", "C", "ip", "isPurchasable", Shape::Number, -kAny, kAny},
    {"PLANE_PARTS_DAMAGEABLE", "C", "h", "health", Shape::Number, 0, kAmount},
    {"UPGRADABLE_TYPES", "C", "aaou", "affectAbilityOnUpgrade", Shape::ReferenceList, -kAny, kAny},
    {"RESOURCE_ITEMS", "C", "inc", "initialCount", Shape::Number, 0, kAmount},
    {"RESOURCE_ITEMS", "C", "mx", "max", Shape::Number, 0, kAmount},
    // A price may be left out (-1) but never be below that.
    {"SHOP_ITEMS", "C", "c", "cost", Shape::Reference, -1, kAmount},
    {"SHOP_ITEMS", "C", "r", "rewards", Shape::ReferenceList, 0, kAmount},
    {"SHOP_ITEMS", "C", "rb", "rewardsBooster", Shape::ReferenceList, 0, kCount},
    {"SHOP_ITEMS", "C", "disc", "discount", Shape::Number, -1, 100},
    {"BOOSTERS", "C", "inc", "initialCount", Shape::Number, 0, kCount},
    {"BOOSTERS", "C", "dur", "duration", Shape::Number, 0, kAny},
    {"GAME_CONFIGS", "C", "v", "MISSIONS_COUNT", Shape::Number, 1, 1000, "MISSIONS_COUNT"},
    {"GAME_CONFIGS", "C", "v", "MORE_GAMES_REWARD", Shape::Number, 0, kAmount, "MORE_GAMES_REWARD"},
    {"GAME_CONFIGS", "C", "v", "RATE_APP_REWARD", Shape::Number, 0, kAmount, "RATE_APP_REWARD"},
    {"GAME_CONFIGS", "C", "v", "SHARE_APP_REWARD", Shape::Number, 0, kAmount, "SHARE_APP_REWARD"},
    {"GAME_CONFIGS", "C", "v", "VERSUS_DOWNS_TO_WIN", Shape::Number, 1, 99, "VERSUS_DOWNS_TO_WIN"},
    {"GAME_CONFIGS", "C", "v", "VERSUS_TIME_LIMIT", Shape::Number, 10, 36000, "VERSUS_TIME_LIMIT"},
    {"MissionConfig", "", "mission", "mission", Shape::Number, -2, 1000},
    {"MissionConfig", "", "weekIndex", "weekIndex", Shape::Number, 0, 1000},
    {"MissionConfig", "", "runwayIndex", "runwayIndex", Shape::Number, 0, 1000},
    {"MissionConfig", "", "fuelPercentage", "fuelPercentage", Shape::Number, 0, 1e4},
    {"MissionConfig", "", "rewards.count", "rewards.count", Shape::Number, 0, kAmount},
    {"upgrade table", "", "price", "price", Shape::Number, 0, kAmount},
    {"upgrade table", "", "level", "level", Shape::Number, 1, 1000},
};

// Whole numbers print without a decimal part, so a limit reads "100" and not "100.0". The
// magnitude test comes before the cast because converting a double outside the long long range is
// undefined; larger values, fractions and non-finite values go through the JSON writer.
std::string Number(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return nlohmann::json(v).dump();
}

// The comparisons are negated on purpose: NaN fails every comparison, so it is reported as a fault
// here, whereas value < rule.min would let it through.
std::optional<std::string> InRange(const Rule& rule, double value) {
  if (!(value >= rule.min)) return "must be at least " + Number(rule.min) + ", not " + Number(value);
  if (!(value <= rule.max)) return "must be at most " + Number(rule.max) + ", not " + Number(value);
  return std::nullopt;
}

// Called only for values that are not numbers. A null inside a reference ends up as "something
// else".
std::string KindOf(const Json& node) {
  if (node.is_string()) return "the text " + node.dump();
  if (node.is_boolean()) return std::string("the truth value ") + (node.get<bool>() ? "true" : "false");
  if (node.is_object()) return "an object";
  if (node.is_array()) return "a list";
  return "something else";
}

// JSON booleans do not count as numbers, so true under "ihm" gives "must be a number, not the
// truth value true".
std::optional<std::string> CheckValue(const Rule& rule, const Json& value) {
  if (!value.is_number()) return "must be a number, not " + KindOf(value);
  return InRange(rule, value.get<double>());
}

// The value a reference object carries under its first key (the id).
std::optional<std::string> CheckReference(const Rule& rule, const Json& ref) {
  if (!ref.is_object() || ref.empty()) return std::nullopt;  // the record reader names that fault
  // Only the first entry is checked. front() needs an object type that stores its keys as a
  // sequence, which a std::map is not.
  const auto& [id, value] = ref.get_ref<const Json::object_t&>().front();
  if (auto fault = CheckValue(rule, value)) return "\"" + id + "\" " + *fault;
  return std::nullopt;
}

}  // namespace

// Matches on the short key, not on Rule::field, and looks at neither section nor item. The first
// matching row decides, and a pair without a row passes.
std::optional<std::string> CheckNumber(std::string_view family, std::string_view field, double value) {
  for (const Rule& rule : kRules)
    if (rule.family == family && rule.key == field) return InRange(rule, value);
  return std::nullopt;
}

std::optional<std::string> CheckItem(const Json& item, std::string_view family, std::string_view itemName) {
  const Json* data = Utils::GetObject(&item, {"data"}, nullptr);
  if (data == nullptr) return std::nullopt;
  for (const Rule& rule : kRules) {
    // A row bound to an item is skipped for all others: VERSUS_TIME_LIMIT with the value 5 meets
    // only its own row and fails the minimum of 10.
    if (rule.family != family || (!rule.item.empty() && rule.item != itemName)) continue;
    const Json* node = Utils::GetObject(data, {rule.section, rule.key}, nullptr);
    if (node == nullptr || node->is_null()) continue;
    std::optional<std::string> fault;
    if (rule.shape == Shape::Number) {
      fault = CheckValue(rule, *node);
    } else if (rule.shape == Shape::Reference) {
      fault = CheckReference(rule, *node);
    } else if (node->is_array()) {
      // Stops at the first bad entry so that a later good one cannot overwrite the fault with an
      // empty result.
      for (const Json& ref : *node)
        if ((fault = CheckReference(rule, ref))) break;
    }
    if (fault) {
      std::string name(itemName);
      // Rows bound to an item have that same name as their field, so appending it would print the
      // name twice. For other rows, an item X with a discount of 150 gives "X.discount (C.disc):
      // must be at most 100, not 150".
      if (rule.item.empty()) name.append(".").append(rule.field);
      return name + " (" + std::string(rule.section) + "." + std::string(rule.key) + "): " + *fault;
    }
  }
  return std::nullopt;
}

}  // namespace Quorvel::ContentChecks
