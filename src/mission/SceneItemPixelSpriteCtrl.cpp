/*
 * Turns a sprite-sheet description into a textured square and steps its texture coordinates
 * through named animations. Create or Awake fills the frames and animations and builds the plane.
 * Play then picks an animation and stamps its start time, and LateUpdate derives the frame from
 * the elapsed time and hands it to SetFrame, which writes the mesh coordinates. Fades and blinks
 * run beside this as engine routines that change the colour until they finish or are stopped.
 */
#include "mission/SceneItemPixelSpriteCtrl.h"

#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/QuadMesh.h"
#include "engine/serial/Assets.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/core/Tween.h"

namespace Quorvel {

// Takes JSON that is already parsed and bypasses the cache of Create. The plane is neither built
// nor resized here.
void SceneItemPixelSpriteCtrl::SetData(const Json& json) { _Take(Sheet(json)); }

PixelSpriteSheet SceneItemPixelSpriteCtrl::Sheet(const Json& json) {
  PixelSpriteSheet sheet;
  sheet.Fill(json);
  return sheet;
}

void SceneItemPixelSpriteCtrl::_Take(const PixelSpriteSheet& sheet) {
  width = sheet.width;
  height = sheet.height;
  // Cleared first, so that a second description replaces the old frames instead of being appended
  // to them.
  frames.clear();
  animations.clear();
  for (const auto& f : sheet.frames) frames.push_back({f.x, f.y, f.w, f.h});
  for (const auto& t : sheet.tags) animations.push_back({t.name, t.from, t.to});
}

// On failure it returns before anything is taken or cached, so the old frames stay and a later
// call reads the file again.
bool SceneItemPixelSpriteCtrl::Create(std::string& error) {
  // Descriptions are read once per file; every copy of a figure shares the parse.
  struct Parsed {
    int w, h;
    std::vector<FrameData> frames;
    std::vector<AnimationData> animations;
  };
  static std::map<std::string, Parsed> cache;
  auto it = cache.find(SpriteSheetData);
  if (it == cache.end()) {
    std::string text;
    if (!engine::Assets::ReadText(SpriteSheetData, text, error)) return false;
    PixelSpriteSheet sheet;
    if (!ReadPixelSpriteSheet(text, SpriteSheetData, sheet, error)) return false;
    _Take(sheet);
    // Stored only after _Take, because the entry is copied from the members that _Take has just
    // converted.
    it = cache.emplace(SpriteSheetData, Parsed{width, height, frames, animations}).first;
  } else {
    width = it->second.w;
    height = it->second.h;
    frames = it->second.frames;
    animations = it->second.animations;
  }
  if (!frames.empty() && pixelsPerUnit > 0) {
    _BuildRenderPlane();
    // _BuildRenderPlane sizes only a plane it creates itself, so a plane that already existed gets
    // its size here. A first frame of 32 by 48 pixels at 16 pixels per unit gives a scale of 2 by
    // 3.
    if (auto* p = RenderPlane.get())
      p->transform()->set_localScale({static_cast<float>(frames[0].w) / pixelsPerUnit,
                                      static_cast<float>(frames[0].h) / pixelsPerUnit, 1});
  }
  return true;
}

void SceneItemPixelSpriteCtrl::Awake() {
  if (IsStaticTemplate) return;
  // Frames that are already present, from loaded fields or an earlier Create, make reading the
  // file unnecessary. A failed read is logged and the plane is still built.
  if (frames.empty() && !SpriteSheetData.empty()) {
    std::string error;
    if (!Create(error)) engine::Log::Error(gameObject()->path() + ": " + error);
  }
  _BuildRenderPlane();
  if (!animations.empty()) Play(animations[0].name, 0, false);
}

// Looks for each part by reference, then by child name, and creates it only when both fail.
// Repeated calls therefore reuse the same objects, and Create and Awake may both call it.
void SceneItemPixelSpriteCtrl::_BuildRenderPlane() {
  if (IsStaticTemplate) return;
  if (!Container) {
    if (auto* c = gameObject()->transform()->Find("Container")) Container = c->gameObject();
  }
  if (!Container) {
    auto* c = engine::GameObject::Create("Container", transform());
    c->transform()->set_localPosition({0, 0, 0});
    Container = c;
  }
  if (!RenderPlane) {
    if (auto* p = Container->transform()->Find("RenderPlane")) RenderPlane = p->gameObject();
  }
  if (!RenderPlane) {
    auto* p = engine::GameObject::Create("RenderPlane", Container->transform());
    RenderPlane = p;
    if (!frames.empty() && pixelsPerUnit > 0)
      p->transform()->set_localScale({static_cast<float>(frames[0].w) / pixelsPerUnit,
                                      static_cast<float>(frames[0].h) / pixelsPerUnit, 1});
  }
  if (!MeshFilter) {
    auto* m = RenderPlane->GetComponent<engine::QuadMesh>();
    if (!m) m = RenderPlane->AddComponent<engine::QuadMesh>();
    MeshFilter = m;
  }
  auto* m = MeshFilter.get();
  // Corners run bottom left, top right, bottom right, top left. SetFrame writes its four
  // coordinates in this same order, so the two must change together.
  m->vertices = {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  m->uv = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  m->triangles = {0, 1, 2, 1, 0, 3};
  if (texture) m->texture = texture;
  m->sortingOrder = sortingOrder;
}

const SceneItemPixelSpriteCtrl::AnimationData* SceneItemPixelSpriteCtrl::_Find(const std::string& name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// A play count of 0 loops without end, while 1 plays once and holds the last frame.
void SceneItemPixelSpriteCtrl::SetState(Data::AnimationState state) {
  using S = Data::AnimationState;
  std::string trigger;
  switch (state) {
    case S::IDLE: Play("Idle", 0, false); trigger = "Idle"; break;
    // The random start keeps figures that begin to run together from moving in step.
    case S::WALK: Play("Run", 0, true); trigger = "Run"; break;
    case S::ATTACK: Play("Attack", 1, false); trigger = "Attack"; break;
    case S::RELOAD: Play("Reload", 1, false); trigger = "Reload"; break;
    case S::DESTROYED:
      // The death pose moves only the picture: a presentation draw.
      trigger = engine::Random::Presentation().Value() < 0.5f ? "Die" : "DieBack";
      Play(trigger, loopDeathAnimation ? 0 : 1, false);
      break;
    default: break;
  }
  _currentState = state;
  if (auto* a = Animator.get()) a->SetTrigger(trigger);
}

void SceneItemPixelSpriteCtrl::Play(const std::string& animation, int playTimes, bool startRandomFrame) {
  // Asking for the animation already playing changes nothing, so a repeated state does not restart
  // it. A finished one-shot also stays on its last frame until another animation is played.
  if (animation == _currentAnimation) return;
  std::string name = animation;
  // Each death animation stands in for the other when the sheet has only one of them. The
  // pull-back starts for the one that is found.
  if (name == "DieBack") {
    if (_Find("DieBack")) DeadPullBack();
    else name = "Die";
  }
  if (name == "Die") {
    if (_Find("Die")) DeadPullBack();
    else name = "DieBack";
  }
  _playTimes = playTimes;
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name != name) continue;
    _currentAnimation = name;
    _currentAnimationSet = static_cast<int>(i);
    float r = startRandomFrame ? engine::Random::Presentation().Range(0.0f, 2.0f) : 0.0f;
    // Moving the start into the past skips ahead. With r = 1.25 at 10 fps, playback begins 12
    // steps in, which is step 4 of an 8-frame animation.
    _playStartTime = engine::Time::time() - r;
    // Resets the pass counter. Without it, passes counted for the previous animation could block a
    // one-shot at once.
    SetFrame(-1);
  }
}

void SceneItemPixelSpriteCtrl::SetFrame(int frame) {
  if (IsStaticTemplate) return;
  // The reset value -1 must get through even when _currentFrame is already -1.
  if (frame == _currentFrame && frame != -1) return;
  int shown = frame;
  if (frame == -1) {
    _currentFrame = -1;
    _currentPlayTimes = 0;
    shown = 0;
  } else if (frame < _currentFrame) {
    // A falling frame number means the animation has wrapped, so one pass is complete.
    ++_currentPlayTimes;
  }
  // Returning before the coordinates and _currentFrame change holds the last picture. For frames 4
  // to 7 played once, the step from 7 back to 4 raises the count to 1 and frame 7 stays.
  if (_playTimes > 0 && _currentPlayTimes >= _playTimes) return;
  if (shown < 0 || shown >= static_cast<int>(frames.size()) || width <= 0 || height <= 0) {
    _currentFrame = frame;
    return;
  }
  const FrameData& f = frames[shown];
  float W = static_cast<float>(width), H = static_cast<float>(height);
  // Sheet rows count from the top and texture coordinates from the bottom, hence the flip. On a 64
  // by 32 sheet, a 16 by 16 frame at x 16, y 0 gets left 0.25, bottom 0.5, right 0.5 and top 1.
  float left = f.x / W, bottom = (H - f.y - f.h) / H;
  float right = left + f.w / W, top = bottom + f.h / H;
  if (auto* m = MeshFilter.get()) {
    if (m->uv.size() != 4) m->uv.resize(4);
    m->uv[0] = {left, bottom};
    m->uv[1] = {right, top};
    m->uv[2] = {right, bottom};
    m->uv[3] = {left, top};
  }
  _currentFrame = frame;
}

void SceneItemPixelSpriteCtrl::UpdateRenderPlane() {
  if (IsStaticTemplate || frames.size() < 2 || _currentAnimationSet < 0) return;
  const AnimationData& a = animations[_currentAnimationSet];
  int n = a.to - a.from + 1;
  if (n <= 0) return;
  // The frame depends on elapsed time, not on the number of updates, so slow updates skip frames.
  // For frames 4 to 7 at 10 fps, 0.65 s gives step 6, then 6 % 4 = 2, which is frame 6.
  double t = std::floor((engine::Time::time() - _playStartTime) * fps);
  long k = static_cast<long>(t) % n;
  // The remainder is negative when the clock is behind the start time; adding n brings it back
  // into range.
  if (k < 0) k += n;
  SetFrame(a.from + static_cast<int>(k));
}

void SceneItemPixelSpriteCtrl::SetSortingOrder(int order) {
  engine::Vec3 p = transform()->localPosition();
  // Order becomes a small depth offset: order 5 gives z = -0.005. The mesh's own sortingOrder is
  // not touched.
  p.z = -static_cast<float>(order) / 1000.0f;
  transform()->set_localPosition(p);
}

void SceneItemPixelSpriteCtrl::SetColor(engine::Color c) {
  if (IsStaticTemplate || !gameObject()->activeInHierarchy()) return;
  if (auto* m = MeshFilter.get()) m->SetColor(c);
}

void SceneItemPixelSpriteCtrl::DeadPullBack() {
  auto* p = RenderPlane.get();
  if (!p) return;
  // Slides only the plane, one unit along local x, so the figure's own position stays put.
  engine::Tween::LocalMoveX(p->transform(), p->transform()->localPosition().x - 1, 0.8f, engine::Ease::InOutSine);
}

engine::Routine SceneItemPixelSpriteCtrl::_FadeOut(engine::Ref<SceneItemPixelSpriteCtrl> self, float time) {
  float alpha = 1;
  for (int i = 0; i < 20; ++i) {
    co_await engine::WaitSeconds(time / 20);
    alpha -= 0.05f;
    // The figure may be destroyed during the wait, so the reference is tested again after each
    // one. The clamp catches rounding below zero.
    if (auto* s = self.get()) s->SetColor({1, 1, 1, std::max(alpha, 0.0f)});
    else co_return;
    if (alpha <= 1e-4f) break;
  }
}

void SceneItemPixelSpriteCtrl::FadeOut(float time) {
  if (IsStaticTemplate) return;
  // Run by the engine rather than this object, so that it outlives changes to the figure's object.
  _fadeOutCoroutine = engine::Engine::Get().routines().Start(_FadeOut(engine::Ref<SceneItemPixelSpriteCtrl>(this), time));
}

engine::Routine SceneItemPixelSpriteCtrl::_Blink(engine::Ref<SceneItemPixelSpriteCtrl> self) {
  // This is 0.05 s. Alpha falls from 1 to 0.2 in four steps and climbs back in four, so a cycle
  // lasts about 0.4 s.
  const float step = 0.5f * 0.5f / 5;
  float alpha = 1;
  while (alpha > 0.25f + 1e-4f) {
    co_await engine::WaitSeconds(step);
    alpha -= 0.2f;
    if (auto* s = self.get()) s->SetColor({1, 1, 1, alpha});
    else co_return;
  }
  // The tolerance stops a rounded value just under 1 from causing a fifth step up to 1.2.
  while (alpha < 1 - 1e-4f) {
    co_await engine::WaitSeconds(step);
    alpha += 0.2f;
    if (auto* s = self.get()) s->SetColor({1, 1, 1, alpha});
    else co_return;
  }
  if (auto* s = self.get()) {
    // Restart through the public calls, as a fresh cycle.
    s->_blinkCoroutine = 0;
    s->StartBlink();
  }
}

void SceneItemPixelSpriteCtrl::StartBlink() {
  if (IsStaticTemplate) return;
  _blinkStarted = true;
  _blinkCoroutine = engine::Engine::Get().routines().Start(_Blink(engine::Ref<SceneItemPixelSpriteCtrl>(this)));
}

void SceneItemPixelSpriteCtrl::StopBlink() {
  if (IsStaticTemplate) return;
  if (_blinkCoroutine) engine::Engine::Get().routines().Stop(_blinkCoroutine);
  _blinkCoroutine = 0;
  _blinkStarted = false;
}

void SceneItemPixelSpriteCtrl::Unload() {
  // The routines belong to the engine, so they have to be stopped by handle.
  if (_fadeOutCoroutine) engine::Engine::Get().routines().Stop(_fadeOutCoroutine);
  _fadeOutCoroutine = 0;
  StopBlink();
}

}  // namespace Quorvel
