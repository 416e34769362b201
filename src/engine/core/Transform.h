#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine transform: a b tx / c d ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

// Placement of a GameObject: local position (x, y, z), rotation about z in degrees, scale.
// World values are derived from the parent's and cached; a change marks the transform and everything
// below it stale, and the next read recomputes only the stale ones.
class Transform : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void set_localPosition(Vec3 p) { localPosition_ = p; MarkChanged(); }
  float localRotation() const { return localRotation_; }
  void set_localRotation(float degrees) { localRotation_ = degrees; MarkChanged(); }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s) { localScale_ = s; MarkChanged(); }

  // Grows every time this transform's local placement or its parent changes (one counter shared by
  // all transforms, so a later change has a larger stamp). Physics compares stamps with the one it
  // saw last to find moves made by game code without recomputing world placements.
  uint64_t changeStamp() const { return stamp_; }
  // The newest stamp of a direct child (also bumped when a child leaves), so that a check over many
  // children of one parent can skip them all at once.
  uint64_t childChangeStamp() const { return childStamp_; }
  static uint64_t latestChangeStamp() { return sLatestStamp_; }
  void MarkChanged();

  // Sets the local placement for drawing only (a body shown between two physics steps): no change
  // is counted, so physics and game code never see it, and the caller puts the values it read back
  // the same way once the world is drawn.
  void SetDrawnLocalPlacement(Vec3 position, float degrees) {
    localPosition_ = position;
    localRotation_ = degrees;
    MarkStale();
  }

  Vec3 position() const;
  void set_position(Vec3 p);
  float rotation() const;  // world rotation in degrees
  void set_rotation(float degrees);
  Vec2 lossyScale() const;
  Vec2 right() const;
  Vec2 up() const;

  Affine2 localToWorld() const { return world().matrix; }
  Affine2 worldToLocal() const { return localToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }

  Transform* parent() const;
  // Moves under a new parent (nullptr: a root of the same scene). With worldPositionStays the world
  // placement is kept and the local values change; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }  // clamped to the last place
  bool IsChildOf(const Transform* other) const;

 private:
  struct World {
    Affine2 matrix;
    float z = 0, rotation = 0;
    Vec2 scale{1, 1};
  };
  const World& world() const {
    if (stale_) Recompute();
    return world_;
  }
  void Recompute() const;
  void MarkStale();

  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint64_t stamp_ = 0;
  uint64_t childStamp_ = 0;
  mutable World world_;
  mutable bool stale_ = true;  // when set, every transform below is stale too
  inline static uint64_t sLatestStamp_ = 0;
};

}  // namespace engine
