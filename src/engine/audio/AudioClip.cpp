/*
 * Turns .wav and .ogg files into AudioClip objects holding interleaved 16-bit samples, or only a
 * length when nothing can play them. The extension picks the path: WAV bytes are checked chunk by
 * chunk, decoded by SDL and converted if needed, while OGG goes through SDL2_mixer or, failing
 * that, a header scan for its duration. Decoded audio from both ends in FromSamples, which settles
 * rate, channels and frame count. The state of the mixer when a file loads therefore decides
 * whether its clip has samples. Failures return null with a one-line error.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Files.h"
#include "engine/serial/Assets.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// True when SDL2_mixer is open in the clip format, so that its decoded chunks need no conversion.
bool MixerInClipFormat() {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns how many times the device was opened, so zero means it is closed and the
  // other values were not filled in.
  return Mix_QuerySpec(&freq, &format, &channels) != 0 && freq == AudioClip::kRate && format == AUDIO_S16SYS &&
         channels == AudioClip::kChannels;
}

// Copies the bytes, so the caller may free its buffer straight afterwards. An odd trailing byte is
// dropped: 7 bytes give 3 samples.
std::shared_ptr<AudioClip> FromBytes(const uint8_t* data, size_t len, std::string name, int rate, int channels) {
  std::vector<int16_t> s(len / sizeof(int16_t));
  std::memcpy(s.data(), data, s.size() * sizeof(int16_t));
  return AudioClip::FromSamples(std::move(s), std::move(name), rate, channels);
}

// The chunks of a RIFF file, each within the file: the decoder takes a chunk's claimed size for
// what to allocate, so a small file could claim gigabytes.
bool CheckRiffChunks(const std::string& file, const std::string& bytes, std::string& error) {
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = file + ": not a readable WAV file (no RIFF WAVE header)";
    return false;
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (static_cast<uint32_t>(b[at + 7]) << 24);
    // The loop condition guarantees at + 8 fits, so this subtraction cannot wrap around.
    if (size > bytes.size() - at - 8) {
      error = file + ": not a readable WAV file (the chunk \"" + std::string(bytes, at, 4) + "\" at byte " +
              std::to_string(at) + " claims " + std::to_string(size) + " bytes, more than the file holds)";
      return false;
    }
    // A chunk at byte 12 claiming 5 bytes puts the next one at 12 + 8 + 5 + 1 = 26.
    at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to an even size
  }
  return true;
}

// 16-bit samples at the file's own rate; only another sample format or more than two channels is
// converted. Without a mixer to play them, the length is all that is kept.
std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string& error) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes, error) || !CheckRiffChunks(file, bytes, error)) return nullptr;
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The stream reads straight from `bytes` without copying, so that string must outlive the call;
  // the 1 makes SDL close the stream itself. From here on, buf has to be released with SDL_FreeWAV
  // on every path.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &buf, &len)) {
    error = file + ": not a readable WAV file (" + SDL_GetError() + ")";
    return nullptr;
  }
  const std::string name = std::filesystem::path(file).stem().string();
  const int channels = format.channels >= 2 ? 2 : 1;
  if (format.freq <= 0) {
    SDL_FreeWAV(buf);
    error = file + ": not a readable WAV file (no sample rate)";
    return nullptr;
  }
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
    // Frames are counted in the decoded source format, before any conversion: 16-bit stereo takes
    // 4 bytes a frame, so 176400 bytes are 44100 frames.
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format.format) / 8) * std::max<size_t>(1, format.channels);
    SDL_FreeWAV(buf);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->rate = format.freq;
    clip->channels = channels;
    clip->frames = frameBytes > 0 ? len / frameBytes : 0;
    return clip;
  }
  SDL_AudioCVT cvt;
  // The same frequency on both sides rules out resampling. The result is negative on failure, 0
  // when the data already fits and 1 when a conversion is needed.
  int rc = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                             static_cast<Uint8>(channels), format.freq);
  if (rc < 0) {
    SDL_FreeWAV(buf);
    error = file + ": cannot convert its sound format (" + SDL_GetError() + ")";
    return nullptr;
  }
  if (rc == 0) {
    auto clip = FromBytes(buf, len, name, format.freq, channels);
    SDL_FreeWAV(buf);
    return clip;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate stage, len *
  // len_mult, and not just the input. The finished size is len_cvt: 1000 bytes of 8-bit mono
  // become 2000.
  std::vector<uint8_t> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (SDL_ConvertAudio(&cvt) != 0) {
    error = file + ": cannot convert its sound format (" + SDL_GetError() + ")";
    return nullptr;
  }
  return FromBytes(work.data(), static_cast<size_t>(cvt.len_cvt), name, format.freq, channels);
}

// The top byte is widened first because shifting it by 24 as an int could reach the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

}  // namespace

// Reads the duration without decoding. Byte 26 counts the segment table entries that follow the
// 27-byte page header, so the first packet starts at 27 plus that count; its sample rate lies 12
// bytes in. The 58-byte minimum also keeps the backward scan's start from wrapping.
bool OggVorbisLength(const std::vector<uint8_t>& b, double& seconds) {
  if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
  size_t segments = b[26];
  size_t packet = 27 + segments;
  if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) return false;
  uint32_t rate = Le32(b.data() + packet + 12);
  if (rate == 0) return false;
  // The granule position of the last page counts the samples of the whole stream.
  for (size_t i = b.size() - 14; i > 0; --i) {
    if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
      uint64_t granule = 0;
      for (int k = 7; k >= 0; --k) granule = (granule << 8) | b[i + 6 + static_cast<size_t>(k)];
      seconds = static_cast<double>(granule) / rate;
      return true;
    }
  }
  return false;
}

// A rate of zero or less becomes kRate, and any channel count but 1 becomes 2. Samples are cut to
// whole frames: 5 stereo samples keep 4, as 2 frames.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> s, std::string name, int rate, int channels) {
  auto c = std::make_shared<AudioClip>();
  c->rate = rate > 0 ? rate : kRate;
  c->channels = channels == 1 ? 1 : 2;
  c->frames = s.size() / static_cast<size_t>(c->channels);
  s.resize(c->frames * static_cast<size_t>(c->channels));
  c->samples = std::move(s);
  c->name = std::move(name);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string& error) {
  if (!std::filesystem::exists(file)) {
    error = file + ": missing";
    return nullptr;
  }
  std::string ext = Lower(std::filesystem::path(file).extension().string());
  if (ext == ".wav") return LoadWav(file, error);
  if (ext == ".ogg") {
    if (MixerInClipFormat()) {
      Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
      if (!chunk) {
        error = file + ": not a readable OGG file (" + Mix_GetError() + ")";
        return nullptr;
      }
      // The mixer decodes to the device's format, which was just checked to match the clip's, so
      // the bytes can be taken as they are.
      auto clip = FromBytes(chunk->abuf, chunk->alen, std::filesystem::path(file).stem().string(), kRate, kChannels);
      Mix_FreeChunk(chunk);
      return clip;
    }
    // No device to decode with: the silent backend only needs the length.
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double seconds = 0;
    if (!OggVorbisLength(bytes, seconds)) {
      error = file + ": not an Ogg Vorbis file";
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(file).stem().string();
    // Frames are counted at kRate, not the file's own rate, and rounded to the nearest.
    clip->frames = static_cast<size_t>(seconds * kRate + 0.5);
    return clip;
  }
  error = file + ": sounds must be .wav or .ogg";
  return nullptr;
}

void RegisterAudioAssets() {
  static bool done = false;
  if (done) return;
  done = true;
  Assets::RegisterLoader<AudioClip>([](const std::string& path, std::string& error) -> std::shared_ptr<AudioClip> {
    std::string full = Assets::Resolve(path, error);
    if (full.empty()) return nullptr;
    return AudioClip::LoadFile(full, error);
  });
  for (const char* ending : {".wav", ".ogg"})
    Assets::RegisterPrefetch(ending, [](const std::string& path) {
      // A prefetch failure is dropped here; nothing is reported to the caller.
      std::string error;
      Assets::Load<AudioClip>(path, error);
    });
}

}  // namespace engine
