#pragma once
// Layout groups place the active children of their object one after another in sibling order, so
// that a list built by adding children shows them in the order they were added. A group drives its
// children's anchors (their parent's top-left), anchoredPosition and sizeDelta; the children's
// pivots are kept.
//   HorizontalLayoutGroup / VerticalLayoutGroup: a row or a column, each child keeping its own size
//     along the row (or column); controlChildHeight (or controlChildWidth) stretches the children
//     across the group. childAlignment places the whole run inside the padded rectangle.
//   GridLayoutGroup: cells of cellSize, row by row from the top-left; columns = constraintCount, or
//     as many as fit when it is 0.
#include "engine/core/Component.h"
#include "engine/serial/Field.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("left", &RectOffset::left).Add("right", &RectOffset::right).Add("top", &RectOffset::top).Add("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Sets the children's placement inside `self`, the laid-out rectangle of this object.
  virtual void Arrange(const RectTransform& self) = 0;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("padding", &LayoutGroup::padding).Add("childAlignment", &LayoutGroup::childAlignment);
  }

 protected:
  // Places one child with its top-left corner at (x, y) from the parent's top-left (y downwards).
  static void Put(RectTransform& child, float x, float y, float w, float h);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    LayoutGroup::Fields(f);
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Add("controlChildWidth", &HorizontalOrVerticalLayoutGroup::controlChildWidth)
        .Add("controlChildHeight", &HorizontalOrVerticalLayoutGroup::controlChildHeight);
  }

 protected:
  void ArrangeAlong(const RectTransform& self, bool horizontal);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange(const RectTransform& self) override { ArrangeAlong(self, true); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange(const RectTransform& self) override { ArrangeAlong(self, false); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  int constraintCount = 0;

  void Arrange(const RectTransform& self) override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    LayoutGroup::Fields(f);
    f.Add("cellSize", &GridLayoutGroup::cellSize)
        .Add("spacing", &GridLayoutGroup::spacing)
        .Add("constraintCount", &GridLayoutGroup::constraintCount);
  }
};

}  // namespace engine::ui
