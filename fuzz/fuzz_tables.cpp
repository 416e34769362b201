// The upgrade tables over a catalogue whose only records are the upgrade types 102 to 113: the
// first byte picks the base table or an airplane table, the rest is the table's text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/Items.h"
#include "support/UpgradeTypesCatalogue.h"

namespace {
std::string Catalogue() { return testing_support::UpgradeTypesCatalogue(); }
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
