#pragma once
// A voice: a clip with volume, pitch and loop that plays and stops. Volume and pitch may change
// while it plays (pitch changes the playback rate); isPlaying turns false when a voice that does
// not loop reaches the end of its clip. Voices play on real time: pausing the game does not pause
// them.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Field.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);
  bool loop() const { return loop_; }
  void set_loop(bool l);

  void Play();
  void Stop();
  bool isPlaying();
  // Seconds into the clip.
  float time() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("clip", &AudioSource::clip)
        .Add("volume", &AudioSource::volume_)
        .Add("pitch", &AudioSource::pitch_)
        .Add("loop", &AudioSource::loop_)
        .Add("playOnAwake", &AudioSource::playOnAwake);
  }

 private:
  friend class AudioSystem;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  // Silent backend: where the voice was at `since` (real time) and at which pitch it runs.
  double silentPos_ = 0, silentSince_ = 0;
  float silentPitch_ = 1;
  // Mixer backend: the channel it plays on.
  int channel_ = -1;
};

}  // namespace engine
