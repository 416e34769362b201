// The configuration document: any text loads or stops with an error line.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/Items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  Quorvel::Items items;
  items.ApplyConfigText(fuzz::Text(data, size), "appconfig.txt");
  return 0;
}
