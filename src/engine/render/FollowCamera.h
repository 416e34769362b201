#pragma once
// A follow-camera rig: keeps a weighted group of targets in frame and can shake.
//
// Each frame (after all updates) the rig aims at the weighted average of its targets' positions
// (targets with weight 0 or missing are skipped) and sizes the OrthographicCamera on its object so
// that every target's circle (position +/- radius) fits inside `framing` of the picture, measured
// from that aim point, within [minSize, maxSize]. It moves there with exponential damping: after
// `damping` seconds about 63% of the way is covered (0 = at once). Shake adds smooth noise of
// noiseAmplitude * noiseScale units at noiseFrequency cycles per second on top, without disturbing
// the damped aim. Everything runs on game time and the noise is drawn from the presentation stream,
// so a run with a fixed seed repeats.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/serial/Field.h"

namespace engine {

struct FollowTarget {
  Ref<Transform> target;
  float weight = 1;
  float radius = 0;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("target", &FollowTarget::target).Add("weight", &FollowTarget::weight).Add("radius", &FollowTarget::radius);
  }
};

class FollowCamera : public Component {
 public:
  std::vector<FollowTarget> targets;
  float damping = 0.5f;
  float minSize = 2;
  float maxSize = 40;
  float framing = 0.8f;
  Vec2 offset{0, 0};
  float noiseAmplitude = 0;
  float noiseFrequency = 2;
  float noiseScale = 0.1f;

  void Awake() override;
  void LateUpdate() override;
  // Jumps to the framing at once (after placing a new target).
  void Snap();
  // Advances by dt seconds (LateUpdate uses the game's frame time).
  void Step(float dt);

  // The weighted aim point and the camera size the group asks for (false when no target counts).
  bool Framing(Vec2& centre, float& size) const;
  Vec2 shakeOffset() const { return shake_; }

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("targets", &FollowCamera::targets)
        .Add("damping", &FollowCamera::damping)
        .Add("minSize", &FollowCamera::minSize)
        .Add("maxSize", &FollowCamera::maxSize)
        .Add("framing", &FollowCamera::framing)
        .Add("offset", &FollowCamera::offset)
        .Add("noiseAmplitude", &FollowCamera::noiseAmplitude)
        .Add("noiseFrequency", &FollowCamera::noiseFrequency)
        .Add("noiseScale", &FollowCamera::noiseScale);
  }

 private:
  static constexpr int kNoiseKeys = 64;
  float Noise(int axis, float t) const;
  float table_[2][kNoiseKeys] = {};
  bool placed_ = false;
  Vec2 aim_;
  float size_ = 5;
  float noiseTime_ = 0;
  Vec2 shake_;
};

}  // namespace engine
