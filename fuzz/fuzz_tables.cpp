// The upgrade tables over a catalogue whose only records are the upgrade types 102 to 113: the
// first byte picks the base table or an airplane table, the rest is the table's text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/Items.h"

namespace {
std::string Catalogue() {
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::QuietLog();
  static const std::string catalogue = Catalogue();
  Quorvel::Items items;
  items.ApplyConfigText(catalogue, "appconfig.txt");
  const std::string table = fuzz::Text(data + 1, size - 1);
  if (data[0] & 1) items.ApplySKUpgradeConfigBase(table, "SKUpgradeConfigBase.csv");
  else items.ApplySKUpgradeConfig(table, "SK_UPGRADE_CONFIG - PLANE_1.csv");
  return 0;
}
