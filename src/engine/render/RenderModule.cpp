/*
 * Each Render rebuilds two draw lists, one for the world through the main camera and one for the
 * screen, sorts them and hands them to the backend. The world pass walks the enabled renderers
 * once, or once per split view, and is skipped when there is no main camera, while the screen pass
 * still runs. With a window, a signature of both lists and the clear colour then decides whether
 * the backend draws at all. A global pointer to the current module lets the Screen functions reach
 * its backend.
 */
#include "engine/render/RenderModule.h"

#include "engine/render/Screen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Not owning: the constructor and Render set it, and only the destructor of the module it points
// to clears it.
RenderModule* g_current = nullptr;

class HeadlessBackend : public RenderBackend {
 public:
  const char* name() const override { return "headless"; }
  bool drawsPicture() const override { return false; }
  void BeginFrame(Color) override {}
  void Execute(const DrawList&) override {}
  void EndFrame() override {}
};

// Travels through ForEachEnabled's void pointer, since that takes a plain function and the draw
// lambda can capture nothing.
struct WorldWalk {
  DrawList* list;
  View view;
  uint32_t mask;
  Vec2 fromMain{0, 0};  // the view's centre less the main camera's
  bool split = false;
};
}  // namespace

std::unique_ptr<RenderBackend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  // Keeps backend_ non-null, which the other methods rely on when they dereference it unchecked.
  if (!backend_) backend_ = CreateHeadlessBackend();
  g_current = this;
}

RenderModule::~RenderModule() {
  // A newer module may have taken the place already, and must keep it when an older one goes.
  if (g_current == this) g_current = nullptr;
}

RenderModule* RenderModule::Current() { return g_current; }

std::unique_ptr<RenderBackend> RenderModule::TakeBackend() {
  std::unique_ptr<RenderBackend> taken = std::move(backend_);
  backend_ = CreateHeadlessBackend();
  return taken;
}

namespace Screen {
bool fullScreen() { return g_current && g_current->backend().fullscreen(); }
void SetFullScreen(bool on) {
  if (g_current) g_current->backend().SetFullscreen(on);
}
}  // namespace Screen

void RenderModule::Render() {
  g_current = this;
  world_.Clear();
  screen_.Clear();
  drew_ = false;
  // The lists are already cleared here, so a skipped frame leaves them empty rather than stale.
  if (!enabled || (!listsWithoutPicture && !backend_->drawsPicture())) return;
  OrthographicCamera* camera = OrthographicCamera::main();
  Color clear = clearColor;
  if (camera) {
    clear = camera->backgroundColor;
    WorldWalk walk{&world_, camera->view(), camera->cullingMask};
    walk.view.center = walk.view.center + viewOffset;
    walk.view.picture = backend_->worldPicture();
    const View whole = walk.view;
    Engine* engine = Engine::TryGet();
    if (engine) engine->BeginWorldDraw();
    auto draw = [](Renderer2D* r, void* user) {
      auto* w = static_cast<WorldWalk*>(user);
      int layer = r->gameObject()->layer();
      // Layers outside 0..31 have no mask bit and are drawn; the range test also keeps the shift
      // defined.
      if (layer >= 0 && layer < 32 && !(w->mask & (1u << layer))) return;
      w->list->SetSortKey(r->sortKey());
      // The one view draws every layer where its own controller put it; only a split view's other
      // parts carry the layer along, wrapped the way the controller wraps it for the main camera.
      if (!w->split || (r->parallax.x == 0 && r->parallax.y == 0)) {
        r->Draw(*w->list, w->view);
        return;
      }
      View carried = w->view;
      Vec2 shift{w->fromMain.x * r->parallax.x, w->fromMain.y * r->parallax.y};
      const Vec3 at = (r->parallaxAnchor ? r->parallaxAnchor.get() : r->transform())->position();
      auto wrap = [](float centre, float placed, float repeat) {
        if (repeat <= 0 || std::fabs(centre - placed) < repeat) return placed;
        return centre + std::fmod(centre - placed, repeat);
      };
      // wrap works on positions, so the anchor's place is added before it and taken off after;
      // with no repeat the shift comes back unchanged.
      shift.x = wrap(carried.center.x, at.x + shift.x, r->parallaxRepeat.x) - at.x;
      shift.y = wrap(carried.center.y, at.y + shift.y, r->parallaxRepeat.y) - at.y;
      // Moving the view back by the shift moves the drawing forward by it: 40 units from the main
      // camera at parallax 0.5, the view's centre goes back 20.
      carried.center = carried.center - shift;
      r->Draw(*w->list, carried);
    };
    if (splitViews.empty()) Renderer2D::ForEachEnabled(draw, &walk);
    for (const SplitView& split : splitViews) {
      walk.view = whole;
      walk.view.center = split.center;
      walk.view.size = split.size;
      // Taken from the whole view, as walk.view is overwritten each round: in a 640 x 360 picture,
      // area {0.5, 0, 0.5, 1} gives origin (320, 0) and size 320 x 360.
      walk.view.origin = {split.area.x * whole.picture.x, split.area.y * whole.picture.y};
      walk.view.picture = {split.area.width * whole.picture.x, split.area.height * whole.picture.y};
      walk.fromMain = split.center - whole.center;
      walk.split = true;
      world_.PushClip(walk.view.PixelRect());
      Renderer2D::ForEachEnabled(draw, &walk);
      world_.PopClip();
    }
    if (engine) engine->EndWorldDraw();
    world_.Sort();
  }
  for (ScreenDrawer* d : ScreenDrawers()) {
    if (screenFilter && !screenFilter(d)) continue;
    // Reset for each drawer, so that none inherits the key the one before it left.
    screen_.SetSortKey({});
    d->DrawScreen(screen_);
  }
  screen_.Sort();
  drew_ = false;
  if (!keepUnchangedPicture || !backend_->hasWindow()) stillFrames_ = 0;
  if (keepUnchangedPicture && backend_->hasWindow()) {
    const Color32 c = ToColor32(clear);
    // Equal signatures count as equal pictures; the clear colour is mixed in because it reaches
    // the backend outside the lists.
    const uint64_t signature = world_.Signature() * 31 + screen_.Signature() * 7 +
                               (uint64_t{c.r} | uint64_t{c.g} << 8 | uint64_t{c.b} << 16 | uint64_t{c.a} << 24);
    const unsigned long losses = Screen::pictureLosses();
    // A picture kept for a second of real time is shown again all the same.
    constexpr double kLongestKept = 1.0;
    Engine* engine = Engine::TryGet();
    keptSeconds_ += engine ? engine->time().unscaledDeltaTime : 1.0 / 60;
    const bool same = signature == shownSignature_ && losses == shownLosses_;
    stillFrames_ = same ? stillFrames_ + 1 : 0;
    if (same && keptSeconds_ < kLongestKept) return;
    // If the backend cannot show it again, control falls through and the same picture is drawn
    // anew.
    if (same && backend_->ShowAgain()) {
      keptSeconds_ = 0;
      return;
    }
    shownSignature_ = signature;
    shownLosses_ = losses;
    keptSeconds_ = 0;
  }
  drew_ = true;
  // The world must go before the screen's list, which is laid over it. The SDL backend keeps
  // pointers to both lists for a window's screenshot, so they have to outlive this call.
  backend_->BeginFrame(clear);
  backend_->ExecuteWorld(world_);
  backend_->Execute(screen_);
  backend_->EndFrame();
}

bool RenderModule::SaveScreenshot(const std::string& file, std::string& error) {
  Image img;
  if (!backend_->ReadPixels(img)) {
    error = file + ": the " + std::string(backend_->name()) + " backend has no picture to save";
    return false;
  }
  return img.SavePNG(file, error);
}

}  // namespace engine
