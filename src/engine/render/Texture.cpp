#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Reader.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int w, int h, std::vector<uint8_t> rgba)
    : width_(w), height_(h), pixels_(std::move(rgba)), id_(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0) return nullptr;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color32 c) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  return FromPixels(width, height, std::move(px));
}

namespace {
// Pictures past this are refused before they are decoded: a small file can claim a huge picture.
constexpr long long kMaxPictureSide = 8192;
constexpr long long kMaxPicturePixels = 4096LL * 4096;

// Past this a file is no picture of the game's (the largest allowed picture compresses to far less).
constexpr std::uintmax_t kMaxPictureFileBytes = 128u << 20;

uint32_t Be32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The size a PNG file claims in its header, and a walk over its chunks: one that claims more bytes
// than the file holds would have the decoder read on for as long as it claims. The decoder would
// take any format it knows, each with a header of its own that claims a size; only PNG is read, so
// that the guard holds for every file.
bool CheckPng(const std::string& file, const std::string& bytes, long long& width, long long& height, std::string& error) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
    error = file + ": is not a PNG picture (the game reads PNG only)";
    return false;
  }
  width = Be32(b + 16);
  height = Be32(b + 20);
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = Be32(b + at);
    const std::string type(bytes, at + 4, 4);
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) {
      error = file + ": the PNG chunk \"" + type + "\" at byte " + std::to_string(at) + " claims " + std::to_string(length) +
              " bytes, more than the file holds (cut short or corrupt)";
      return false;
    }
    if (type == "IEND") break;
    at += 12 + static_cast<std::size_t>(length);
  }
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, std::string& error) {
  std::error_code ec;
  const std::uintmax_t fileBytes = std::filesystem::file_size(file, ec);
  if (!ec && fileBytes > kMaxPictureFileBytes) {
    error = file + ": " + std::to_string(fileBytes) + " bytes is too large for a picture";
    return nullptr;
  }
  std::string bytes;
  if (!ReadWholeFile(file, bytes, error)) return nullptr;
  long long claimedW = 0, claimedH = 0;
  if (!CheckPng(file, bytes, claimedW, claimedH, error)) return nullptr;
  if (claimedW > kMaxPictureSide || claimedH > kMaxPictureSide || claimedW * claimedH > kMaxPicturePixels) {
    error = file + ": the picture is " + std::to_string(claimedW) + "x" + std::to_string(claimedH) + " pixels, more than " +
            std::to_string(kMaxPictureSide) + " on a side or " + std::to_string(kMaxPicturePixels) + " in all";
    return nullptr;
  }
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!loaded) {
    error = file + ": cannot be read as a picture (" + IMG_GetError() + ")";
    return nullptr;
  }
  // Most PNGs decode to RGBA already; only others are converted.
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded
                                                                       : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba != loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    error = file + ": cannot be converted to RGBA (" + SDL_GetError() + ")";
    return nullptr;
  }
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return FromPixels(w, h, std::move(px));
}

Color32 Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
  x /= scale_;
  y /= scale_;
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  x /= scale_;
  y /= scale_;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit, Vec2 pivot) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  return s;
}

std::shared_ptr<const Sprite> SpriteSheet::Find(const std::string& name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : sprites[it->second];
}

namespace {

// Sheet descriptions are tolerant: unknown keys are ignored, numbers may be ints or floats, a pivot
// or border may be a list or an object. Errors name the file and the sprite.
struct SheetReader {
  const std::string& file;
  std::string& error;
  bool Fail(const std::string& where, const std::string& what) {
    error = file + ": " + where + ": " + what;
    return false;
  }
  bool Number(const Json& obj, const char* key, float& out, const std::string& where, bool required) {
    if (!obj.contains(key)) {
      if (required) return Fail(where, std::string("missing '") + key + "'");
      return true;
    }
    if (!obj[key].is_number()) return Fail(where + ": '" + key + "'", "expected a number");
    out = obj[key].get<float>();
    return true;
  }
  bool Floats(const Json& j, float* out, size_t n, const char* const* names, const std::string& where) {
    if (j.is_array() && j.size() == n) {
      for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return Fail(where, "expected numbers");
        out[i] = j[i].get<float>();
      }
      return true;
    }
    if (j.is_object()) {
      for (size_t i = 0; i < n; ++i)
        if (!Number(j, names[i], out[i], where, true)) return false;
      return true;
    }
    return Fail(where, "expected a list of " + std::to_string(n) + " numbers");
  }
};

std::string SiblingPath(const std::string& path, const std::string& name) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

// A PNG of the asset folder by its asset path.
std::shared_ptr<Texture> LoadPicture(const std::string& path, std::string& error) {
  std::string full = Assets::Resolve(path, error);
  if (full.empty()) return nullptr;
  if (!std::filesystem::exists(full)) {
    error = full + ": missing";
    return nullptr;
  }
  return Texture::LoadFile(full, error);
}

std::shared_ptr<SpriteSheet> LoadSheet(const std::string& path, std::string& error) {
  std::string text;
  if (!Assets::ReadText(path, text, error)) return nullptr;
  Json doc;
  if (!ParseJson(text, path, doc, error)) return nullptr;
  SheetReader r{path, error};
  if (!doc.is_object()) {
    r.Fail("<document>", "expected an object");
    return nullptr;
  }
  bool frameList = doc.contains("frames") && doc["frames"].is_array();
  std::string image;
  if (doc.contains("image") && doc["image"].is_string()) image = doc["image"].get<std::string>();
  else if (frameList && doc.contains("meta") && doc["meta"].is_object() && doc["meta"].contains("image") &&
           doc["meta"]["image"].is_string())
    image = doc["meta"]["image"].get<std::string>();
  else if (frameList) {  // frame lists often leave the picture implied: same name, .png
    image = std::filesystem::path(path).filename().replace_extension(".png").string();
  } else {
    r.Fail("'image'", "missing the picture's file name");
    return nullptr;
  }
  float scaleValue = 1;
  if (!r.Number(doc, "scale", scaleValue, "'scale'", false)) return nullptr;
  const int scale = static_cast<int>(scaleValue);
  if (scale < 1 || scale > 16 || static_cast<float>(scale) != scaleValue) {
    r.Fail("'scale'", "must be a whole number from 1 to 16");
    return nullptr;
  }
  auto sheet = std::make_shared<SpriteSheet>();
  std::string err;
  const std::string picture = SiblingPath(path, image);
  if (scale == 1) {
    sheet->texture = Assets::Load<Texture>(picture, err);
  } else if (auto scaled = LoadPicture(picture, err)) {
    // Its own copy, outside the cache: the same PNG loaded as a plain picture keeps scale 1.
    scaled->SetPixelScale(scale);
    sheet->texture = std::move(scaled);
  }
  if (!sheet->texture) {
    error = path + ": 'image': " + err;
    return nullptr;
  }
  float sheetPpu = 16;
  if (!r.Number(doc, "ppu", sheetPpu, "'ppu'", false)) return nullptr;
  if (sheetPpu <= 0) {
    r.Fail("'ppu'", "must be above 0");
    return nullptr;
  }
  const float tw = static_cast<float>(sheet->texture->width()), th = static_cast<float>(sheet->texture->height());

  auto add = [&](const std::string& name, const Json& s, const std::string& where) -> bool {
    auto sp = std::make_shared<Sprite>();
    sp->name = name;
    sp->texture = sheet->texture;
    sp->pixelsPerUnit = sheetPpu;
    if (!s.is_object()) return r.Fail(where, "expected an object");
    Rect rc;
    if (!r.Number(s, "x", rc.x, where, true) || !r.Number(s, "y", rc.y, where, true) ||
        !r.Number(s, "w", rc.width, where, true) || !r.Number(s, "h", rc.height, where, true))
      return false;
    if (rc.width <= 0 || rc.height <= 0) return r.Fail(where, "'w' and 'h' must be above 0");
    auto whole = [scale](float v) { return std::fmod(v, static_cast<float>(scale)) == 0; };
    if (!whole(rc.x) || !whole(rc.y) || !whole(rc.width) || !whole(rc.height))
      return r.Fail(where, "x, y, w and h must be multiples of the sheet's scale " + std::to_string(scale));
    if (rc.x < 0 || rc.y < 0 || rc.x + rc.width > tw || rc.y + rc.height > th)
      return r.Fail(where, "the rectangle lies outside the " + std::to_string(static_cast<int>(tw)) + "x" +
                               std::to_string(static_cast<int>(th)) + " picture");
    sp->rect = rc;
    if (!r.Number(s, "ppu", sp->pixelsPerUnit, where, false)) return false;
    if (sp->pixelsPerUnit <= 0) return r.Fail(where + ": 'ppu'", "must be above 0");
    if (s.contains("pivot")) {
      static const char* const names[] = {"x", "y"};
      float p[2];
      if (!r.Floats(s["pivot"], p, 2, names, where + ": 'pivot'")) return false;
      sp->pivot = {p[0], p[1]};
    }
    if (s.contains("border")) {
      static const char* const names[] = {"left", "bottom", "right", "top"};
      float b[4];
      if (!r.Floats(s["border"], b, 4, names, where + ": 'border'")) return false;
      sp->border = {b[0], b[1], b[2], b[3]};
      if (!whole(b[0]) || !whole(b[1]) || !whole(b[2]) || !whole(b[3]))
        return r.Fail(where + ": 'border'", "must be multiples of the sheet's scale " + std::to_string(scale));
    }
    sheet->byName.emplace(name, sheet->sprites.size());
    sheet->sprites.push_back(std::move(sp));
    return true;
  };

  if (frameList) {
    const Json& frames = doc["frames"];
    for (size_t i = 0; i < frames.size(); ++i) {
      const Json& f = frames[i];
      std::string where = "frames[" + std::to_string(i) + "]";
      if (!f.is_object() || !f.contains("frame")) {
        r.Fail(where, "missing 'frame'");
        return nullptr;
      }
      std::string name = f.contains("filename") && f["filename"].is_string() ? f["filename"].get<std::string>()
                                                                              : std::to_string(i);
      if (!add(name, f["frame"], where + ".frame")) return nullptr;
      sheet->byName.emplace(std::to_string(i), i);
    }
  } else {
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
      r.Fail("'sprites'", "expected an object of named sprites");
      return nullptr;
    }
    for (auto it = doc["sprites"].begin(); it != doc["sprites"].end(); ++it)
      if (!add(it.key(), it.value(), "sprite '" + it.key() + "'")) return nullptr;
  }
  return sheet;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, std::string& error) {
  auto hash = path.find('#');
  std::string file = path.substr(0, hash);
  std::string ext = std::filesystem::path(file).extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") {
    if (hash != std::string::npos) {
      error = path + ": a picture has no named parts; name a sheet description (.json#name)";
      return nullptr;
    }
    auto tex = Assets::Load<Texture>(file, error);
    if (!tex) return nullptr;
    auto s = Sprite::FromTexture(tex);
    s->name = std::filesystem::path(file).stem().string();
    return s;
  }
  if (hash == std::string::npos || hash + 1 >= path.size()) {
    error = path + ": names no sprite; use \"" + file + "#name\"";
    return nullptr;
  }
  auto sheet = Assets::Load<SpriteSheet>(file, error);
  if (!sheet) return nullptr;
  std::string name = path.substr(hash + 1);
  auto found = sheet->Find(name);
  if (!found) {
    error = file + ": has no sprite '" + name + "'";
    return nullptr;
  }
  // The cache keeps one Sprite per full path; share the sheet's own object.
  return std::const_pointer_cast<Sprite>(found);
}

}  // namespace

void RegisterRenderAssets() {
  static bool done = false;
  if (done) return;
  done = true;
  Assets::RegisterLoader<Texture>(LoadPicture);
  Assets::RegisterLoader<SpriteSheet>(LoadSheet);
  Assets::RegisterLoader<Sprite>(LoadSprite);
}

}  // namespace engine
