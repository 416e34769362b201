#pragma once
// Backends that turn a DrawList into pixels. The SDL backend draws into a 1920 x 1080 picture,
// either shown letterboxed in a resizable window or kept offscreen (SDL's software renderer on a
// surface: no display needed) for screenshots, tests and benchmarks. The headless backend draws
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// A picture read back from a backend: RGBA bytes, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color32 At(int x, int y) const;
  bool SavePNG(const std::string& file, std::string& error) const;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // False for a backend whose Execute draws nothing.
  virtual bool drawsPicture() const { return true; }
  // Starts a frame by clearing the picture.
  virtual void BeginFrame(Color clear) = 0;
  // Draws a list (sorted first by the caller).
  virtual void Execute(const DrawList& list) = 0;
  // The size of the picture the world is drawn into, in its own pixels (the reference picture's size
  // unless the backend draws the world at lower resolution).
  virtual Vec2 worldPicture() const { return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)}; }
  // Draws the world's list, in world-picture pixels, and lays the world picture over the whole picture;
  // the screen's list follows with Execute.
  virtual void ExecuteWorld(const DrawList& list) { Execute(list); }
  // Finishes the frame; a window shows it.
  virtual void EndFrame() = 0;
  // Runs just before a window shows a picture: a wait for the frame's deadline here keeps the
  // drawing time's spread out of the interval between two pictures.
  void SetBeforePresent(std::function<void()> wait) { beforePresent_ = std::move(wait); }
  // Shows the last finished picture again without drawing it, where the window still holds it;
  // false when it must be drawn anew.
  virtual bool ShowAgain() { return false; }
  // The last finished picture; false for a backend that draws nothing.
  virtual bool ReadPixels(Image& /*out*/) { return false; }
  virtual bool hasWindow() const { return false; }
  virtual void SetFullscreen(bool /*on*/) {}
  virtual bool fullscreen() const { return false; }
  virtual bool vsync() const { return false; }
  // The display's refresh rate in frames per second; 0 when unknown.
  virtual int refreshRate() const { return 0; }

 protected:
  void BeforePresent() {
    if (beforePresent_) beforePresent_();
  }

 private:
  std::function<void()> beforePresent_;
};

std::unique_ptr<RenderBackend> CreateHeadlessBackend();
// Software rendering into an offscreen 1920 x 1080 surface; nullptr and an error when SDL fails.
// plainCopies: every picture copy goes through SDL's general blended, scaled copy, without the
// backend's faster ways to the same pixels (the reference those are tested against).
// retainedInterface: the screen's list goes through a layer kept from frame to frame and drawn
// again only where it changes (the same picture up to rounding where it is see-through).
std::unique_ptr<RenderBackend> CreateOffscreenBackend(std::string& error, bool plainCopies = false,
                                                      bool retainedInterface = true);

struct WindowOptions {
  std::string title = "Skyrend";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // The window manager's icon for the window: a PNG in memory (none when empty).
  const unsigned char* iconPng = nullptr;
  size_t iconPngSize = 0;
};
// A resizable window (SDL video must be initialised); falls back to the software renderer when no
// accelerated one opens, and to no vsync when vsync is refused.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options, std::string& error);

}  // namespace engine
