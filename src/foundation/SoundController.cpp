/*
 * Plays named sounds on voices that are created once at start, so a request only has to find an
 * idle one. Sounds fall into two groups, music and effects, each with a switch and a percentage
 * that are kept in LocalStore. A change to either goes through a setter that updates the field,
 * stores it and then calls ApplyGroupVolume, which is where a group's loudness reaches its voices.
 * Without a LocalStore the controller still works, on defaults and without saving.
 */
#include "foundation/SoundController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/LocalStore.h"

namespace Quorvel {

engine::Ref<SoundController> SoundController::instance;

void SoundController::Awake() {
  instance = engine::Ref<SoundController>(this);
  for (Data::Sound& s : sounds) {
    s.sources.clear();
    for (int i = 0; i < s.bufferSize; ++i) {
      auto* voice = gameObject()->AddComponent<engine::AudioSource>();
      voice->clip = s.clip;
      voice->set_volume(s.volume);
      voice->set_pitch(s.pitch);
      voice->set_loop(s.loop);
      s.sources.push_back(voice);
    }
  }
  // Absent (-1) counts as on; both calls store the value, so the keys exist from the first start.
  LocalStore* store = LocalStore::instance;
  auto percent = [store](std::string_view key) {
    return std::clamp(store ? store->GetDataInt(key, 100) : 100, 0, 100);
  };
  // Both percentages must be loaded before SoundEffectsOn and MusicOn below, because those calls
  // compute the voice volumes from them.
  soundEffectsVolume = percent(StoreKeys::SOUND_EFFECTS_VOLUME);
  musicVolume = percent(StoreKeys::MUSIC_VOLUME);
  int effects = store ? store->GetDataInt(StoreKeys::IS_SOUND_EFFECTS_ON, -1) : -1;
  SoundEffectsOn(effects == 1 || effects == -1);
  int music = store ? store->GetDataInt(StoreKeys::IS_MUSIC_ON, -1) : -1;
  MusicOn(music == 1 || music == -1);
}

void SoundController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

Data::Sound* SoundController::Find(std::string_view name) {
  // An empty name never matches, even if a sound was left unnamed; with duplicate names the first
  // in the list wins.
  if (name.empty()) return nullptr;
  for (Data::Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void SoundController::Play(std::string_view name) {
  Data::Sound* s = Find(name);
  if (!s) return;
  // The first free voice; when all are busy the request is dropped, nothing is cut off.
  for (engine::AudioSource* voice : s->sources)
    if (!voice->isPlaying()) {
      voice->Play();
      return;
    }
}

void SoundController::Stop(std::string_view name) {
  Data::Sound* s = Find(name);
  if (!s) return;
  for (engine::AudioSource* voice : s->sources)
    if (voice->isPlaying()) voice->Stop();
}

// Returns the first voice only, whether or not it is the one now playing; null for an unknown name
// or a sound with no voices.
engine::AudioSource* SoundController::GetAudioSource(std::string_view name) {
  Data::Sound* s = Find(name);
  return s && !s->sources.empty() ? s->sources.front() : nullptr;
}

// Recomputed from the sound's own volume, not from the voice's present one, so repeated changes do
// not add up: a sound of 0.8 in a group at 50 percent plays at 0.4. An off group gets 0 while its
// percentage is kept for later.
void SoundController::ApplyGroupVolume(bool music) {
  const bool isOn = music ? isMusicOn : isSoundEffectsOn;
  const float scale = (music ? musicVolume : soundEffectsVolume) / 100.0f;
  for (Data::Sound& s : sounds)
    if (s.isMusic == music)
      for (engine::AudioSource* voice : s.sources) voice->set_volume(isOn ? s.volume * scale : 0.0f);
}

void SoundController::SoundEffectsOn(bool isOn) {
  isSoundEffectsOn = isOn;
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::IS_SOUND_EFFECTS_ON, isOn ? 1 : 0);
  ApplyGroupVolume(false);
}

void SoundController::MusicOn(bool isOn) {
  isMusicOn = isOn;
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::IS_MUSIC_ON, isOn ? 1 : 0);
  ApplyGroupVolume(true);
}

void SoundController::SetMusicVolume(int percent) {
  musicVolume = std::clamp(percent, 0, 100);
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::MUSIC_VOLUME, musicVolume);
  ApplyGroupVolume(true);
}

void SoundController::SetSoundEffectsVolume(int percent) {
  soundEffectsVolume = std::clamp(percent, 0, 100);
  if (LocalStore::instance) LocalStore::instance->SetData(StoreKeys::SOUND_EFFECTS_VOLUME, soundEffectsVolume);
  ApplyGroupVolume(false);
}

}  // namespace Quorvel
