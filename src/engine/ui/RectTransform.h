#pragma once
// Placement of a UI object inside its parent's rectangle.
//
// UI space is reference pixels with the origin at the bottom-left of the 1920 x 1080 picture and
// y up (the draw list's y-down pixels are made only when drawing). A UI object's placement is its
// RectTransform; its Transform's local rotation (degrees, counter-clockwise) and local scale still
// apply, around the pivot, and its local x and y are added to anchoredPosition (zero unless an
// animation moves the object), so that whatever turns, scales or moves objects moves UI as well.
// The Transform's world position means nothing for a UI object: use position() here.
//
// The rectangle comes from the parent's rectangle: the anchors are points of the parent (0..1 from
// its bottom-left); the size is the distance between the anchors plus sizeDelta; the pivot (0..1 of
// the own rectangle) sits at anchoredPosition from the pivot-weighted point between the anchors.
//   anchorMin = anchorMax = (0.5, 0.5), sizeDelta = (200, 80): a 200 x 80 box centred in the parent.
//   anchorMin = (0, 0), anchorMax = (1, 1), sizeDelta = (-40, -40): the parent inset by 20 all round.
//
// The root of a Canvas fills the canvas. An object under a canvas without a RectTransform passes its
// parent's rectangle on to its children. Results are cached and recomputed when a setter, a parent
// or the Transform's rotation or scale changed; the canvas recomputes its whole tree when it draws.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vec2 v);
  void set_anchorMax(Vec2 v);
  void set_pivot(Vec2 v);
  void set_anchoredPosition(Vec2 v);
  void set_sizeDelta(Vec2 v);
  // Both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  // Edges relative to the anchors: offsetMin is the bottom-left corner's, offsetMax the top-right's.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void set_offsetMin(Vec2 v);
  void set_offsetMax(Vec2 v);
  // Sets the size along one axis keeping the anchors (sizeDelta changes by the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own space: x, y are the bottom-left corner relative to the pivot.
  Rect rect() const;
  // Corners in UI space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // Axis-aligned bounds of the corners in UI space.
  Rect worldBounds() const;
  // The pivot in UI space; setting it moves anchoredPosition.
  Vec2 position() const;
  void set_position(Vec2 p);
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  bool ContainsWorldPoint(Vec2 world) const;
  // Own space -> UI space.
  Affine2 localToWorld() const;

  // The results of the last layout without checking that they are current; for drawing and hit
  // tests inside a canvas walk, which has just laid the object out.
  const Rect& laidOutRect() const { return rect_; }
  const Affine2& laidOutToWorld() const { return toWorld_; }
  Rect laidOutWorldBounds() const;
  bool laidOutContains(Vec2 world) const { return rect_.Contains(toWorld_.Inverse().Apply(world)); }

  // The rectangle whose space this one is laid out in (nullptr at a root or outside any canvas).
  RectTransform* parentRect() const;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin_)
        .Add("anchorMax", &RectTransform::anchorMax_)
        .Add("pivot", &RectTransform::pivot_)
        .Add("anchoredPosition", &RectTransform::anchoredPosition_)
        .Add("sizeDelta", &RectTransform::sizeDelta_);
  }

  // Any setter anywhere bumps this; a cached result computed under an older value is recomputed.
  static uint64_t layoutVersion();
  static void MarkLayoutChanged();

 private:
  friend class Canvas;
  friend class UILayout;
  // Recomputes this rectangle from a computed parent (nullptr: a rectangle of sizeDelta at the origin).
  void ComputeFrom(const RectTransform* parent);
  // Recomputes as a canvas root filling `size` canvas units, drawn at `scale` pixels per unit.
  void ComputeAsRoot(Vec2 size, float scale);
  void EnsureLayout() const;
  bool CacheValid(const RectTransform* parent) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};

  // Cache.
  Rect rect_{};
  Affine2 toWorld_{};
  uint64_t version_ = 0;
  uint64_t serial_ = 0;
  const RectTransform* cachedParent_ = nullptr;
  uint64_t parentSerial_ = 0;
  float cachedRotation_ = 0;
  Vec2 cachedScale_{1, 1};
  Vec2 cachedOffset_{};
  bool cachedRoot_ = false;
};

// A new child of `parent` filling the box (x, y, width, height) of its parent's reference space,
// from the bottom left: for screens built in code rather than read from a prefab.
GameObject* CreateBoxChild(GameObject* parent, const char* name, float x, float y, float w, float h);

}  // namespace engine::ui
