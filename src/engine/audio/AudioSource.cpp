#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/serial/Registry.h"

namespace engine {

AudioSource::AudioSource() { AudioSystem::Get().Add(this); }

AudioSource::~AudioSource() {
  if (playing_) AudioSystem::Get().Stop(*this);
  AudioSystem::Get().Remove(this);
}

void AudioSource::set_volume(float v) {
  volume_ = v < 0 ? 0 : v;
  if (playing_) AudioSystem::Get().Refresh(*this);
}

void AudioSource::set_pitch(float p) {
  pitch_ = p;
  if (playing_) AudioSystem::Get().Refresh(*this);
}

void AudioSource::set_loop(bool l) {
  if (playing_) {
    AudioSystem::Get().Refresh(*this);  // the time so far, at the old setting
    // A voice that stops looping finishes its current pass, not the passes it has made.
    if (loop_ && !l && clip && clip->frames > 0)
      silentPos_ = std::fmod(silentPos_, static_cast<double>(clip->frames));
  }
  loop_ = l;
  if (playing_) AudioSystem::Get().Refresh(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  AudioSystem::Get().Start(*this);
  playing_ = true;
}

void AudioSource::Stop() {
  if (!playing_) return;
  AudioSystem::Get().Stop(*this);
  playing_ = false;
}

bool AudioSource::isPlaying() {
  if (playing_ && AudioSystem::Get().Finished(*this)) Stop();
  return playing_;
}

float AudioSource::time() const { return playing_ ? static_cast<float>(AudioSystem::Get().Position(*this)) : 0.0f; }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

// Gives the channel of a finished voice back.
void AudioSource::Update() { isPlaying(); }

void AudioSource::OnDisable() { Stop(); }

void RegisterAudioComponents() {
  RegisterAudioAssets();
  RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
