/*
 * Turns lists of name and number pairs into scoped enums over int, together with compile-time
 * tables for moving between number, enumerator and text. A list macro takes another macro as its
 * argument X, and QUORVEL_DEFINE_ENUM expands the list four times with four different entry
 * macros, giving the enumerators, the value array, the name array and the switch of ToString.
 * FromString and IsDefined then search the arrays of EnumInfo, so they work for an enumeration as
 * soon as its list is defined. To add an enumerator, add one X line to its list.
 */
#pragma once
// Identifier enumerations. Each list below is written once and expands into the enum, its
// ToString and its list of values, so a name can never drift from its value.

#include <array>
#include <optional>
#include <string_view>

namespace Quorvel::Data {

// Every enumeration E has an EnumInfo<E> with `values` (all enumerators in declaration order) and
// `names` (their texts, same order).
template <class E>
struct EnumInfo;

namespace detail {
// C++ keeps NULL as a macro, so that enumerator is spelled NULL_; its text is still "NULL".
constexpr std::string_view EnumText(std::string_view spelled) {
  // Drops a single trailing underscore: "NULL_" has 5 characters and keeps the first 4, while
  // "REMOVE_ADS" comes back whole because its underscore is inside. An empty text fails ends_with,
  // so size() - 1 cannot wrap around. Any future enumerator spelled with an underscore at its end
  // loses it in its text too.
  return spelled.ends_with('_') ? spelled.substr(0, spelled.size() - 1) : spelled;
}
}  // namespace detail

// The comma after the last entry is legal in an enum body and in a braced initialiser, so the
// lists need no special last line.
#define QUORVEL_ENUM_ENTRY(name, value) name = value,
// Enum is not a type of this header's namespace; it is the alias that QUORVEL_DEFINE_ENUM declares
// in the scope where the list is expanded. Without that alias the entry would not compile.
#define QUORVEL_ENUM_VALUE(name, value) Enum::name,
// The # operator takes the enumerator's spelling as a string literal, so the text follows a rename
// of the enumerator without further edits. The number is not used here, but the parameter must
// stay because each list entry passes two arguments.
#define QUORVEL_ENUM_NAME(name, value) detail::EnumText(#name),
// Two entries with the same number in one list would become duplicate case labels, which do not
// compile. This is what keeps the numbers of a list unique; the same number in two different lists
// is fine, as with -1 for both NULL_ enumerators.
#define QUORVEL_ENUM_CASE(name, value) \
  case Enum::name:                     \
    return detail::EnumText(#name);

// Must be used inside namespace Quorvel::Data, because it specialises EnumInfo and names
// detail::EnumText. The type and length of `values` are deduced from its initialisers, so a list
// needs at least one entry, and `names` takes its length from `values`, which therefore has to be
// declared first. ToString has no default case: a number cast to the enum without being in the
// list, such as 89 for AirplaneIDs, falls out of the switch and gives an empty text.
#define QUORVEL_DEFINE_ENUM(Type, LIST)                                          \
  enum class Type : int { LIST(QUORVEL_ENUM_ENTRY) };                            \
  template <>                                                                    \
  struct EnumInfo<Type> {                                                        \
    using Enum = Type;                                                           \
    static constexpr std::array values{LIST(QUORVEL_ENUM_VALUE)};                \
    static constexpr std::array<std::string_view, values.size()> names{          \
        LIST(QUORVEL_ENUM_NAME)};                                                \
  };                                                                             \
  constexpr std::string_view ToString(Type value) {                             \
    using Enum = Type;                                                           \
    switch (value) { LIST(QUORVEL_ENUM_CASE) }                                   \
    return {};                                                                   \
  }

// ---- Item ids of the configuration document (value = the item's "id") ----

#define QUORVEL_AIRPLANE_IDS(X) \
  X(AIRPLANE_1, 88)             \
  X(AIRPLANE_2, 134)            \
  X(AIRPLANE_2S, 173)           \
  X(AIRPLANE_3, 135)            \
  X(AIRPLANE_4, 136)            \
  X(AIRPLANE_4S, 174)           \
  X(AIRPLANE_5, 137)            \
  X(AIRPLANE_6, 138)            \
  X(AIRPLANE_6S, 175)           \
  X(AIRPLANE_7, 139)            \
  X(AIRPLANE_8, 140)
// The numbers neither follow the order of the list nor lie close together: AIRPLANE_2 is 134,
// AIRPLANE_2S is 173 and AIRPLANE_3 is 135. A position in `values` therefore cannot be computed
// from an id, nor an id from a position.
QUORVEL_DEFINE_ENUM(AirplaneIDs, QUORVEL_AIRPLANE_IDS)

#define QUORVEL_SCENE_ITEM_IDS(X) \
  X(NULL_, -1)                    \
  X(SOLDIER, 55)                  \
  X(ROCKET_LAUNCHER_9, 59)        \
  X(ROCKET_LAUNCHER_2, 60)        \
  X(CHAIN_SHOOT_VEHICLE_2, 61)    \
  X(STAND_GUN_1, 62)              \
  X(MACHINE_GUN_GUY, 63)          \
  X(ROCKET_LAUNCHER_1, 64)        \
  X(CHAIN_SHOOT_VEHICLE_1, 65)    \
  X(ROCKET_LAUNCHER_4, 66)        \
  X(STAND_GUN_2, 67)              \
  X(TRAIN_ENGINE, 145)
QUORVEL_DEFINE_ENUM(SceneItemIDs, QUORVEL_SCENE_ITEM_IDS)

#define QUORVEL_BULLET_OR_MISSILE_IDS(X) \
  X(NULL_, -1)                           \
  X(SOLDIER_BULLET, 56)                  \
  X(MISSILE_1, 57)                       \
  X(MISSILE_2, 68)                       \
  X(PLAYER_MISSILE, 141)                 \
  X(MISSILE_3, 143)                      \
  X(PLAYER_HOMING_MISSILE, 161)          \
  X(PLAYER_BULLET, 176)
QUORVEL_DEFINE_ENUM(BulletsOrMissileItemIDs, QUORVEL_BULLET_OR_MISSILE_IDS)

#define QUORVEL_DAMAGEABLE_PART_IDS(X) \
  X(LANDING_GEAR, 70)                  \
  X(PROPELLER, 71)                     \
  X(BODY_FRONT, 72)                    \
  X(BODY_BTM_LEFT, 73)                 \
  X(BODY_BTM_RIGHT, 74)                \
  X(BODY_TOP_LEFT, 75)                 \
  X(BODY_TOP_RIGHT, 76)                \
  X(WING_LEFT, 77)                     \
  X(WING_RIGHT, 78)                    \
  X(ELEVATOR_LEFT, 79)                 \
  X(ELEVATOR_RIGHT, 80)                \
  X(GUN, 81)                           \
  X(FUEL_TANK, 82)                     \
  X(ENGINE, 83)                        \
  X(ELEVATOR_LINKAGE, 84)              \
  X(PILOT, 85)                         \
  X(PILOT_SEAT_LEFT, 86)               \
  X(PILOT_SEAT_BTM, 87)
QUORVEL_DEFINE_ENUM(DamageablePartIDs, QUORVEL_DAMAGEABLE_PART_IDS)

#define QUORVEL_ABILITY_IDS(X) \
  X(SPEED, 91)                 \
  X(ARMOR, 92)                 \
  X(ATTACK, 93)                \
  X(WEIGHT, 94)                \
  X(FUEL, 124)
QUORVEL_DEFINE_ENUM(AbilityIDs, QUORVEL_ABILITY_IDS)

#define QUORVEL_UPGRADABLE_TYPE_IDS(X) \
  X(ENGINE, 102)                       \
  X(AMOUNT_OF_FUEL, 103)               \
  X(FUEL_TANK_ARMOR, 104)              \
  X(LIGHT_WEIGHT_MATERIALS, 105)       \
  X(GEARS, 106)                        \
  X(BOMBS, 107)                        \
  X(ARMOR, 108)                        \
  X(PROPELLER, 109)                    \
  X(GUN_MACHINE_AMOUNT, 110)           \
  X(GUN_AMMO_AMOUNT, 111)
QUORVEL_DEFINE_ENUM(UpgradableTypeIDs, QUORVEL_UPGRADABLE_TYPE_IDS)

#define QUORVEL_ARMOR_UPGRADABLE_IDS(X) \
  X(BODY_BTM_LEFT, 125)                 \
  X(BODY_BTM, 126)                      \
  X(BODY_BTM_RIGHT, 127)                \
  X(BODY_FRONT, 128)                    \
  X(BODY_TOP_LEFT, 129)                 \
  X(BODY_TOP_RIGHT, 130)                \
  X(ELEVATOR_LINKAGE, 131)              \
  X(PILOT_SEAT_LEFT, 132)               \
  X(PILOT_SEAT_BTM, 133)
QUORVEL_DEFINE_ENUM(ArmorUpgradableIDs, QUORVEL_ARMOR_UPGRADABLE_IDS)

#define QUORVEL_RESOURCE_ITEM_IDS(X) \
  X(COIN, 112)                       \
  X(REAL_MONEY, 113)                 \
  X(WATCH_AD, 167)
QUORVEL_DEFINE_ENUM(ResourceItemIDs, QUORVEL_RESOURCE_ITEM_IDS)

#define QUORVEL_BOOSTER_ITEM_IDS(X) \
  X(BOOSTER_ROCKET_ENGINE, 159)     \
  X(BOOSTER_MISSILE_STRIKE, 160)
QUORVEL_DEFINE_ENUM(BoosterItemIDs, QUORVEL_BOOSTER_ITEM_IDS)

#define QUORVEL_SHOP_ITEM_IDS(X) \
  X(SPECIAL_PACK, 150)           \
  X(BEST_OFFER, 151)             \
  X(OPERATION_OVERLOAD, 171)     \
  X(REMOVE_ADS, 172)
QUORVEL_DEFINE_ENUM(ShopItemIDs, QUORVEL_SHOP_ITEM_IDS)

#define QUORVEL_SHOP_SET_IDS(X) \
  X(COIN_LIST, 118)             \
  X(INFINITE_LIST, 157)         \
  X(SPECIAL_PACK_LIST, 158)     \
  X(BOOSTER_PACK_LIST, 166)
QUORVEL_DEFINE_ENUM(ShopSetIDs, QUORVEL_SHOP_SET_IDS)

#define QUORVEL_ACHIEVEMENT_IDS(X)  \
  X(UNLOCK_DOUGLAS_C_47, 149)       \
  X(UNLIMITED_BOMBS, 154)           \
  X(UNLIMITED_AMMO, 155)            \
  X(REMOVE_ADS, 156)                \
  X(UNLOCK_OPERATION_OVERLOAD, 170)
QUORVEL_DEFINE_ENUM(AchievementIDs, QUORVEL_ACHIEVEMENT_IDS)

// ---- States and kinds (values count from 0) ----

#define QUORVEL_ANIMATION_STATES(X) \
  X(ENTRY, 0)                       \
  X(IDLE, 1)                        \
  X(WALK, 2)                        \
  X(ATTACK, 3)                      \
  X(RELOAD, 4)                      \
  X(SHAKE, 5)                       \
  X(DESTROYED, 6)
QUORVEL_DEFINE_ENUM(AnimationState, QUORVEL_ANIMATION_STATES)

#define QUORVEL_PHYSICAL_MATERIAL_TYPES(X) \
  X(METAL, 0)                              \
  X(HUMAN, 1)                              \
  X(CONCRETE, 2)
QUORVEL_DEFINE_ENUM(PhysicalMaterialType, QUORVEL_PHYSICAL_MATERIAL_TYPES)

#define QUORVEL_WINDOWS(X)     \
  X(MAIN_MENU_WINDOW, 0)       \
  X(MISSIONS_WINDOW, 1)        \
  X(UPGRADES_WINDOW, 2)        \
  X(UPGRADE_ACTION_WINDOW, 3)
QUORVEL_DEFINE_ENUM(Windows, QUORVEL_WINDOWS)

#define QUORVEL_ANALYTICS_EVENT_IDS(X) \
  X(UPGRADES_WINDOW_OPEN, 0)           \
  X(TUTORIAL_FINISH, 1)                \
  X(TUTORIAL_SKIP, 2)                  \
  X(MISSION_WIN, 3)
QUORVEL_DEFINE_ENUM(AnalyticsEventIDs, QUORVEL_ANALYTICS_EVENT_IDS)

#define QUORVEL_ENVIRONMENTS(X) \
  X(PRODUCTION, 0)              \
  X(DEVELOPMENT, 1)             \
  X(VIDEO_RECORDING, 2)
QUORVEL_DEFINE_ENUM(ENVIRONMENT, QUORVEL_ENVIRONMENTS)

// The enumerator whose text is `name`, or nothing.
template <class E>
constexpr std::optional<E> FromString(std::string_view name) {
  // One index serves both arrays, which works because both come from the same list in the same
  // order.
  for (std::size_t i = 0; i < EnumInfo<E>::values.size(); ++i) {
    // The match is exact and case-sensitive, against the text after EnumText: for SceneItemIDs
    // "NULL" finds NULL_, while "NULL_" finds nothing.
    if (EnumInfo<E>::names[i] == name) return EnumInfo<E>::values[i];
  }
  // An empty optional, not a default enumerator, since 0 and -1 are real values in some of the
  // lists.
  return std::nullopt;
}

// True when `value` is one of the enumerators of E.
template <class E>
constexpr bool IsDefined(int value) {
  // Tests membership and not a range, because lists have gaps: for AbilityIDs 94 and 124 are
  // defined, but 95 compares unequal to all five values and gives false.
  for (E e : EnumInfo<E>::values) {
    if (static_cast<int>(e) == value) return true;
  }
  return false;
}

// Armour pieces are recognised by their id range alone.
constexpr bool IsArmorUpgradableID(int id) { return id >= 125 && id <= 133; }

}  // namespace Quorvel::Data
