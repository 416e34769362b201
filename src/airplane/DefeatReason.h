#pragma once
// Why a flight ended in defeat, as the one short line the result window shows under its title.
#include <string>

namespace Quorvel {

// "a barn", "a big rock", "a chain shoot vehicle", "the ground" from an object's or an enemy
// record's name ("barn_10", "rock_big_15", "CHAIN_SHOOT_VEHICLE_1", "Platform"); empty for an empty name.
std::string KindOfObject(const std::string& name);

namespace DefeatReasons {
inline constexpr const char* OUT_OF_FUEL = "Out of fuel.";
inline constexpr const char* STOPPED_OFF_RUNWAY = "Stopped off the runway.";
inline constexpr const char* OVERRAN_RUNWAY = "Overran the runway.";
inline constexpr const char* SHOT_DOWN = "Shot down.";
inline constexpr const char* CRASHED = "Crashed.";
// "Crashed into a barn."
std::string CrashedInto(const std::string& kind);
}  // namespace DefeatReasons

}  // namespace Quorvel
