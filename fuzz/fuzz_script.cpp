// Scenario scripts (--script FILE): any text is read into steps or refused with the line that fails.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  app::Script script;
  std::string error;
  if (app::ParseScript(fuzz::Text(data, size), "fuzz.txt", script, error))
    app::ScriptDriver::CheckRunnable(script, true, error);
  return 0;
}
