#pragma once
// Rendering as an engine module: Render() at the end of each frame draws the world pass through the
// main camera, then the screen pass, into the backend's picture.
//
//   engine::RenderModule render(engine::CreateOffscreenBackend(error));
//   engine.AddModule(&render);
//   engine.Frame(dt);
//   render.SaveScreenshot("shot.png", error);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderModule : public EngineModule {
 public:
  explicit RenderModule(std::unique_ptr<RenderBackend> backend = CreateHeadlessBackend());
  ~RenderModule() override;
  RenderModule(const RenderModule&) = delete;
  RenderModule& operator=(const RenderModule&) = delete;

  // The module that rendered last (or was made last); nullptr when none exists.
  static RenderModule* Current();

  RenderBackend& backend() { return *backend_; }
  // The backend for the next module (the window stays open from one session to the next); this
  // module draws nothing more.
  std::unique_ptr<RenderBackend> TakeBackend();
  void Render() override;

  // The colour behind everything when no camera is enabled.
  Color clearColor = Color::Black();
  // Off: a backend that draws nothing gets no lists either, and the frame skips building them
  // (headless runs). On by default so that tests can look at the lists of a headless frame.
  bool listsWithoutPicture = true;
  // On: a window whose next picture would be the same as the one it shows keeps that one, with
  // no drawing and no present (a menu at rest costs almost nothing). It is drawn again when the
  // window's picture is lost (Screen::pictureLosses), and it is shown again at least once a second
  // of real time (drawn anew unless the backend can show it again as it is).
  bool keepUnchangedPicture = true;
  // Off: frames draw nothing (a replay running ahead to the second it seeks).
  bool enabled = true;
  // Which screen drawers draw (all when empty): a replay's view without its interface.
  std::function<bool(const ScreenDrawer*)> screenFilter;
  // Moves the main camera's view by this many world units (a replay's free camera); play never moves it.
  Vec2 viewOffset;
  // A split screen: the world drawn once per view, each in its part of the picture (a rectangle of
  // the reference picture, 0..1 from its top-left), through its own centre and size; none: the main
  // camera's one view over the whole picture.
  struct SplitView {
    Vec2 center;
    float size = 5;
    Rect area{0, 0, 1, 1};
  };
  std::vector<SplitView> splitViews;
  // Whether the last Render drew and presented a picture.
  bool drewLastFrame() const { return drew_; }
  // How many frames in a row, up to the last, would have drawn the picture before them again (kept
  // or shown again after a second); 0 when the last one changed it or keeps no picture.
  int stillFrames() const { return stillFrames_; }

  // The last frame's lists in drawing order (tests look at them; the headless backend draws nothing).
  const DrawList& worldList() const { return world_; }
  const DrawList& screenList() const { return screen_; }
  // Reads the last picture back and writes it as PNG.
  bool ReadPixels(Image& out) { return backend_->ReadPixels(out); }
  bool SaveScreenshot(const std::string& file, std::string& error);

 private:
  std::unique_ptr<RenderBackend> backend_;
  DrawList world_, screen_;
  bool drew_ = false;
  uint64_t shownSignature_ = 0;
  unsigned long shownLosses_ = 0;
  int stillFrames_ = 0;
  double keptSeconds_ = 0;
};

}  // namespace engine
