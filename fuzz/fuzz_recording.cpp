// Recordings (--replay): any text is an error line or a recording, never a crash.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/input/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::InputReplay replay;
  std::string error;
  replay.Parse(fuzz::Text(data, size), "recording.jsonl", error);
  return 0;
}
