/*
 * Pins the catalogue's enums to literal text, so that a renamed, renumbered, reordered, added or
 * removed entry fails the comparison. One helper turns an enum's table into a line of names and
 * numbers, and the first test compares such lines with the expected ones. The second test probes
 * the lookups in both directions, including names and numbers that must not be found.
 */
#include "data/Enums.h"

#include <gtest/gtest.h>

namespace Quorvel::Data {
namespace {

// Walks the table in its stored order and writes each entry as name, equals sign and number, as in
// AIRPLANE_1=88. Names and values are read at the same index, so the two arrays must run in
// parallel.
template <class E>
std::string Render() {
  std::string out;
  for (std::size_t i = 0; i < EnumInfo<E>::values.size(); ++i) {
    const E value = EnumInfo<E>::values[i];
    // The generated name table and ToString must agree with each other.
    EXPECT_EQ(EnumInfo<E>::names[i], ToString(value));
    // The space goes before every entry but the first, so the line has no trailing blank to upset
    // the comparison.
    if (!out.empty()) out += ' ';
    out += std::string(ToString(value)) + "=" + std::to_string(static_cast<int>(value));
  }
  return out;
}

// The names are part of the game's outward behaviour (analytics events), the values are the ids
// of the configuration document: both are written out here in full.
TEST(Enums, NamesAndValues) {
  EXPECT_EQ(Render<AirplaneIDs>(),
            "AIRPLANE_1=88 AIRPLANE_2=134 AIRPLANE_2S=173 AIRPLANE_3=135 AIRPLANE_4=136 AIRPLANE_4S=174 "
            "AIRPLANE_5=137 AIRPLANE_6=138 AIRPLANE_6S=175 AIRPLANE_7=139 AIRPLANE_8=140");
  EXPECT_EQ(Render<SceneItemIDs>(),
            "NULL=-1 SOLDIER=55 ROCKET_LAUNCHER_9=59 ROCKET_LAUNCHER_2=60 CHAIN_SHOOT_VEHICLE_2=61 STAND_GUN_1=62 "
            "MACHINE_GUN_GUY=63 ROCKET_LAUNCHER_1=64 CHAIN_SHOOT_VEHICLE_1=65 ROCKET_LAUNCHER_4=66 STAND_GUN_2=67 "
            "TRAIN_ENGINE=145");
  EXPECT_EQ(Render<BulletsOrMissileItemIDs>(),
            "NULL=-1 SOLDIER_BULLET=56 MISSILE_1=57 MISSILE_2=68 PLAYER_MISSILE=141 MISSILE_3=143 "
            "PLAYER_HOMING_MISSILE=161 PLAYER_BULLET=176");
  EXPECT_EQ(Render<DamageablePartIDs>(),
            "LANDING_GEAR=70 PROPELLER=71 BODY_FRONT=72 BODY_BTM_LEFT=73 BODY_BTM_RIGHT=74 BODY_TOP_LEFT=75 "
            "BODY_TOP_RIGHT=76 WING_LEFT=77 WING_RIGHT=78 ELEVATOR_LEFT=79 ELEVATOR_RIGHT=80 GUN=81 FUEL_TANK=82 "
            "ENGINE=83 ELEVATOR_LINKAGE=84 PILOT=85 PILOT_SEAT_LEFT=86 PILOT_SEAT_BTM=87");
  EXPECT_EQ(Render<AbilityIDs>(), "SPEED=91 ARMOR=92 ATTACK=93 WEIGHT=94 FUEL=124");
  EXPECT_EQ(Render<UpgradableTypeIDs>(),
            "ENGINE=102 AMOUNT_OF_FUEL=103 FUEL_TANK_ARMOR=104 LIGHT_WEIGHT_MATERIALS=105 GEARS=106 BOMBS=107 "
            "ARMOR=108 PROPELLER=109 GUN_MACHINE_AMOUNT=110 GUN_AMMO_AMOUNT=111");
  EXPECT_EQ(Render<ArmorUpgradableIDs>(),
            "BODY_BTM_LEFT=125 BODY_BTM=126 BODY_BTM_RIGHT=127 BODY_FRONT=128 BODY_TOP_LEFT=129 BODY_TOP_RIGHT=130 "
            "ELEVATOR_LINKAGE=131 PILOT_SEAT_LEFT=132 PILOT_SEAT_BTM=133");
  EXPECT_EQ(Render<ResourceItemIDs>(), "COIN=112 REAL_MONEY=113 WATCH_AD=167");
  EXPECT_EQ(Render<BoosterItemIDs>(), "BOOSTER_ROCKET_ENGINE=159 BOOSTER_MISSILE_STRIKE=160");
  EXPECT_EQ(Render<ShopItemIDs>(), "SPECIAL_PACK=150 BEST_OFFER=151 OPERATION_OVERLOAD=171 REMOVE_ADS=172");
  EXPECT_EQ(Render<ShopSetIDs>(), "COIN_LIST=118 INFINITE_LIST=157 SPECIAL_PACK_LIST=158 BOOSTER_PACK_LIST=166");
  EXPECT_EQ(Render<AchievementIDs>(),
            "UNLOCK_DOUGLAS_C_47=149 UNLIMITED_BOMBS=154 UNLIMITED_AMMO=155 REMOVE_ADS=156 "
            "UNLOCK_OPERATION_OVERLOAD=170");
  EXPECT_EQ(Render<AnimationState>(), "ENTRY=0 IDLE=1 WALK=2 ATTACK=3 RELOAD=4 SHAKE=5 DESTROYED=6");
  EXPECT_EQ(Render<PhysicalMaterialType>(), "METAL=0 HUMAN=1 CONCRETE=2");
  EXPECT_EQ(Render<Windows>(), "MAIN_MENU_WINDOW=0 MISSIONS_WINDOW=1 UPGRADES_WINDOW=2 UPGRADE_ACTION_WINDOW=3");
  EXPECT_EQ(Render<AnalyticsEventIDs>(), "UPGRADES_WINDOW_OPEN=0 TUTORIAL_FINISH=1 TUTORIAL_SKIP=2 MISSION_WIN=3");
  EXPECT_EQ(Render<ENVIRONMENT>(), "PRODUCTION=0 DEVELOPMENT=1 VIDEO_RECORDING=2");
}

TEST(Enums, TextsAndRanges) {
  EXPECT_EQ("UPGRADE_" + std::string(ToString(UpgradableTypeIDs::ENGINE)), "UPGRADE_ENGINE");
  // 89 lies between two airplane ids but belongs to none; an undefined value gives an empty text,
  // not a failure.
  EXPECT_EQ(ToString(static_cast<AirplaneIDs>(89)), "");
  // Checked while compiling, so the lookup must remain usable in constant expressions. The next
  // line shows that letter case counts.
  static_assert(FromString<ENVIRONMENT>("VIDEO_RECORDING") == ENVIRONMENT::VIDEO_RECORDING);
  static_assert(!FromString<ENVIRONMENT>("production").has_value());
  // The enumerator carries an underscore because NULL is a macro; its text does not.
  EXPECT_EQ(FromString<SceneItemIDs>("NULL"), SceneItemIDs::NULL_);
  // 173 is AIRPLANE_2S. 141 falls between the lowest and highest airplane ids but is
  // PLAYER_MISSILE in another enum, so a mere range check would not do here.
  EXPECT_TRUE(IsDefined<AirplaneIDs>(173));
  EXPECT_FALSE(IsDefined<AirplaneIDs>(141));
  // 125 to 133 mark armour pieces; 124 and 134 do not.
  EXPECT_FALSE(IsArmorUpgradableID(124));
  EXPECT_TRUE(IsArmorUpgradableID(125));
  EXPECT_TRUE(IsArmorUpgradableID(133));
  EXPECT_FALSE(IsArmorUpgradableID(134));
}

}  // namespace
}  // namespace Quorvel::Data
