// The player's own keys (input.json in the data folder) and the shipped bindings.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::InputBindings bindings = engine::InputBindings::Defaults();
  std::string error;
  bindings.Parse(fuzz::Text(data, size), "input.json", error);
  // The player's file, over the shipped bindings: no new axes.
  engine::InputBindings player = engine::InputBindings::Defaults();
  player.Parse(fuzz::Text(data, size), "input.json", error, false);
  return 0;
}
