#pragma once
// Base of the components drawn in the world pass. While enabled and active it is on the render
// list; the render module asks it to Draw once per frame through the main camera's View.
// Subclasses that override OnEnable or OnDisable call these versions too.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/View.h"
#include "engine/serial/Assets.h"  // asset fields need Load
#include "engine/serial/Field.h"

namespace engine {

class Renderer2D : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // A background that the main camera carries along: in a split view's part away from the main
  // camera it is drawn this share of that distance along (1, 1: it stays where the camera is).
  Vec2 parallax{0, 0};
  // The length after which such a background repeats (0: it does not), so that the other views
  // draw it by the repeat nearest their own centre.
  Vec2 parallaxRepeat{0, 0};
  // The transform whose place decides the repeat drawn (none: this renderer's own), so that the
  // copies and fills under one background move together rather than each by itself.
  Ref<Transform> parallaxAnchor;

  ~Renderer2D() override;
  void OnEnable() override;
  void OnDisable() override;
  // Records this renderer's drawing (the list's sort key is already set from sortKey()).
  virtual void Draw(DrawList& list, const View& view) = 0;
  SortKey sortKey() const;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("sortingLayerName", &Renderer2D::sortingLayerName).Add("sortingOrder", &Renderer2D::sortingOrder);
  }

  // Enabled renderers in the order they were enabled.
  static std::vector<Renderer2D*> All();
  // The same without copying; renderers enabled during the walk wait for the next one.
  static void ForEachEnabled(void (*fn)(Renderer2D*, void*), void* user);

 private:
  int listIndex_ = -1;
};

}  // namespace engine
