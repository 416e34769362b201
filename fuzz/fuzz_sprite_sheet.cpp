// Sprite-sheet descriptions of the pixel-art figures.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "mission/PixelSpriteSheet.h"

// Reads arbitrary bytes as a sprite-sheet description; the result and error text are dropped,
// since only surviving the read matters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  Quorvel::PixelSpriteSheet sheet;
  std::string error;
  Quorvel::ReadPixelSpriteSheet(fuzz::Text(data, size), "sheet.json", sheet, error);
  return 0;
}
