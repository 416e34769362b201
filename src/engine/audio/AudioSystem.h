#pragma once
// The audio device and the voices that play on it. One per process (SDL2_mixer is global).
//
// Init(Auto) opens SDL2_mixer at 44100 Hz, 16-bit stereo; when no device opens, the game runs on
// the silent backend and says so once in the log. Init(Silent) (headless runs, tests) never touches
// a device. The silent backend keeps every voice's state as the mixer would: a voice plays from its
// start on real time, at its pitch, and a voice that does not loop stops at the end of its clip.
//
// Pitch: SDL2_mixer has no pitch, so each playing voice owns a mixer channel that plays a silent
// looping carrier while an effect registered on the channel writes the voice's own samples,
// resampled (linear interpolation) at `pitch` times the clip's rate. Pitch, volume and loop can
// change while it plays; the effect also keeps the playback position and reports the end.
//
// Master volume and mute apply to every voice on top of its own volume.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// Where a voice is in its clip; advanced by MixVoice.
struct VoiceCursor {
  double position = 0;  // sample frames
  double step = 1;      // frames per output frame (the pitch)
  float volume = 1;
  bool loop = false;
  bool finished = false;
};
// Writes `frames` stereo frames of the clip from the cursor into out (replacing what was there),
// silence once a voice that does not loop has reached the end.
void MixVoice(const AudioClip& clip, VoiceCursor& cursor, int16_t* out, int frames);

class AudioSystem {
 public:
  enum class Kind { Auto, Silent };
  static AudioSystem& Get();

  // Returns true when a device opened; the silent backend is used otherwise.
  bool Init(Kind kind);
  void Shutdown();
  bool silent() const { return !mixer_; }
  const char* backendName() const { return mixer_ ? "SDL2_mixer" : "silent"; }

  void SetMasterVolume(float v);
  float masterVolume() const { return master_; }
  void SetMuted(bool m);
  bool muted() const { return muted_; }
  float Gain() const { return muted_ ? 0.0f : master_; }

  // Voices (used by AudioSource).
  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  void Start(AudioSource& s);
  void Stop(AudioSource& s);
  void Refresh(AudioSource& s);  // volume, pitch or loop changed
  bool Finished(AudioSource& s);
  double Position(const AudioSource& s) const;  // seconds
  size_t playingVoices() const;

  struct Mixer;  // the SDL2_mixer side

 private:
  AudioSystem() = default;
  ~AudioSystem();
  std::vector<AudioSource*> sources_;
  float master_ = 1;
  bool muted_ = false;
  Mixer* mixer_ = nullptr;
};

namespace Audio {
void SetMasterVolume(float v);
float masterVolume();
void SetMuted(bool m);
bool muted();
bool silent();
}  // namespace Audio

}  // namespace engine
