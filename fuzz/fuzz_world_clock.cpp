// The world time service's answer: any body gives a time or nothing.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "foundation/WorldClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string text;
  Quorvel::WorldClock::ParseAnswer(fuzz::Text(data, size), text);
  return 0;
}
