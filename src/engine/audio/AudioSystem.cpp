/*
 * Plays the voices of AudioSource, either through SDL2_mixer or by arithmetic on the clock when no
 * device is open. A voice is set up by Start, adjusted by Refresh and released by Stop, while
 * Finished and Position tell how far it has got. With a device, Effect runs on the audio thread
 * and meets the game thread only in a channel's atomics. Without one, a voice is just a start
 * position, a start time and a pitch. A null mixer_ selects the silent path throughout.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void MixVoice(const AudioClip& clip, VoiceCursor& c, int16_t* out, int frames) {
  const size_t n = clip.frames;
  const bool hasSamples = clip.decoded();
  const int16_t* s = clip.samples.data();
  const size_t channels = clip.channels == 1 ? 1 : 2;
  const double step = std::max(0.0, c.step);
  for (int i = 0; i < frames; ++i) {
    if (c.finished || n == 0) {
      std::memset(out + static_cast<size_t>(i) * 2, 0, static_cast<size_t>(frames - i) * 2 * sizeof(int16_t));
      // An empty clip ends at once unless it loops; then it stays silent and never finishes.
      c.finished = c.finished || (n == 0 && !c.loop);
      return;
    }
    if (c.position >= static_cast<double>(n)) {
      if (!c.loop) {
        c.finished = true;
        // Stepping back makes the loop visit this frame again, now with finished set, so the
        // memset above clears from here to the end of the buffer.
        --i;  // this frame and the rest are silence
        continue;
      }
      // The remainder, not one subtraction, because a large step can pass a short clip several
      // times: position 250 in 100 frames becomes 50.
      c.position = std::fmod(c.position, static_cast<double>(n));
    }
    int16_t l = 0, r = 0;
    if (hasSamples) {
      size_t i0 = static_cast<size_t>(c.position);
      // The last frame blends into the first when looping, so the seam is smooth; otherwise it
      // blends with itself and nothing is read past the end.
      size_t i1 = i0 + 1 < n ? i0 + 1 : (c.loop ? 0 : i0);
      float f = static_cast<float>(c.position - static_cast<double>(i0));
      // A mono clip sounds the same on both sides.
      const size_t right = static_cast<size_t>(channels - 1);
      // At position 2.25, samples of 100 and 200 in frames 2 and 3 give 125.
      float a = s[i0 * channels] + (s[i1 * channels] - s[i0 * channels]) * f;
      float b = s[i0 * channels + right] + (s[i1 * channels + right] - s[i0 * channels + right]) * f;
      // Volume has no upper limit in AudioSource, so the product can leave the 16-bit range and
      // must be clamped before the cast.
      l = static_cast<int16_t>(std::clamp(a * c.volume, -32768.0f, 32767.0f));
      r = static_cast<int16_t>(std::clamp(b * c.volume, -32768.0f, 32767.0f));
    }
    out[i * 2] = l;
    out[i * 2 + 1] = r;
    c.position += step;
  }
}

// ---- SDL2_mixer side ----

struct AudioSystem::Mixer {
  struct Channel {
    std::shared_ptr<const AudioClip> clip;  // touched only while the channel is halted
    VoiceCursor cursor;                     // the audio thread's
    std::atomic<float> volume{1}, step{1};
    std::atomic<bool> loop{false}, finished{false};
    std::atomic<double> position{0};
    AudioSource* owner = nullptr;
  };
  std::vector<std::unique_ptr<Channel>> channels;
  // The carrier chunk points at these bytes without copying them, so they must outlive it.
  std::vector<uint8_t> silence = std::vector<uint8_t>(4096, 0);
  Mix_Chunk* carrier = nullptr;

  static void Effect(int, void* stream, int len, void* udata) {
    auto* c = static_cast<Channel*>(udata);
    c->cursor.step = c->step.load(std::memory_order_relaxed);
    c->cursor.volume = c->volume.load(std::memory_order_relaxed);
    c->cursor.loop = c->loop.load(std::memory_order_relaxed);
    // A stereo frame of 16-bit samples is 4 bytes, so 4096 bytes hold 1024 frames.
    if (c->clip) MixVoice(*c->clip, c->cursor, static_cast<int16_t*>(stream), len / 4);
    else std::memset(stream, 0, static_cast<size_t>(len));
    c->position.store(c->cursor.position, std::memory_order_relaxed);
    if (c->cursor.finished) c->finished.store(true, std::memory_order_release);
  }

  // Takes the lowest free channel, or doubles the pool when all are owned: with 16 taken it grows
  // to 32 and returns 16. Channels are held by pointer so that growing the vector does not move
  // one a running effect is using.
  int Claim(AudioSource* owner) {
    for (size_t i = 0; i < channels.size(); ++i)
      if (!channels[i]->owner) {
        channels[i]->owner = owner;
        return static_cast<int>(i);
      }
    size_t old = channels.size();
    size_t grown = std::max<size_t>(16, old * 2);
    Mix_AllocateChannels(static_cast<int>(grown));
    while (channels.size() < grown) channels.push_back(std::make_unique<Channel>());
    channels[old]->owner = owner;
    return static_cast<int>(old);
  }
};

AudioSystem& AudioSystem::Get() {
  static AudioSystem* s = new AudioSystem();  // lives to the end; SDL is shut down by then
  return *s;
}

AudioSystem::~AudioSystem() { Shutdown(); }

bool AudioSystem::Init(Kind kind) {
  Shutdown();
  if (kind == Kind::Silent) return false;
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    Mix_Init(MIX_INIT_OGG);
    // Allowing no changes (the last 0) makes SDL convert to the device's format, so Effect can
    // rely on 16-bit stereo at kRate.
    if (Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
      why = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!why.empty()) {
    Log::Warning("audio: no audio device (" + why + "); the game runs silently");
    return false;
  }
  mixer_ = new Mixer();
  mixer_->carrier = Mix_QuickLoad_RAW(mixer_->silence.data(), static_cast<Uint32>(mixer_->silence.size()));
  Mix_AllocateChannels(16);
  while (mixer_->channels.size() < 16) mixer_->channels.push_back(std::make_unique<Mixer::Channel>());
  Log::Info(std::string("audio: SDL2_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return true;
}

void AudioSystem::Shutdown() {
  // Voices keep playing on the silent backend from where they are.
  std::vector<std::pair<AudioSource*, double>> playing;
  // Positions are read first, while the mixer's channels still exist.
  for (AudioSource* s : sources_)
    if (s->playing_) playing.push_back({s, Position(*s)});
  if (mixer_) {
    // Halting comes before the delete below because the effects hold pointers into the channels.
    Mix_HaltChannel(-1);
    for (AudioSource* s : sources_) s->channel_ = -1;
    if (mixer_->carrier) Mix_FreeChunk(mixer_->carrier);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete mixer_;
    mixer_ = nullptr;
  }
  double now = Engine::TryGet() ? Time::unscaledTime() : 0.0;
  for (auto& [s, pos] : playing) {
    // Position gives seconds and the silent backend counts clip frames: 1.5 s at 22050 Hz is frame
    // 33075.
    s->silentPos_ = pos * (s->clip ? s->clip->rate : AudioClip::kRate);
    s->silentSince_ = now;
    s->silentPitch_ = s->pitch_;
  }
}

void AudioSystem::Add(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::SetMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  for (AudioSource* s : sources_)
    if (s->playing_) Refresh(*s);
}

void AudioSystem::SetMuted(bool m) {
  muted_ = m;
  for (AudioSource* s : sources_)
    if (s->playing_) Refresh(*s);
}

namespace {
double Now() { return Engine::TryGet() ? Time::unscaledTime() : 0.0; }
// A negative pitch counts as 0: the voice stands still and does not run backwards.
double Pitch(float p) { return std::max(0.0f, p); }
// Clip frames per second of sound at a pitch.
double Rate(const AudioClip& clip, float pitch) { return Pitch(pitch) * clip.rate; }
// Clip frames per frame the mixer writes.
double Step(const AudioClip& clip, float pitch) { return Rate(clip, pitch) / AudioClip::kRate; }
}  // namespace

// Plays from the beginning, also when the voice is already playing; it then keeps its channel.
void AudioSystem::Start(AudioSource& s) {
  if (!s.clip) return;
  if (mixer_) {
    if (s.channel_ < 0) s.channel_ = mixer_->Claim(&s);
    else Mix_HaltChannel(s.channel_);  // also drops its effect
    Mixer::Channel& c = *mixer_->channels[static_cast<size_t>(s.channel_)];
    // Everything the effect reads is set while the channel is halted, before the effect is
    // registered.
    c.clip = s.clip;
    c.cursor = VoiceCursor{0, Step(*s.clip, s.pitch_), s.volume_ * Gain(), s.loop_, false};
    c.volume = c.cursor.volume;
    c.step = static_cast<float>(c.cursor.step);
    c.loop = s.loop_;
    c.finished = false;
    c.position = 0;
    Mix_RegisterEffect(s.channel_, &Mixer::Effect, nullptr, &c);
    // Full channel volume, since MixVoice already applies the voice's volume and the gain.
    Mix_Volume(s.channel_, MIX_MAX_VOLUME);
    // The carrier loops forever (-1), so the end of a voice shows only in its finished flag.
    // Setting that flag on failure lets the next isPlaying give the channel back.
    if (Mix_PlayChannel(s.channel_, mixer_->carrier, -1) < 0) {
      Log::Error(std::string("audio: cannot play '") + s.clip->name + "' (" + Mix_GetError() + ")");
      c.finished = true;
    }
    return;
  }
  s.silentPos_ = 0;
  s.silentSince_ = Now();
  s.silentPitch_ = s.pitch_;
}

void AudioSystem::Stop(AudioSource& s) {
  if (mixer_ && s.channel_ >= 0) {
    // Halts first, because the effect reads the clip released below.
    Mix_HaltChannel(s.channel_);
    Mixer::Channel& c = *mixer_->channels[static_cast<size_t>(s.channel_)];
    c.clip.reset();
    c.owner = nullptr;
    s.channel_ = -1;
  }
}

void AudioSystem::Refresh(AudioSource& s) {
  if (mixer_) {
    if (s.channel_ < 0) return;
    Mixer::Channel& c = *mixer_->channels[static_cast<size_t>(s.channel_)];
    c.volume = s.volume_ * Gain();
    c.step = static_cast<float>(s.clip ? Step(*s.clip, s.pitch_) : 0.0);
    c.loop = s.loop_;
    return;
  }
  // Fold the time played so far at the old pitch into the position.
  double now = Now();
  // Uses silentPitch_, since pitch_ may already hold the new value. Half a second of a 22050 Hz
  // clip at pitch 2 adds 22050 frames.
  if (s.clip) s.silentPos_ += (now - s.silentSince_) * Rate(*s.clip, s.silentPitch_);
  s.silentSince_ = now;
  s.silentPitch_ = s.pitch_;
}

bool AudioSystem::Finished(AudioSource& s) {
  if (!s.clip) return true;
  if (mixer_) {
    if (s.channel_ < 0) return true;
    // Pairs with the release store in Effect.
    return mixer_->channels[static_cast<size_t>(s.channel_)]->finished.load(std::memory_order_acquire);
  }
  if (s.loop_) return false;
  double pos = s.silentPos_ + (Now() - s.silentSince_) * Rate(*s.clip, s.silentPitch_);
  return pos >= static_cast<double>(s.clip->frames);
}

double AudioSystem::Position(const AudioSource& s) const {
  if (!s.clip || s.clip->frames == 0) return 0;
  double frames = 0;
  if (mixer_) {
    if (s.channel_ < 0) return 0;
    frames = mixer_->channels[static_cast<size_t>(s.channel_)]->position.load(std::memory_order_relaxed);
  } else {
    frames = s.silentPos_ + (Now() - s.silentSince_) * Rate(*s.clip, s.silentPitch_);
  }
  double n = static_cast<double>(s.clip->frames);
  // The silent position keeps growing past the end, so it is wrapped for a loop and capped
  // otherwise.
  frames = s.loop_ ? std::fmod(frames, n) : std::min(frames, n);
  return frames / s.clip->rate;
}

size_t AudioSystem::playingVoices() const {
  size_t n = 0;
  // A voice that has reached its end still counts until isPlaying notices and stops it.
  for (AudioSource* s : sources_) n += s->playing_;
  return n;
}

namespace Audio {
void SetMasterVolume(float v) { AudioSystem::Get().SetMasterVolume(v); }
float masterVolume() { return AudioSystem::Get().masterVolume(); }
void SetMuted(bool m) { AudioSystem::Get().SetMuted(m); }
bool muted() { return AudioSystem::Get().muted(); }
bool silent() { return AudioSystem::Get().silent(); }
}  // namespace Audio

}  // namespace engine
