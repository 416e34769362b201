#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// A clip of `seconds` whose left channel counts frames (for reading positions back).
std::shared_ptr<AudioClip> Ramp(float seconds) {
  size_t n = static_cast<size_t>(seconds * AudioClip::kRate);
  std::vector<int16_t> s(n * 2);
  for (size_t i = 0; i < n; ++i) {
    s[i * 2] = static_cast<int16_t>(i % 30000);
    s[i * 2 + 1] = 1000;
  }
  return AudioClip::FromSamples(std::move(s), "ramp");
}

// 16-bit mono PCM at 22050 Hz.
void WriteWav(const std::string& path, size_t frames) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream o(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t data = static_cast<uint32_t>(frames * 2);
  o.write("RIFF", 4);
  u32(36 + data);
  o.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  o.write("data", 4);
  u32(data);
  for (size_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i * 7));
}

std::string Fixture(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}
}  // namespace

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioSystem::Get().Init(AudioSystem::Kind::Silent);
  }
  void TearDown() override {
    AudioSystem::Get().Init(AudioSystem::Kind::Silent);
    Audio::SetMasterVolume(1);
    Audio::SetMuted(false);
    EngineTest::TearDown();
  }
  AudioSource* Voice(std::shared_ptr<const AudioClip> clip) {
    auto* v = GameObject::Create("Voice")->AddComponent<AudioSource>();
    v->clip = std::move(clip);
    return v;
  }
};

// On the silent backend a voice runs on real time at its pitch; settings stick across play and stop.
TEST_F(AudioTest, SilentVoicesKeepTheirState) {
  EXPECT_TRUE(Audio::silent());
  auto clip = Ramp(0.5f);
  auto* music = Voice(clip);
  music->set_loop(true);
  music->set_volume(0.3f);
  auto* shot = Voice(clip);
  shot->set_pitch(2);  // twice the rate: done in 0.25 s
  music->Play();
  shot->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(shot->isPlaying());
  Frames(12);  // 0.2 s
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_NEAR(shot->time(), 0.4f, 1e-3);
  Frames(6);  // 0.3 s
  EXPECT_FALSE(shot->isPlaying());
  EXPECT_EQ(shot->pitch(), 2);

  Time::set_timeScale(0);  // pausing the game does not pause sound
  Frames(90);              // 1.8 s
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), std::fmod(1.8f, 0.5f), 1e-3);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  Time::set_timeScale(1);

  // A pitch change while playing changes the rate from then on.
  shot->Play();
  Frames(6);  // 0.1 s at 2x = 0.2 s of clip
  shot->set_pitch(0.5f);
  Frames(12);  // 0.2 s at 0.5x = 0.1 s more
  EXPECT_NEAR(shot->time(), 0.3f, 1e-3);

  // Master volume and mute do not change a voice's own volume.
  Audio::SetMasterVolume(0.5f);
  Audio::SetMuted(true);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  EXPECT_TRUE(music->isPlaying());

  // A looping voice switched to one pass ends at the end of the pass it is in.
  music->set_loop(false);
  EXPECT_TRUE(music->isPlaying());
  Frames(30);
  EXPECT_FALSE(music->isPlaying());
  music->Stop();
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  Destroy(music->gameObject());
  Frames(1);
  EXPECT_EQ(AudioSystem::Get().playingVoices(), 0u);  // the shot ended by itself, the music with its object
}

// The mixer's resampler: pitch steps through the clip, loops wrap, a single pass ends in silence.
TEST_F(AudioTest, MixVoiceResamplesAtThePitch) {
  auto clip = AudioClip::FromSamples({0, 0, 100, 10, 200, 20, 300, 30}, "four");
  int16_t out[16];
  std::fill(std::begin(out), std::end(out), int16_t{12345});  // every frame asked for must be written
  VoiceCursor c{0, 2, 1, false, false};
  MixVoice(*clip, c, out, 3);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 200);
  EXPECT_EQ(out[4], 0);  // past the end: silence
  EXPECT_TRUE(c.finished);

  VoiceCursor half{0, 0.5, 0.5f, true, false};
  MixVoice(*clip, half, out, 8);  // 0, 0.5, 1, ... 3.5 wraps between the last and the first
  EXPECT_EQ(out[2], 25);          // halfway between 0 and 100, at half volume
  EXPECT_EQ(out[4], 50);
  EXPECT_EQ(out[14], 75);         // 3.5: between 300 and 0
  EXPECT_FALSE(half.finished);
  MixVoice(*clip, half, out, 1);
  EXPECT_EQ(out[0], 0);  // wrapped to the start

  // A mono clip at half the mixer's rate: the same sample on both sides, half a frame a step.
  auto mono = AudioClip::FromSamples({0, 100, 200}, "mono", AudioClip::kRate / 2, 1);
  VoiceCursor m{0, 0.5, 1, false, false};
  MixVoice(*mono, m, out, 3);
  EXPECT_EQ(out[2], 50);
  EXPECT_EQ(out[3], 50);
  EXPECT_EQ(out[4], 100);
  EXPECT_EQ(out[5], 100);
}

TEST_F(AudioTest, ClipsFromWavAndOgg) {
  WriteWav(Assets::Root() + "/sounds/blip.wav", 2205);  // 0.1 s mono at 22050 Hz
  std::string err;
  auto wav = Assets::Load<AudioClip>("sounds/blip.wav", err);
  ASSERT_TRUE(wav) << err;
  // Silent: nothing plays the samples, so a WAV keeps its length only, as an OGG does.
  EXPECT_FALSE(wav->decoded());
  EXPECT_NEAR(wav->length(), 0.1f, 1e-3);
  EXPECT_EQ(wav->rate, 22050);

  std::filesystem::copy_file(Fixture("tone.ogg"), Assets::Root() + "/sounds/tone.ogg");
  auto ogg = Assets::Load<AudioClip>("sounds/tone.ogg", err);
  ASSERT_TRUE(ogg) << err;
  EXPECT_FALSE(ogg->decoded());
  EXPECT_NEAR(ogg->length(), 0.5f, 1e-3);
  auto* v = Voice(ogg);
  v->Play();
  Frames(24);
  EXPECT_TRUE(v->isPlaying());
  Frames(7);
  EXPECT_FALSE(v->isPlaying());

  WriteAsset("sounds/broken.wav", "RIFF....not a wave");
  WriteAsset("sounds/broken.ogg", "OggS but not really");
  WriteAsset("sounds/song.mp3", "x");
  // A small file whose data chunk claims 4 GB (found by fuzzing: the decoder allocated what it claimed).
  std::string huge = std::string("RIFF\x34\x0c\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 36) +
                     std::string("data\x10\x0c\0\xff", 8) + std::string(64, '\0');
  WriteAsset("sounds/huge.wav", huge);
  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"sounds/broken.wav", "not a readable WAV file"}, Case{"sounds/broken.ogg", "not an Ogg Vorbis file"},
                        Case{"sounds/song.mp3", "must be .wav or .ogg"}, Case{"sounds/none.wav", "missing"},
                        Case{"sounds/huge.wav", "chunk \"data\" at byte 36 claims 4278193168 bytes, more than the file holds"}}) {
    std::string e;
    EXPECT_FALSE(Assets::Load<AudioClip>(c.path, e));
    EXPECT_NE(e.find(c.path), std::string::npos) << e;
    EXPECT_NE(e.find(c.error), std::string::npos) << e;
  }
}

// With SDL's dummy audio driver the mixer opens and voices play through the channel effect.
TEST_F(AudioTest, MixerBackendPlaysAndStops) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::strcmp(driver, "dummy") != 0) GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
  ASSERT_TRUE(AudioSystem::Get().Init(AudioSystem::Kind::Auto));
  EXPECT_FALSE(Audio::silent());
  std::string err;
  auto ogg = AudioClip::LoadFile(Fixture("tone.ogg"), err);
  ASSERT_TRUE(ogg) << err;
  EXPECT_TRUE(ogg->decoded());  // the mixer decodes OGG
  EXPECT_NEAR(ogg->length(), 0.5f, 0.01);
  // A WAV keeps its own rate and channels: nothing is converted at load.
  WriteWav(Assets::Root() + "/sounds/blip.wav", 2205);
  auto wav = AudioClip::LoadFile(Assets::Root() + "/sounds/blip.wav", err);
  ASSERT_TRUE(wav) << err;
  EXPECT_EQ(wav->rate, 22050);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->samples.size(), 2205u);
  EXPECT_EQ(wav->samples[3], 21);
  EXPECT_NEAR(wav->length(), 0.1f, 1e-3);
  auto* mono = Voice(wav);
  mono->Play();
  for (int i = 0; i < 300 && mono->isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(mono->isPlaying());

  auto* hum = Voice(Ramp(0.2f));
  hum->set_loop(true);
  hum->set_pitch(1.5f);
  auto* blip = Voice(AudioClip::FromSamples(std::vector<int16_t>(882, 500)));  // 10 ms
  hum->Play();
  blip->Play();
  EXPECT_TRUE(hum->isPlaying());
  // The dummy device consumes sound in real time; wait (bounded) for the short voice to end.
  for (int i = 0; i < 300 && blip->isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(blip->isPlaying());
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_FLOAT_EQ(hum->pitch(), 1.5f);
  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
}

TEST_F(AudioTest, NoDeviceMeansSilentWithOneLine) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioSystem::Get().Init(AudioSystem::Kind::Auto));
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(Audio::silent());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("audio: no audio device"), std::string::npos) << infos[0];
  EXPECT_NE(infos[0].find("runs silently"), std::string::npos);
  auto* v = Voice(Ramp(0.1f));
  v->Play();
  EXPECT_TRUE(v->isPlaying());
}

// Every sound the game ships decodes, so a generator change that SDL cannot read shows up here.
TEST_F(AudioTest, EveryShippedSoundLoads) {
  int n = 0;
  for (auto& f : std::filesystem::directory_iterator(std::string(SKYREND_ASSETS_DIR) + "/sounds")) {
    std::string err;
    auto clip = AudioClip::LoadFile(f.path().string(), err);
    EXPECT_TRUE(clip && clip->length() > 0) << err;
    ++n;
  }
  EXPECT_GT(n, 0);
}
