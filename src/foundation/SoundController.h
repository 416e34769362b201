#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/serial/Field.h"

namespace Quorvel {

namespace Data {
// One named sound of the main scene with its fixed number of voices.
struct Sound {
  std::string name;
  std::shared_ptr<const engine::AudioClip> clip;
  bool isMusic = false;
  int bufferSize = 1;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::vector<engine::AudioSource*> sources;  // made at start, bufferSize long
  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("name", &Sound::name).Add("clip", &Sound::clip).Add("isMusic", &Sound::isMusic);
    f.Add("bufferSize", &Sound::bufferSize).Add("volume", &Sound::volume).Add("pitch", &Sound::pitch);
    f.Add("loop", &Sound::loop);
  }
};
}  // namespace Data

// Every sound by name, each on a fixed number of voices; music and effects can be switched off
// (their voices go on silently) and the choice is stored. Each group also has a stored loudness,
// 0 to 100, that scales its sounds while the group is on.
class SoundController : public engine::Component {
 public:
  static engine::Ref<SoundController> instance;

  std::vector<Data::Sound> sounds;
  bool isSoundEffectsOn = true;
  bool isMusicOn = true;
  int musicVolume = 100;
  int soundEffectsVolume = 100;

  void Awake() override;
  void OnDestroy() override;

  void Play(std::string_view name);
  void Stop(std::string_view name);
  engine::AudioSource* GetAudioSource(std::string_view name);
  void SoundEffectsOn(bool isOn);
  void MusicOn(bool isOn);
  // Clamped to 0..100 and stored; the switches stay as they are.
  void SetMusicVolume(int percent);
  void SetSoundEffectsVolume(int percent);

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("sounds", &SoundController::sounds);
  }

 private:
  Data::Sound* Find(std::string_view name);
  void ApplyGroupVolume(bool music);
};

}  // namespace Quorvel
