#pragma once
// A sound, decoded once into 16-bit stereo at 44100 Hz (the mixer's format, so playback needs no
// conversion). Load with Assets::Load<AudioClip>("sounds/x.wav"); WAV is decoded by SDL, OGG by
// SDL2_mixer. Without an audio device an OGG clip keeps only its length (read from the file), which
// is all the silent backend needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  std::string name;
  std::vector<int16_t> samples;  // interleaved left, right
  size_t frames = 0;             // sample frames (samples.size() / 2 when decoded)

  float length() const { return static_cast<float>(frames) / kRate; }
  bool decoded() const { return !samples.empty(); }

  // Decodes a file path; nullptr and an error naming the file when it cannot.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string& error);
  // A clip from samples in the clip format (tests, sounds made in code).
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleavedStereo, std::string name = "");
};

// Length in seconds of an Ogg Vorbis file from its headers and last page; false when it is not one.
bool OggVorbisLength(const std::vector<uint8_t>& bytes, double& seconds);

void RegisterAudioAssets();

}  // namespace engine
