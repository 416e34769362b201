// Pictures as the asset folder gives them to the decoder: any bytes under a .png name load or are
// refused with an error line, and never decode past the size guard.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto file = fuzz::WriteInput(fuzz::FreshFolder("picture") / "picture.png", data, size);
  std::string error;
  engine::Texture::LoadFile(file.string(), error);
  return 0;
}
