#pragma once
// A configuration document whose only records are the upgrade types 102..113: enough for the upgrade
// tables to be read against (the tests and the tables fuzzer share it).

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/Json.h"

namespace testing_support {

inline std::string UpgradeTypesCatalogue() {
  using Quorvel::Json;
  Json types = Json::array();
  for (int id = 102; id <= 113; ++id) types.push_back(Json{{"id", id}, {"name", "T"}, {"data", Json::object()}});
  Json root = Json{{"subgroups", Json::array()}, {"items", Json::array()}};
  for (const char* name : {"SCENE_ITEMS", "BULLET_OR_MISSILE_ITEMS", "AIRPLANES", "PLANE_PARTS_DAMAGEABLE",
                           "UPGRADABLE_TYPES", "RESOURCE_ITEMS", "SHOP_ITEMS", "MARKET", "ABILITIES",
                           "ACHIEVEMENTS", "BOOSTERS"}) {
    Json body = Json{{"subgroups", Json::array()}, {"items", Json::array()}};
    if (std::string_view(name) == "UPGRADABLE_TYPES") body["items"] = types;
    root["subgroups"].push_back(Json{{name, body}});
  }
  return Json{{"groups", Json::array({Json{{"ROOT", root}}})}}.dump();
}

}  // namespace testing_support
