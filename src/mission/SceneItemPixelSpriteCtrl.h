/*
 * Declares a figure whose serialised fields describe the sheet and whose private fields track
 * playback. The frames must be filled before anything can be drawn, and an animation must be
 * chosen through Play or SetState before LateUpdate advances it. Playback state is shared between
 * Play, which resets it, and SetFrame, which counts passes and decides when a one-shot holds
 * still.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/Json.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "engine/core/Routine.h"
#include "mission/PixelSpriteSheet.h"

namespace engine {
class Animator;
class GameObject;
class QuadMesh;
}  // namespace engine

namespace Quorvel {

// An animated pixel-art figure: one sheet picture, frames and named animations from its JSON
// description, drawn one frame at a time on a textured square.
class SceneItemPixelSpriteCtrl : public engine::Component {
 public:
  struct FrameData {
    // Pixel rectangle within the sheet, with y measured down from the top edge.
    int x = 0, y = 0, w = 0, h = 0;
    template <class T>
    static void Fields(engine::FieldTable<T>& f) {
      f.Add("x", &FrameData::x).Add("y", &FrameData::y).Add("w", &FrameData::w).Add("h", &FrameData::h);
    }
  };
  struct AnimationData {
    std::string name;
    // Indices into frames, both inclusive: from 4 to 7 is four frames.
    int from = 0, to = 0;
    template <class T>
    static void Fields(engine::FieldTable<T>& f) {
      f.Add("name", &AnimationData::name).Add("from", &AnimationData::from).Add("to", &AnimationData::to);
    }
  };

  // When set, the plane is not built and calls to draw, colour, fade or blink do nothing.
  bool IsStaticTemplate = false;
  engine::Ref<engine::Animator> Animator;
  std::string SpriteSheetData;  // asset path of the JSON description
  engine::Ref<engine::GameObject> Container;
  engine::Ref<engine::GameObject> GunPoint;
  engine::Ref<engine::GameObject> RenderPlane;
  engine::Ref<engine::QuadMesh> MeshFilter;
  std::shared_ptr<const engine::Texture> texture;  // the sheet picture
  // Sheet size in pixels, the divisor for texture coordinates. SetFrame draws nothing while either
  // is zero or less.
  int width = 0, height = 0;
  std::vector<FrameData> frames;
  std::vector<AnimationData> animations;
  // Divides the first frame's size to give the plane's scale. At zero or below the scale is left
  // alone.
  int pixelsPerUnit = 16;
  int fps = 10;
  int sortingOrder = 0;
  // Makes SetState play the death animation with count 0, endlessly, instead of once.
  bool loopDeathAnimation = false;

  void Awake() override;
  void LateUpdate() override { UpdateRenderPlane(); }

  // Reads the description named by SpriteSheetData (once per template) and sizes the plane.
  bool Create(std::string& error);
  void SetData(const Json& json);
  void Init() { SetState(Data::AnimationState::IDLE); }
  virtual void SetState(Data::AnimationState state);
  Data::AnimationState GetCurrentState() const { return _currentState; }
  void Play(const std::string& animation, int playTimes, bool startRandomFrame);
  void SetFrame(int frame);
  void UpdateRenderPlane();
  void SetSortingOrder(int order);
  void SetColor(engine::Color c);
  void FadeOut(float time);
  void StartBlink();
  void StopBlink();
  void DeadPullBack();
  void WearMask(bool) {}
  void Unload();

  int currentFrame() const { return _currentFrame; }
  const std::string& currentAnimation() const { return _currentAnimation; }
  bool blinkStarted() const { return _blinkStarted; }

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    // The private playback fields are not listed, so they start from their defaults and not from
    // loaded data.
    f.Add("IsStaticTemplate", &SceneItemPixelSpriteCtrl::IsStaticTemplate)
        .Add("Animator", &SceneItemPixelSpriteCtrl::Animator)
        .Add("SpriteSheetData", &SceneItemPixelSpriteCtrl::SpriteSheetData)
        .Add("Container", &SceneItemPixelSpriteCtrl::Container)
        .Add("GunPoint", &SceneItemPixelSpriteCtrl::GunPoint)
        .Add("RenderPlane", &SceneItemPixelSpriteCtrl::RenderPlane)
        .Add("MeshFilter", &SceneItemPixelSpriteCtrl::MeshFilter)
        .Add("texture", &SceneItemPixelSpriteCtrl::texture)
        .Add("width", &SceneItemPixelSpriteCtrl::width)
        .Add("height", &SceneItemPixelSpriteCtrl::height)
        .Add("frames", &SceneItemPixelSpriteCtrl::frames)
        .Add("animations", &SceneItemPixelSpriteCtrl::animations)
        .Add("pixelsPerUnit", &SceneItemPixelSpriteCtrl::pixelsPerUnit)
        .Add("fps", &SceneItemPixelSpriteCtrl::fps)
        .Add("sortingOrder", &SceneItemPixelSpriteCtrl::sortingOrder)
        .Add("loopDeathAnimation", &SceneItemPixelSpriteCtrl::loopDeathAnimation);
  }

 private:
  void _BuildRenderPlane();
  static PixelSpriteSheet Sheet(const Json& json);
  void _Take(const PixelSpriteSheet& sheet);
  const AnimationData* _Find(const std::string& name) const;
  // Static, with a reference in place of this, so that the routine can notice after each wait that
  // the figure is gone and end.
  static engine::Routine _FadeOut(engine::Ref<SceneItemPixelSpriteCtrl> self, float time);
  static engine::Routine _Blink(engine::Ref<SceneItemPixelSpriteCtrl> self);

  std::string _currentAnimation;
  // Stays -1 until Play finds a matching name, and UpdateRenderPlane does nothing before then.
  int _currentAnimationSet = -1;  // index into animations
  // The value -1 marks a fresh start; no real frame number is below it, so the first step never
  // counts as a wrap.
  int _currentFrame = -1;
  // Completed passes of the current animation, compared with _playTimes.
  int _currentPlayTimes = 0;
  // Passes to play before holding the last frame; 0 means no limit.
  int _playTimes = 0;
  // Game time in seconds; a random start places it up to 2 s before the call to Play.
  double _playStartTime = 0;
  Data::AnimationState _currentState = Data::AnimationState::ENTRY;
  // Zero means that no routine is recorded.
  engine::RoutineHandle _fadeOutCoroutine = 0, _blinkCoroutine = 0;
  bool _blinkStarted = false;
};

}  // namespace Quorvel
