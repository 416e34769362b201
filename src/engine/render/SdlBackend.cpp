// The SDL2 backend. Everything is laid out on a 1920 x 1080 reference picture; scaling is
// nearest-neighbour throughout.
//
// The world is drawn near the art's own density into a 640 x 360 world picture. Offscreen (SDL's
// software renderer on a surface: no display needed) that picture is scaled by 3 over the
// 1920 x 1080 surface and the interface draws over it. In a window both go straight to the window:
// the world picture is copied once into the letterbox and the interface is drawn at the window's own
// resolution (texts rasterised at the window's size), so no pixel is drawn twice. A third of 1080
// keeps world pixels square and whole: 2, 3 and 4 window pixels at 720, 1080 and 1440 lines.
// A window's screenshot draws the last frame's lists again into a 1920 x 1080 texture.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <malloc.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RetainedLayer.h"
#include "engine/render/Screen.h"
#include "engine/render/TriangleRaster.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

Color32 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Image::SavePNG(const std::string& file, std::string& error) const {
  if (width <= 0 || height <= 0) {
    error = file + ": the picture is empty";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = file + ": " + SDL_GetError();
    return false;
  }
  // Through our own file, so that a write that fails only when the buffer is flushed or the file
  // closed (a full disk) is seen.
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    SDL_FreeSurface(s);
    error = file + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromFP(out, SDL_FALSE);
  int rc = rw ? IMG_SavePNG_RW(s, rw, 1) : -1;
  SDL_FreeSurface(s);
  std::string why = rc != 0 ? std::string(IMG_GetError()) : std::string();
  if (std::fflush(out) != 0 || std::ferror(out)) {
    if (rc == 0) why = std::strerror(errno);
    rc = -1;
  }
  if (std::fclose(out) != 0 && rc == 0) {
    why = std::strerror(errno);
    rc = -1;
  }
  if (rc != 0) {
    error = file + ": cannot be written (" + why + ")";
    return false;
  }
  return true;
}

namespace {

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

constexpr int kWorldScale = 3;
constexpr int kWorldWidth = kReferenceWidth / kWorldScale, kWorldHeight = kReferenceHeight / kWorldScale;
static_assert(kWorldWidth * kWorldScale == kReferenceWidth && kWorldHeight * kWorldScale == kReferenceHeight);

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : sized_) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.texture);
    if (capture_) SDL_DestroyTexture(capture_);
    if (layerTarget_) SDL_DestroyTexture(layerTarget_);
    if (rasterTexture_) SDL_DestroyTexture(rasterTexture_);
    if (world_) SDL_DestroyTexture(world_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) Screen::SetWindowSize(kReferenceWidth, kReferenceHeight);
  }

  bool OpenOffscreen(std::string& error) {
    // ARGB8888: the format SDL's software blitters have fast paths into.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return Fail("offscreen picture", error);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return Fail("software renderer", error);
    rendererName_ = "software";
    name_ = "offscreen";
    return OpenWorld(error);
  }

  void SetIcon(const unsigned char* png, size_t size) {
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(png, static_cast<int>(size)), 1);
    if (!icon) {
      Log::Warning(std::string("window: the icon does not load (") + IMG_GetError() + ")");
      return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  bool OpenWindow(const WindowOptions& o, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) return Fail("window", error);
    fullscreen_ = o.fullscreen;
    if (o.iconPng && o.iconPngSize) SetIcon(o.iconPng, o.iconPngSize);
    // Accelerated with vsync, then without, then the software renderer. Without a graphics card,
    // GL is rasterised on the CPU in many threads, and SDL's own software renderer draws this
    // game's pictures with a fraction of that work and memory: with no GPU device to open, GL is
    // not tried (and so not loaded); a GL that turns out to draw on the CPU is swapped for it. A
    // renderer asked for by name (SDL_RENDER_DRIVER) is kept.
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = forced && *forced;
    if (!chosen && !HasGpuDevice()) {
      UseSoftware(o.vsync);
      Log::Info("render: no GPU device; using SDL's software renderer");
    } else {
      const Uint32 attempts[] = {kBase | SDL_RENDERER_ACCELERATED | Vsync(o.vsync), kBase | SDL_RENDERER_ACCELERATED,
                                 kBase | SDL_RENDERER_SOFTWARE};
      for (Uint32 f : attempts) {
        renderer_ = SDL_CreateRenderer(window_, -1, f);
        if (renderer_) break;
      }
      if (renderer_ && !chosen && RasterisesOnTheCpu()) {
        Log::Info("render: " + glRenderer_ + " draws on the CPU; using SDL's software renderer");
        SDL_DestroyRenderer(renderer_);
        UseSoftware(o.vsync);
      }
    }
    if (!renderer_) return Fail("renderer", error);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      rendererName_ = info.name ? info.name : "";
    }
    name_ = "window";
    Log::Info("render: window with the " + rendererName_ + " renderer" + (vsync_ ? ", vsync" : ", no vsync"));
    UpdateWindowSize();
    return OpenWorld(error);
  }

  bool OpenWorld(std::string& error) {
    world_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWorldWidth, kWorldHeight);
    if (!world_) return Fail("world picture", error);
    SDL_SetTextureScaleMode(world_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
    return true;
  }

  static constexpr Uint32 kBase = SDL_RENDERER_TARGETTEXTURE;
  static Uint32 Vsync(bool on) { return on ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u; }

  void UseSoftware(bool vsync) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window surface is shown without GL too
    renderer_ = SDL_CreateRenderer(window_, -1, kBase | SDL_RENDERER_SOFTWARE | Vsync(vsync));
  }

  // A render node this user may open (Linux's /dev/dri/renderD*): what a GL driver draws on.
  // Elsewhere assumed present.
  static bool HasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
#else
    return true;
#endif
  }

  // True for a GL renderer whose driver names itself a CPU rasteriser (Mesa's llvmpipe and
  // softpipe, "Software Rasterizer").
  bool RasterisesOnTheCpu() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
      return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    glRenderer_ = reinterpret_cast<const char*>(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
      if (glRenderer_.find(cpu) != std::string::npos) return true;
    return false;
  }

  // Where the picture goes: the offscreen surface, a screenshot's texture, or the window's
  // letterbox; draws are laid out in reference pixels and scale_ maps them to the target's.
  void TargetPicture() {
    pictureW_ = kReferenceWidth;
    pictureH_ = kReferenceHeight;
    if (!window_ || capturing_) {
      SDL_SetRenderTarget(renderer_, capturing_ ? capture_ : nullptr);
      scale_ = 1;
      return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    UpdateWindowSize();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Rect lb = Screen::Letterbox(ow, oh);
    SDL_Rect view{static_cast<int>(std::lround(lb.x)), static_cast<int>(std::lround(lb.y)),
                  static_cast<int>(std::lround(lb.width)), static_cast<int>(std::lround(lb.height))};
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (view.x > 0 || view.y > 0 || view.w < ow || view.h < oh) SDL_RenderClear(renderer_);  // the bars
    SDL_RenderSetViewport(renderer_, &view);
    scale_ = view.w > 0 ? static_cast<float>(view.w) / kReferenceWidth : 1.0f;
  }

  const char* name() const override { return name_; }
  bool hasWindow() const override { return window_ != nullptr; }
  bool vsync() const override { return vsync_; }
  int refreshRate() const override {
    SDL_DisplayMode mode;
    return window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
  }
  bool fullscreen() const override { return fullscreen_; }
  void SetFullscreen(bool on) override {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    UpdateWindowSize();
  }

  Vec2 worldPicture() const override { return {static_cast<float>(kWorldWidth), static_cast<float>(kWorldHeight)}; }

  void TargetWorld() {
    SDL_SetRenderTarget(renderer_, world_);
    pictureW_ = kWorldWidth;
    pictureH_ = kWorldHeight;
    scale_ = 1;
  }

  // Only the world picture is cleared: its copy covers the whole picture.
  void ClearWorld(Color clear) {
    TargetWorld();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = 0;
    Color32 c = ToColor32(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    worldShown_ = false;
  }

  void ExecuteWorld(const DrawList& list) override {
    if (!capturing_) lastWorld_ = &list;
    if (worldShown_) return;  // the world picture is already over the picture this frame
    TargetWorld();
    Run(list);
    ShowWorld();
  }

  void ShowWorld() {
    if (worldShown_) return;
    worldShown_ = true;
    TargetPicture();
    const SDL_FRect all = Place({0, 0, kReferenceWidth, kReferenceHeight});
    if (!UpscaleWorld(all)) SDL_RenderCopyF(renderer_, world_, nullptr, &all);
  }

  // At a whole factor, SDL's nearest stretch repeats each world pixel k times across and each row k
  // times down: written straight into the software renderer's surface, row by row at memory speed.
  bool UpscaleWorld(const SDL_FRect& all) {
    if (plain_ || capturing_ || rendererName_ != "software") return false;
    const int k = static_cast<int>(all.w) / kWorldWidth;
    if (k < 1 || all.w != static_cast<float>(k * kWorldWidth) || all.h != static_cast<float>(k * kWorldHeight) ||
        all.x != std::floor(all.x) || all.y != std::floor(all.y))
      return false;
    SDL_Surface* to = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!to || (to->format->format != SDL_PIXELFORMAT_ARGB8888 && to->format->format != SDL_PIXELFORMAT_RGB888))
      return false;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    const int x0 = view.x + static_cast<int>(all.x), y0 = view.y + static_cast<int>(all.y);
    if (x0 < 0 || y0 < 0 || x0 + k * kWorldWidth > to->w || y0 + k * kWorldHeight > to->h) return false;
    worldPixels_.resize(static_cast<size_t>(kWorldWidth) * kWorldHeight);
    SDL_SetRenderTarget(renderer_, world_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, worldPixels_.data(),
                                           kWorldWidth * 4) == 0;
    TargetPicture();
    if (!read) return false;
    SDL_RenderFlush(renderer_);  // the bars are cleared before the picture goes over them
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return false;
    auto* base = static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y0) * to->pitch + static_cast<size_t>(x0) * 4;
    const size_t rowBytes = static_cast<size_t>(k) * kWorldWidth * 4;
    for (int y = 0; y < kWorldHeight; ++y) {
      auto* row = reinterpret_cast<Uint32*>(base + static_cast<size_t>(y) * k * to->pitch);
      const Uint32* from = worldPixels_.data() + static_cast<size_t>(y) * kWorldWidth;
      for (int x = 0; x < kWorldWidth; ++x)
        for (int i = 0; i < k; ++i) *row++ = from[x];
      const uint8_t* first = base + static_cast<size_t>(y) * k * to->pitch;
      for (int i = 1; i < k; ++i) std::memcpy(base + (static_cast<size_t>(y) * k + i) * to->pitch, first, rowBytes);
    }
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    return true;
  }

  void Execute(const DrawList& list) override {
    if (!capturing_) lastScreen_ = &list;
    ShowWorld();
    if (!DrawThroughLayer(list)) Run(list);
  }

  // The interface's list into its retained layer (only where it changed), laid over the picture;
  // false where the layer does not apply (then the list is drawn straight into the picture).
  bool DrawThroughLayer(const DrawList& list) {
    if (plain_ || !retain_ || capturing_ || rendererName_ != "software") return false;
    SDL_Surface* to = window_ ? SDL_GetWindowSurface(window_) : surface_;
    if (!to || (to->format->format != SDL_PIXELFORMAT_ARGB8888 && to->format->format != SDL_PIXELFORMAT_RGB888))
      return false;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (view.w <= 0 || view.h <= 0 || view.x < 0 || view.y < 0 || view.x + view.w > to->w || view.y + view.h > to->h)
      return false;
    const auto& cmds = list.commands();
    layerCommands_.clear();
    for (uint32_t i : list.order()) {
      LayerCommand lc;
      if (!Measure(list, cmds[i], lc)) {
        layer_.Reset();
        return false;
      }
      lc.hash = list.CommandSignature(i);
      layerCommands_.push_back(lc);
    }
    if (layerW_ != view.w || layerH_ != view.h || !layerTarget_) {
      if (layerTarget_) SDL_DestroyTexture(layerTarget_);
      layerTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
      if (!layerTarget_) return false;
      layerW_ = view.w;
      layerH_ = view.h;
      // Zeroed by the system page by page as first touched: only what the interface covers is kept.
      layerPixels_.reset(static_cast<uint32_t*>(std::calloc(static_cast<size_t>(view.w) * view.h, 4)));
      if (!layerPixels_) return false;
      layer_.Reset();
    }
    const std::vector<PixelBox> damage = layer_.Damage(layerCommands_, view.w, view.h);
    if (!damage.empty() && !RedrawLayer(list, damage, view)) {
      layer_.Reset();
      return false;
    }
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return false;
    auto* base = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(view.y) * to->pitch +
                                             static_cast<size_t>(view.x) * 4);
    for (const PixelBox& b : layer_.drawn()) LayOver(layerPixels_.get(), layerW_, base, to->pitch / 4, b);
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    return true;
  }

  // Clears the damaged boxes of the layer and draws what lies in them again, each command cut to
  // the box; the layer's pixels are then read back for laying over the picture.
  bool RedrawLayer(const DrawList& list, const std::vector<PixelBox>& damage, const SDL_Rect& view) {
    SDL_SetRenderTarget(renderer_, layerTarget_);
    const auto& cmds = list.commands();
    bool read = true;
    for (const PixelBox& d : damage) {
      const SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderFillRect(renderer_, &r);
      size_t k = 0;
      for (uint32_t i : list.order()) {
        const LayerCommand& lc = layerCommands_[k++];
        if (!lc.box.Overlaps(d)) continue;
        const DrawList::Command& c = cmds[i];
        const PixelBox cut = c.clip ? ClipBox(list, c.clip).Intersect(d) : d;
        if (cut.empty()) continue;
        const SDL_Rect rc{cut.x0, cut.y0, cut.x1 - cut.x0, cut.y1 - cut.y0};
        SDL_RenderSetClipRect(renderer_, &rc);
        Draw(list, c);
      }
      read = read && SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888,
                                          layerPixels_.get() + static_cast<size_t>(d.y0) * layerW_ + d.x0, layerW_ * 4) == 0;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = 0;
    // Back to the picture as TargetPicture left it, without clearing its bars again.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (window_) SDL_RenderSetViewport(renderer_, &view);
    return read;
  }

  // Where a command of the interface's list draws, in the target's pixels (a pixel or two wider
  // than it draws); false for a copy without blending, whose alpha would replace the layer's.
  bool Measure(const DrawList& list, const DrawList::Command& c, LayerCommand& out) {
    PixelBox box;
    switch (c.kind) {
      case DrawList::Kind::Quad: {
        const QuadDraw& q = list.quads()[c.index];
        if (q.blend == BlendMode::None) return false;
        const bool upright = std::fmod(q.rotation, 360.0f) == 0;
        const float x0 = std::min(q.dest.x, q.dest.x + q.dest.width), x1 = std::max(q.dest.x, q.dest.x + q.dest.width);
        const float y0 = std::min(q.dest.y, q.dest.y + q.dest.height), y1 = std::max(q.dest.y, q.dest.y + q.dest.height);
        float bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
        if (!upright) {  // round the pivot, as turned
          const Vec2 p{q.dest.x + q.pivot.x * q.dest.width, q.dest.y + q.pivot.y * q.dest.height};
          bx0 = by0 = 1e30f;
          bx1 = by1 = -1e30f;
          for (Vec2 corner : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}) {
            const Vec2 r = Rotate(corner - p, -q.rotation);
            bx0 = std::min(bx0, p.x + r.x);
            bx1 = std::max(bx1, p.x + r.x);
            by0 = std::min(by0, p.y + r.y);
            by1 = std::max(by1, p.y + r.y);
          }
        }
        box = Around(bx0 * scale_, by0 * scale_, bx1 * scale_, by1 * scale_);
        out.cutExactly = !q.texture || CutsExactly(q, upright, box);
        break;
      }
      case DrawList::Kind::Geometry: {
        if (c.blend == BlendMode::None) return false;
        const DrawList::Geometry& g = list.geometries()[c.index];
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t v = 0; v < g.vertexCount; ++v) {
          const Vec2 p = list.vertices()[g.firstVertex + v].position;
          x0 = std::min(x0, p.x);
          x1 = std::max(x1, p.x);
          y0 = std::min(y0, p.y);
          y1 = std::max(y1, p.y);
        }
        if (g.vertexCount > 0) box = Around(x0 * scale_, y0 * scale_, x1 * scale_, y1 * scale_);
        break;
      }
      case DrawList::Kind::Text: {
        SDL_FRect at;
        if (TextFor(list, list.texts()[c.index], at)) box = Around(at.x, at.y, at.x + at.w, at.y + at.h);
        break;
      }
    }
    out.box = c.clip ? box.Intersect(ClipBox(list, c.clip)) : box;
    return true;
  }

  static PixelBox Around(float x0, float y0, float x1, float y1) {
    return {static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, static_cast<int>(std::ceil(x1)) + 2,
            static_cast<int>(std::ceil(y1)) + 2};
  }

  // Whether a copy cut by a clip shows just the pixels of the whole copy: the 1:1 copies (sized or
  // drawn straight) do; SDL's own scaled or turned copy resamples the cut part.
  bool CutsExactly(const QuadDraw& q, bool upright, const PixelBox& box) {
    if (!upright || q.blend == BlendMode::Additive) return false;
    const Color32 c = ToColor32(q.color);
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    Color32 solid;
    const Alpha alpha = AlphaOf(*q.texture, SourceRect(q), &solid);
    const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0) * 4;
    return (alpha != Alpha::Translucent || tinted) && bytes <= kSizedLargest;
  }

  void Run(const DrawList& list) {
    const auto& cmds = list.commands();
    for (uint32_t i : list.order()) {
      const DrawList::Command& c = cmds[i];
      ApplyClip(list, c.clip);
      Draw(list, c);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = 0;
  }

  void Draw(const DrawList& list, const DrawList::Command& c) {
    switch (c.kind) {
      case DrawList::Kind::Quad: DrawQuad(list.quads()[c.index]); break;
      case DrawList::Kind::Geometry: DrawGeometry(list, list.geometries()[c.index], c.blend); break;
      case DrawList::Kind::Text: DrawText(list, list.texts()[c.index]); break;
    }
  }

  void BeginFrame(Color clear) override {
    ++frame_;
    lastClear_ = clear;
    ClearWorld(clear);
  }

  void EndFrame() override {
    ShowWorld();
    if (window_) {
      BeforePresent();
      SDL_RenderPresent(renderer_);
    } else {
      SDL_RenderFlush(renderer_);
    }
    if (frame_ % 30 == 0) Evict();
  }

  // SDL's software renderer draws into the window's own surface, which keeps the last picture.
  bool ShowAgain() override {
    if (!window_ || rendererName_ != "software") return false;
    BeforePresent();
    SDL_RenderPresent(renderer_);
    return true;
  }

  bool ReadPixels(Image& out) override {
    out.width = kReferenceWidth;
    out.height = kReferenceHeight;
    out.rgba.resize(static_cast<size_t>(kReferenceWidth) * kReferenceHeight * 4);
    if (surface_) {
      SDL_RenderFlush(renderer_);
      SDL_LockSurface(surface_);
      int rc = SDL_ConvertPixels(kReferenceWidth, kReferenceHeight, surface_->format->format, surface_->pixels,
                                 surface_->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kReferenceWidth * 4);
      SDL_UnlockSurface(surface_);
      return rc == 0;
    }
    // The window's frame is gone once shown: its lists are drawn again at the reference size.
    if (!lastWorld_ || !lastScreen_) return false;
    if (!capture_) {
      capture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kReferenceWidth,
                                   kReferenceHeight);
      if (!capture_) {
        Log::Error(std::string("render: cannot create the 1920x1080 screenshot texture (") + SDL_GetError() + ")");
        return false;
      }
    }
    capturing_ = true;
    ClearWorld(lastClear_);
    ExecuteWorld(*lastWorld_);
    Execute(*lastScreen_);
    SDL_SetRenderTarget(renderer_, capture_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kReferenceWidth * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    capturing_ = false;
    return rc == 0;
  }

 private:
  // How see-through a source rectangle is (AlphaOf).
  enum class Alpha : uint8_t { Solid, Opaque, Binary, Translucent };
  struct TexEntry {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    long used = 0;
  };
  // How see-through each source rectangle of a picture drawn so far is (found on its first copy).
  struct SourceInfo {
    uint32_t version = 0;
    long used = 0;
    std::unordered_map<uint64_t, std::pair<Alpha, Color32>> alpha;  // and the colour of a solid one
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long used = 0;
  };

  bool Fail(const char* what, std::string& error) {
    error = std::string("render: cannot create the ") + what + " (" + SDL_GetError() + ")";
    return false;
  }

  void UpdateWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetWindowSize(w, h);
  }

  SDL_Texture* TextureFor(const Texture* t) {
    TexEntry& e = textures_[t->id()];
    if (!e.texture) {
      e.texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC, t->pixelWidth(), t->pixelHeight());
      if (!e.texture) {
        Log::Error(std::string("render: cannot create a texture (") + SDL_GetError() + ")");
        textures_.erase(t->id());
        return nullptr;
      }
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
      Upload(e, *t);
    } else if (e.version != t->version()) {
      Upload(e, *t);
    }
    e.used = frame_;
    return e.texture;
  }

  // The pictures' pixels are kept in the format of the pictures they are drawn into, so that a copy
  // needs no conversion of each pixel (and SDL's copies between one format have fast paths).
  static constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
  static void Upload(TexEntry& e, const Texture& t) {
    const int w = t.pixelWidth(), h = t.pixelHeight();
    std::vector<uint8_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, t.pixels(), w * 4, kTextureFormat, converted.data(), w * 4);
    SDL_UpdateTexture(e.texture, nullptr, converted.data(), w * 4);
    e.version = t.version();
  }

  // How see-through a source rectangle is: opaque in one colour (then *solid is that colour),
  // opaque throughout, only fully opaque or fully clear pixels, or some in between. Opaque copies at
  // full alpha blend to the same pixels as plain copies, which cost far less; a solid one is a fill.
  Alpha AlphaOf(const Texture& t, const SDL_Rect& src, Color32* solid) {
    SourceInfo& info = sources_[t.id()];
    if (info.version != t.version()) {
      info.alpha.clear();
      info.version = t.version();
    }
    info.used = frame_;
    const uint64_t key = static_cast<uint64_t>(src.x & 0xffff) | static_cast<uint64_t>(src.y & 0xffff) << 16 |
                         static_cast<uint64_t>(src.w & 0xffff) << 32 | static_cast<uint64_t>(src.h & 0xffff) << 48;
    auto [it, fresh] = info.alpha.try_emplace(key, Alpha::Translucent, Color32{});
    if (fresh) {
      const int x0 = std::max(src.x, 0), y0 = std::max(src.y, 0);
      const int x1 = std::min(src.x + src.w, t.pixelWidth()), y1 = std::min(src.y + src.h, t.pixelHeight());
      bool one = true, opaque = true, binary = true;
      const bool any = x1 > x0 && y1 > y0;
      const uint8_t* first = any ? t.pixels() + (static_cast<size_t>(y0) * t.pixelWidth() + x0) * 4 : nullptr;
      for (int y = y0; binary && y < y1; ++y) {
        const uint8_t* p = t.pixels() + (static_cast<size_t>(y) * t.pixelWidth() + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4) {
          one = one && std::memcmp(p, first, 4) == 0;
          opaque = opaque && p[3] == 255;
          if (p[3] != 255 && p[3] != 0) {
            binary = false;
            break;
          }
        }
      }
      if (any)
        it->second = {opaque && one ? Alpha::Solid : opaque ? Alpha::Opaque : binary ? Alpha::Binary : Alpha::Translucent,
                      Color32{first[0], first[1], first[2], first[3]}};
    }
    *solid = it->second.second;
    return it->second.first;
  }

  void ApplyClip(const DrawList& list, uint16_t clip) {
    if (clip == clip_) return;
    clip_ = clip;
    if (clip == 0) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const PixelBox b = ClipBox(list, clip);
    SDL_Rect rc{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (b.empty()) rc = {-1, -1, 1, 1};  // an empty clip hides everything; SDL would clip nothing
    SDL_RenderSetClipRect(renderer_, &rc);
  }

  PixelBox ClipBox(const DrawList& list, uint16_t clip) const {
    const Rect& r = list.clips()[clip - 1u];
    const float k = scale_;
    const int x0 = static_cast<int>(std::floor(r.x * k)), y0 = static_cast<int>(std::floor(r.y * k));
    const int x1 = static_cast<int>(std::ceil((r.x + r.width) * k)), y1 = static_cast<int>(std::ceil((r.y + r.height) * k));
    return {x0, y0, std::max(x0, x1), std::max(y0, y1)};
  }

  // In stored pixels: a quad's source counts the picture's pixels.
  static SDL_Rect SourceRect(const QuadDraw& q) {
    if (q.source.width <= 0 || q.source.height <= 0) return {0, 0, q.texture->pixelWidth(), q.texture->pixelHeight()};
    const float k = 1.0f / static_cast<float>(q.texture->pixelScale());
    return {static_cast<int>(std::lround(q.source.x * k)), static_cast<int>(std::lround(q.source.y * k)),
            static_cast<int>(std::lround(q.source.width * k)), static_cast<int>(std::lround(q.source.height * k))};
  }

  // SDL's software renderer scales a copy that crosses the picture's edge through a temporary surface
  // as large as the whole destination; the copy is cut down to the source pixels that can show.
  // False when nothing shows.
  bool ClipToPicture(SDL_Rect& src, SDL_FRect& dst, bool flipX, bool flipY) const {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    const float W = static_cast<float>(pictureW_), H = static_cast<float>(pictureH_);
    float x0 = std::max(dst.x, 0.0f), x1 = std::min(dst.x + dst.w, W);
    float y0 = std::max(dst.y, 0.0f), y1 = std::min(dst.y + dst.h, H);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return true;
    const float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h);
    int c0 = std::clamp(static_cast<int>(std::floor((x0 - dst.x) / kx)), 0, src.w);
    int c1 = std::clamp(static_cast<int>(std::ceil((x1 - dst.x) / kx)), c0, src.w);
    int r0 = std::clamp(static_cast<int>(std::floor((y0 - dst.y) / ky)), 0, src.h);
    int r1 = std::clamp(static_cast<int>(std::ceil((y1 - dst.y) / ky)), r0, src.h);
    if (c1 <= c0 || r1 <= r0) return false;
    // A mirrored copy shows the other end of its source.
    SDL_Rect s{flipX ? src.x + src.w - c1 : src.x + c0, flipY ? src.y + src.h - r1 : src.y + r0, c1 - c0, r1 - r0};
    dst = {dst.x + static_cast<float>(c0) * kx, dst.y + static_cast<float>(r0) * ky, static_cast<float>(c1 - c0) * kx,
           static_cast<float>(r1 - r0) * ky};
    src = s;
    return true;
  }

  // A rectangle of the reference picture in the target's pixels. Scaled, its edges go to whole
  // pixels, so that pieces which meet (9-slice parts, bars) meet without a gap or an overlap.
  // At scale 1 both edges go down to whole pixels (SDL truncates a width on its own, which left a
  // column of gap between a background's repeats).
  SDL_FRect Place(SDL_FRect r) const {
    if (scale_ == 1) {
      const float x0 = std::floor(r.x), y0 = std::floor(r.y);
      return {x0, y0, std::floor(r.x + r.w) - x0, std::floor(r.y + r.h) - y0};
    }
    const float k = scale_;
    const float x0 = std::round(r.x * k), y0 = std::round(r.y * k);
    return {x0, y0, std::round((r.x + r.w) * k) - x0, std::round((r.y + r.h) * k) - y0};
  }

  // A copy turned by a whole number of turns goes through the clip; others are left to SDL. A copy
  // that blends at full alpha drops the blending where its source is opaque (not when turned: the
  // corners around a turned picture must stay see-through). A copy that SDL would scale or mirror is
  // drawn 1:1 from a copy of its whole source made at its size, which the picture's edge and the
  // clip then cut like any 1:1 copy; the source's pixels go to SDL only when a copy needs them.
  void Copy(const QuadDraw& q, SDL_Rect src, SDL_FRect dst, double angle, SDL_FPoint center, int flip) {
    const Color32 c = ToColor32(q.color);
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const bool upright = std::fmod(angle, 360.0) == 0;
    Color32 solid;
    const Alpha alpha = plain_ || !upright ? Alpha::Translucent : AlphaOf(*q.texture, src, &solid);
    const bool opaque = q.blend == BlendMode::None ||
                        (q.blend == BlendMode::Alpha && c.a == 255 && (alpha == Alpha::Opaque || alpha == Alpha::Solid));
    // Blending 1:1 rounds translucent pixels otherwise than blending while scaling, unless tinted.
    if (upright && !plain_ && q.blend != BlendMode::Additive && (opaque || alpha != Alpha::Translucent || tinted)) {
      if (!Shows(dst)) return;
      const SDL_FRect placed = Place(dst);
      const SDL_Rect at{static_cast<int>(std::floor(placed.x)), static_cast<int>(std::floor(placed.y)),
                        static_cast<int>(placed.w), static_cast<int>(placed.h)};
      if (at.w <= 0 || at.h <= 0) return;
      if (opaque && alpha == Alpha::Solid) {  // tinted as SDL tints a copy
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(solid.r * c.r / 255), static_cast<Uint8>(solid.g * c.g / 255),
                               static_cast<Uint8>(solid.b * c.b / 255), static_cast<Uint8>(solid.a * c.a / 255));
        SDL_RenderFillRect(renderer_, &at);
        return;
      }
      const bool direct = at.w == src.w && at.h == src.h && flip == 0;
      SDL_Texture* from = direct ? TextureFor(q.texture) : Sized(*q.texture, src, at, flip);
      if (from) {
        SDL_SetTextureColorMod(from, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(from, c.a);
        SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, from, direct ? &src : nullptr, &at);
        return;
      }
    }
    SDL_Texture* t = TextureFor(q.texture);
    if (!t) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : ToSdl(q.blend));
    if (upright) {
      if (!ClipToPicture(src, dst, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0)) return;
      dst = Place(dst);
      SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
    const float k = scale_;
    dst = {dst.x * k, dst.y * k, dst.w * k, dst.h * k};
    center = {center.x * k, center.y * k};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, &center, static_cast<SDL_RendererFlip>(flip));
  }

  // Whether a rectangle of the reference picture (before Place) reaches into the picture.
  bool Shows(const SDL_FRect& r) const {
    return r.w > 0 && r.h > 0 && r.x < static_cast<float>(pictureW_) && r.y < static_cast<float>(pictureH_) &&
           r.x + r.w > 0 && r.y + r.h > 0;
  }

  // A source rectangle scaled (nearest, as SDL scales a copy) and mirrored to the size it is drawn
  // at, kept while it is drawn; nullptr for one larger than kSizedLargest. Whether a copy is sized
  // depends on its size alone, so that a picture looks the same whatever was drawn before it.
  SDL_Texture* Sized(const Texture& tex, const SDL_Rect& src, const SDL_Rect& at, int flip) {
    const size_t bytes = static_cast<size_t>(at.w) * static_cast<size_t>(at.h) * 4;
    if (at.w <= 0 || at.h <= 0 || bytes > kSizedLargest) return nullptr;
    SizedKey key{tex.id(), tex.version(), src.x, src.y, src.w, src.h, at.w, at.h, flip};
    auto found = sized_.find(key);
    if (found != sized_.end()) {
      found->second.used = frame_;
      return found->second.texture;
    }
    SDL_Texture* made = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, at.w, at.h);
    void* pixels = nullptr;
    int pitch = 0;
    if (made && SDL_LockTexture(made, nullptr, &pixels, &pitch) == 0) {
      ScaleNearest(tex, src, static_cast<uint32_t*>(pixels), pitch / 4, at.w, at.h, flip);
      SDL_UnlockTexture(made);
    } else if (made) {
      SDL_DestroyTexture(made);
      made = nullptr;
    }
    if (!made) return nullptr;
    sized_.emplace(key, SizedEntry{made, bytes, frame_});
    sizedBytes_ += bytes;
    return made;
  }

  // SDL's nearest scaling, stepped as its blitters step (16.16, from half a step in), from the
  // picture's RGBA pixels straight into ARGB, mirrored on the way.
  static void ScaleNearest(const Texture& tex, const SDL_Rect& src, uint32_t* to, int stride, int w, int h, int flip) {
    const uint32_t incX = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(w);
    const uint32_t incY = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(h);
    const auto* from = reinterpret_cast<const uint32_t*>(tex.pixels());
    uint32_t posY = incY / 2;
    for (int y = 0; y < h; ++y, posY += incY) {
      const uint32_t* row = from + static_cast<size_t>(src.y + static_cast<int>(posY >> 16)) * tex.pixelWidth() + src.x;
      uint32_t* out = to + static_cast<size_t>((flip & SDL_FLIP_VERTICAL) ? h - 1 - y : y) * stride;
      // RGBA in memory reads as ABGR: red and blue change places.
      auto argb = [](uint32_t p) { return (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu); };
      uint32_t posX = incX / 2;
      if (flip & SDL_FLIP_HORIZONTAL) {
        for (int x = w - 1; x >= 0; --x, posX += incX) out[x] = argb(row[posX >> 16]);
      } else {
        for (int x = 0; x < w; ++x, posX += incX) out[x] = argb(row[posX >> 16]);
      }
    }
  }

  void DrawQuad(const QuadDraw& q) {
    Color32 c = ToColor32(q.color);
    if (!q.texture) {
      if (std::fmod(q.rotation, 360.0f) == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(q.blend));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r = Place({q.dest.x, q.dest.y, q.dest.width, q.dest.height});
        SDL_RenderFillRectF(renderer_, &r);
      } else {
        SolidRotated(q, c);
      }
      return;
    }
    int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect src = SourceRect(q);
    Vec2 pivotAbs{q.dest.x + q.pivot.x * q.dest.width, q.dest.y + q.pivot.y * q.dest.height};
    double angle = -q.rotation;  // SDL turns clockwise
    if (q.border.empty()) {
      SDL_FRect dst{q.dest.x, q.dest.y, q.dest.width, q.dest.height};
      SDL_FPoint center{pivotAbs.x - q.dest.x, pivotAbs.y - q.dest.y};
      Copy(q, src, dst, angle, center, flip);
      return;
    }
    // 9-slice: corners keep their size (times borderScale), edges stretch one way, the middle both.
    float sx[4], sy[4], dx[4], dy[4];
    float L = q.border.left, R = q.border.right, T = q.border.top, B = q.border.bottom;
    const float stored = 1.0f / static_cast<float>(q.texture->pixelScale());
    sx[0] = static_cast<float>(src.x);
    sx[1] = sx[0] + L * stored;
    sx[3] = sx[0] + static_cast<float>(src.w);
    sx[2] = sx[3] - R * stored;
    sy[0] = static_cast<float>(src.y);
    sy[1] = sy[0] + T * stored;
    sy[3] = sy[0] + static_cast<float>(src.h);
    sy[2] = sy[3] - B * stored;
    float dl = L * q.borderScale, dr = R * q.borderScale, dt = T * q.borderScale, db = B * q.borderScale;
    float w = std::fabs(q.dest.width), h = std::fabs(q.dest.height);
    if (dl + dr > w && dl + dr > 0) {  // too narrow for its borders: shrink them together
      float k = w / (dl + dr);
      dl *= k;
      dr *= k;
    }
    if (dt + db > h && dt + db > 0) {
      float k = h / (dt + db);
      dt *= k;
      db *= k;
    }
    dx[0] = q.dest.x;
    dx[3] = q.dest.x + w;
    dy[0] = q.dest.y;
    dy[3] = q.dest.y + h;
    // A flipped slice mirrors the columns (rows): the left border is drawn on the right.
    dx[1] = dx[0] + (q.flipX ? dr : dl);
    dx[2] = dx[3] - (q.flipX ? dl : dr);
    dy[1] = dy[0] + (q.flipY ? db : dt);
    dy[2] = dy[3] - (q.flipY ? dt : db);
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        int scol = q.flipX ? 2 - col : col, srow = q.flipY ? 2 - row : row;
        SDL_Rect s{static_cast<int>(sx[scol]), static_cast<int>(sy[srow]),
                   static_cast<int>(sx[scol + 1] - sx[scol]), static_cast<int>(sy[srow + 1] - sy[srow])};
        SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
        SDL_FPoint center{pivotAbs.x - d.x, pivotAbs.y - d.y};
        Copy(q, s, d, angle, center, flip);
      }
    }
  }

  void SolidRotated(const QuadDraw& q, Color32 c) {
    Vec2 p{q.dest.x + q.pivot.x * q.dest.width, q.dest.y + q.pivot.y * q.dest.height};
    Vec2 corners[4] = {{q.dest.x, q.dest.y},
                       {q.dest.x + q.dest.width, q.dest.y},
                       {q.dest.x + q.dest.width, q.dest.y + q.dest.height},
                       {q.dest.x, q.dest.y + q.dest.height}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      // Counter-clockwise on a y-down screen is a negative angle in y-down maths.
      Vec2 r = Rotate(corners[i] - p, -q.rotation);
      v[i].position = {(p.x + r.x) * scale_, (p.y + r.y) * scale_};
      v[i].color = {c.r, c.g, c.b, c.a};
      v[i].tex_coord = {0, 0};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(q.blend));
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
  }

  void DrawGeometry(const DrawList& list, const DrawList::Geometry& g, BlendMode blend) {
    SDL_Texture* t = g.texture ? TextureFor(g.texture) : nullptr;
    if (g.texture && !t) return;
    if (t) {
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_SetTextureBlendMode(t, ToSdl(blend));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    const auto* v = reinterpret_cast<const SDL_Vertex*>(list.vertices().data() + g.firstVertex);
    if (scale_ != 1) {
      scaled_.assign(v, v + g.vertexCount);
      for (SDL_Vertex& x : scaled_) x.position = {x.position.x * scale_, x.position.y * scale_};
      v = scaled_.data();
    }
    const int* idx = list.indices().data() + g.firstIndex;
    const int count = static_cast<int>(g.indexCount);
    if (plain_ || blend != BlendMode::Alpha) {
      SDL_RenderGeometry(renderer_, t, v, static_cast<int>(g.vertexCount), idx, count);
      return;
    }
    // SDL blends a triangle through a cleared scratch surface as large as it, then a blended copy
    // of that; an opaque one blends to the pixels it is drawn with, so runs of opaque quads go
    // straight into the picture. Whole pairs of triangles, as SDL pairs them into rectangles.
    int from = 0;
    bool runOpaque = false;
    for (int i = 0; i < count; i += 6) {
      const int n = std::min(6, count - i);
      const bool opaque = OpaqueTriangles(g.texture, v, idx + i, n);
      if (i > from && opaque != runOpaque) {
        DrawTriangles(g.texture, t, v, static_cast<int>(g.vertexCount), idx + from, i - from, runOpaque);
        from = i;
      }
      runOpaque = opaque;
    }
    if (count > from) DrawTriangles(g.texture, t, v, static_cast<int>(g.vertexCount), idx + from, count - from, runOpaque);
  }

  void DrawTriangles(const Texture* texture, SDL_Texture* t, const SDL_Vertex* v, int vertices, const int* idx, int count,
                     bool opaque) {
    if (opaque && pictureW_ == kWorldWidth && rendererName_ == "software" && RasteriseIntoWorld(texture, v, idx, count))
      return;
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (t) SDL_SetTextureBlendMode(t, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, t, v, vertices, idx, count);
  }

  // Opaque triangles of the world rasterised as SDL would, a row's divisions stepped, then laid over
  // the world picture by a 1:1 blended copy (opaque pixels replace, the clear ones leave it).
  bool RasteriseIntoWorld(const Texture* texture, const SDL_Vertex* v, const int* idx, int count) {
    PixelBox clip{0, 0, kWorldWidth, kWorldHeight};
    if (SDL_RenderIsClipEnabled(renderer_)) {
      SDL_Rect c;
      SDL_RenderGetClipRect(renderer_, &c);
      clip = clip.Intersect({c.x, c.y, c.x + c.w, c.y + c.h});
    }
    const auto* vs = reinterpret_cast<const Vertex*>(v);
    const PixelBox box = TrianglesBox(vs, idx, count, clip);
    if (box.empty()) return true;
    if (!rasterTexture_) {
      rasterTexture_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, kWorldWidth, kWorldHeight);
      if (!rasterTexture_) return false;
      SDL_SetTextureBlendMode(rasterTexture_, SDL_BLENDMODE_BLEND);
    }
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const SDL_Rect part{0, 0, w, h}, at{box.x0, box.y0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(rasterTexture_, &part, &pixels, &pitch) != 0) return false;
    scratch_.assign(static_cast<size_t>(w) * h, 0);
    RasteriseOpaque(vs, idx, count, texture ? texture->pixels() : nullptr, texture ? texture->pixelWidth() : 0,
                    texture ? texture->pixelHeight() : 0, clip, box, scratch_.data());
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, scratch_.data() + static_cast<size_t>(y) * w,
                  static_cast<size_t>(w) * 4);
    SDL_UnlockTexture(rasterTexture_);
    SDL_SetTextureColorMod(rasterTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(rasterTexture_, 255);
    SDL_RenderCopy(renderer_, rasterTexture_, &part, &at);
    return true;
  }

  // Whether triangles draw only opaque pixels: opaque corners, and a texture opaque wherever they
  // sample it (texture coordinates cut to whole texels as SDL cuts them; it samples between them).
  bool OpaqueTriangles(const Texture* texture, const SDL_Vertex* v, const int* idx, int n) {
    float u0 = 2, v0 = 2, u1 = -1, v1 = -1;
    for (int k = 0; k < n; ++k) {
      const SDL_Vertex& x = v[idx[k]];
      if (x.color.a != 255) return false;
      u0 = std::min(u0, x.tex_coord.x);
      u1 = std::max(u1, x.tex_coord.x);
      v0 = std::min(v0, x.tex_coord.y);
      v1 = std::max(v1, x.tex_coord.y);
    }
    if (!texture) return true;
    const float w = static_cast<float>(texture->pixelWidth()), h = static_cast<float>(texture->pixelHeight());
    const int x0 = static_cast<int>(u0 * w), y0 = static_cast<int>(v0 * h);
    const int x1 = static_cast<int>(u1 * w) + 1, y1 = static_cast<int>(v1 * h) + 1;
    if (u0 < 0 || v0 < 0 || x1 > texture->pixelWidth() || y1 > texture->pixelHeight() || x1 <= x0 || y1 <= y0) return false;
    Color32 solid;
    const Alpha a = AlphaOf(*texture, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, &solid);
    return a == Alpha::Opaque || a == Alpha::Solid;
  }

  void DrawText(const DrawList& list, const DrawList::Text& item) {
    SDL_FRect dst;
    TextEntry* e = TextFor(list, item, dst);
    if (!e) return;
    const Color32 c = ToColor32(item.draw.color);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  }

  // A text's picture, rasterised on its first use, and where it goes in the target.
  TextEntry* TextFor(const DrawList& list, const DrawList::Text& item, SDL_FRect& dst) {
    const TextDraw& d = item.draw;
    std::string_view text = list.TextOf(item);
    // Rasterised at the size it shows in the target's own pixels, so that text stays sharp.
    const float k = scale_;
    int px = std::max(1, static_cast<int>(std::lround(d.size * k)));
    int wrap = d.wrap ? std::max(1, static_cast<int>(d.box.width * k)) : 0;
    std::string key;
    key.reserve(text.size() + 24);
    key += d.bold ? 'B' : 'R';
    key += std::to_string(px) + ":" + std::to_string(wrap) + ":" + std::to_string(static_cast<int>(d.align)) + ":";
    key.append(text);
    TextEntry& e = texts_[key];
    if (!e.texture) {
      TTF_Font* font = Fonts::Get(d.bold, px);
      if (!font) {
        texts_.erase(key);
        return nullptr;
      }
      std::string s(text);
      SDL_Surface* surf = nullptr;
      if (wrap > 0 || s.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, d.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : d.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
        surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
      } else {
        surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
      }
      if (!surf) {
        texts_.erase(key);
        return nullptr;
      }
      e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      e.w = surf->w;
      e.h = surf->h;
      SDL_FreeSurface(surf);
      if (!e.texture) {
        texts_.erase(key);
        return nullptr;
      }
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    }
    e.used = frame_;
    const float w = static_cast<float>(e.w) / k, h = static_cast<float>(e.h) / k;
    float x = d.box.x, y = d.box.y;
    if (d.align == TextAlign::Center) x += (d.box.width - w) * 0.5f;
    else if (d.align == TextAlign::Right) x += d.box.width - w;
    if (d.valign == TextVAlign::Middle) y += (d.box.height - h) * 0.5f;
    else if (d.valign == TextVAlign::Bottom) y += d.box.height - h;
    // On whole target pixels: a text between pixels would be resampled.
    dst = {std::round(x * k), std::round(y * k), static_cast<float>(e.w), static_cast<float>(e.h)};
    return &e;
  }

  // Pictures and texts not drawn for a while give their textures back.
  void Evict() {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.used > 120) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
    const size_t sizedBefore = sizedBytes_;
    // Those not drawn for half a second go; past the budget, the longest unused go first.
    long unusedFor = 30;
    if (sizedBytes_ > kSizedBudget) {
      std::vector<std::pair<long, size_t>> byAge;  // frames unused, bytes
      for (auto& [k, e] : sized_) byAge.emplace_back(frame_ - e.used, e.bytes);
      std::sort(byAge.begin(), byAge.end(), std::greater<>());
      size_t keep = sizedBytes_;
      for (auto [age, bytes] : byAge) {
        if (keep <= kSizedBudget || age <= 0) break;
        keep -= bytes;
        unusedFor = std::min(unusedFor, age - 1);
      }
    }
    for (auto it = sized_.begin(); it != sized_.end();) {
      if (frame_ - it->second.used > unusedFor) {
        SDL_DestroyTexture(it->second.texture);
        sizedBytes_ -= it->second.bytes;
        it = sized_.erase(it);
      } else {
        ++it;
      }
    }
#ifdef __linux__
    // Sized copies come and go in pieces too small for the allocator to give back by itself.
    if (sizedBytes_ + (size_t{1} << 20) < sizedBefore) malloc_trim(0);
#endif
    std::erase_if(sources_, [this](const auto& s) { return frame_ - s.second.used > 600; });
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.used > 600) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  const char* name_ = "sdl";
  std::string rendererName_, glRenderer_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::vector<Uint32> worldPixels_;
  SDL_Texture* capture_ = nullptr;  // a window's screenshot, made on the first one
  const DrawList* lastWorld_ = nullptr;  // the lists of the last frame, kept by their owner until the next
  const DrawList* lastScreen_ = nullptr;
  Color lastClear_{};
  bool capturing_ = false;
  float scale_ = 1;  // target pixels per reference pixel where the picture is drawn now
  std::vector<SDL_Vertex> scaled_;
  SDL_Texture* world_ = nullptr;
  int pictureW_ = kReferenceWidth, pictureH_ = kReferenceHeight;  // of the target drawn into now
  bool worldShown_ = false;
  bool vsync_ = false, fullscreen_ = false;
  long frame_ = 0;
  uint16_t clip_ = 0;
  std::unordered_map<uint64_t, TexEntry> textures_;
  std::unordered_map<uint64_t, SourceInfo> sources_;
  struct SizedKey {
    uint64_t texture;
    uint32_t version;
    int x, y, w, h, atW, atH, flip;
    bool operator==(const SizedKey&) const = default;
  };
  struct SizedHash {
    size_t operator()(const SizedKey& k) const {
      uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
      for (int v : {k.x, k.y, k.w, k.h, k.atW, k.atH, k.flip}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
      return static_cast<size_t>(h);
    }
  };
  struct SizedEntry {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    long used = 0;
  };
  // Sized copies: at most 1 MB each (a quarter of a 1280 x 720 window); wider ones (the far layers
  // of the world, many times the picture's width) are scaled by SDL as they go. Past the budget the
  // copies drawn longest ago are given back at the next eviction.
  static constexpr size_t kSizedLargest = size_t{1} << 20;
  static constexpr size_t kSizedBudget = size_t{6} << 20;
  std::unordered_map<SizedKey, SizedEntry, SizedHash> sized_;
  size_t sizedBytes_ = 0;
  RetainedLayer layer_;
  std::vector<LayerCommand> layerCommands_;
  SDL_Texture* rasterTexture_ = nullptr;  // the world's opaque triangles, rasterised here
  std::vector<uint32_t> scratch_;
  SDL_Texture* layerTarget_ = nullptr;  // where the layer's damaged parts are drawn again
  struct Free {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint32_t[], Free> layerPixels_;  // premultiplied, the size of the picture's letterbox
  int layerW_ = 0, layerH_ = 0;

 public:
  bool plain_ = false;  // every copy as SDL makes it, blended and scaled (what the fast copies must match)
  bool retain_ = true;  // the interface through its retained layer
  std::unordered_map<std::string, TextEntry> texts_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(std::string& error, bool plainCopies, bool retainedInterface) {
  auto b = std::make_unique<SdlBackend>();
  b->plain_ = plainCopies;
  b->retain_ = retainedInterface;
  if (!b->OpenOffscreen(error)) return nullptr;
  return b;
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
  auto b = std::make_unique<SdlBackend>();
  if (!b->OpenWindow(options, error)) return nullptr;
  return b;
}

}  // namespace engine
