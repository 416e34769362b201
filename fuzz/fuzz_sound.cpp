// Sounds as the asset folder gives them to the decoder, without a sound device (as headless): the
// first byte picks a .wav or an .ogg name for the rest.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::QuietLog();
  const char* name = (data[0] & 1) ? "sound.ogg" : "sound.wav";
  const auto file = fuzz::WriteInput(fuzz::FreshFolder("sound") / name, data + 1, size - 1);
  std::string error;
  engine::AudioClip::LoadFile(file.string(), error);
  return 0;
}
