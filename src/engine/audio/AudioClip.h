#pragma once
// A sound, decoded once. Load with Assets::Load<AudioClip>("sounds/x.wav"); WAV is decoded by SDL,
// OGG by SDL2_mixer. A WAV keeps its own rate and channels (16-bit), so loading converts nothing:
// the mixer's voices resample as they play, on the audio thread. Without an audio device a clip
// keeps only its length (read from the file), which is all the silent backend needs.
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
  std::vector<int16_t> samples;  // interleaved, `channels` a frame
  size_t frames = 0;             // sample frames (samples.size() / channels when decoded)
  int rate = kRate;              // frames per second
  int channels = kChannels;      // 1 (mono) or 2 (left, right)

  float length() const { return rate > 0 ? static_cast<float>(static_cast<double>(frames) / rate) : 0.0f; }
  bool decoded() const { return !samples.empty(); }

  // Decodes a file path; nullptr and an error naming the file when it cannot.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string& error);
  // A clip from samples (tests, sounds made in code): stereo at kRate unless told.
  static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, std::string name = "",
                                                int rate = kRate, int channels = kChannels);
};

// Length in seconds of an Ogg Vorbis file from its headers and last page; false when it is not one.
bool OggVorbisLength(const std::vector<uint8_t>& bytes, double& seconds);

void RegisterAudioAssets();

}  // namespace engine
