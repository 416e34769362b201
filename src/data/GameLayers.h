#pragma once
// The game's layer numbers in one table, for the code and for the content generators
// (tools/layers.py reads this file): keep one {"Name", number} entry a line inside each list.
#include <string_view>

namespace Quorvel::GameLayers {

struct Entry {
  std::string_view name;
  int number;
};

// Object layers: what the physics masks, the collision rules and the cameras go by.
inline constexpr Entry kObjectLayers[] = {
    {"Player", 8},
    {"Ground", 9},
    {"Runway", 10},
    {"Enemy", 11},
    {"Obstacle", 12},
    {"PlayerProjectile", 13},
    {"EnemyProjectile", 14},
    {"Scenery", 15},
};

// Drawing orders (higher in front). The battlefield draws in the one "Default" sorting layer, from
// the sky back to the grass strip in front; canvases of the interface draw over it by their own order.
inline constexpr Entry kDrawOrders[] = {
    {"Sky", -100},
    {"Mountains", -90},
    {"CloudsFar", -85},
    {"Hills", -80},
    {"CloudsNear", -70},
    {"Ground", 0},
    {"Decor", 1},
    {"Obstacle", 1},
    {"Runway", 2},
    {"RunwayLamp", 3},
    {"MovingScenery", 5},
    {"SearchlightBeam", 5},
    {"WeekSign", 15},
    {"SearchlightBase", 16},
    {"SearchlightHead", 17},
    {"Depot", 17},
    {"TrainWagon", 18},
    {"EnemyGun", 19},
    {"Enemy", 20},
    {"Infantry", 22},
    {"Grass", 30},
    {"SmokeTrail", 54},
    {"Smoke", 55},
    {"SmokeColumn", 56},
    {"Fire", 57},
    {"RocketFlame", 58},
    {"Debris", 60},
    {"Projectile", 60},
    {"Fireball", 61},
    {"Flash", 62},
    {"Sparks", 63},
    {"Airplane", 100},  // plus each part's own order from its sheet
    {"AirplaneMarks", 120},
    {"InterfaceCanvas", 10},
    {"MessageCanvas", 11},  // overlay messages (a save that fails) in front of every window
    {"TheatreCanvas", 31000},
    {"BootFailureCanvas", 32000},
};

// The number of a named entry; an unknown name does not compile.
consteval int Find(const auto& table, std::string_view name) {
  for (const Entry& e : table)
    if (e.name == name) return e.number;
  throw "no layer of that name";
}
consteval int ObjectLayer(std::string_view name) { return Find(kObjectLayers, name); }
consteval int DrawOrder(std::string_view name) { return Find(kDrawOrders, name); }

// A name given twice would read as either number; an object layer is one of the engine's 32, once.
consteval bool NamesOnce(const auto& table) {
  for (const Entry& a : table)
    for (const Entry& b : table)
      if (&a != &b && a.name == b.name) return false;
  return true;
}
consteval bool ObjectNumbersOnceAndInRange() {
  for (const Entry& a : kObjectLayers) {
    if (a.number < 0 || a.number >= 32) return false;
    for (const Entry& b : kObjectLayers)
      if (&a != &b && a.number == b.number) return false;
  }
  return true;
}
static_assert(NamesOnce(kObjectLayers) && NamesOnce(kDrawOrders), "a layer name is listed twice");
static_assert(ObjectNumbersOnceAndInRange(), "object layers are 0 to 31, each once");

}  // namespace Quorvel::GameLayers
