/*
 * Places the active children of an object by rewriting their anchors, position and size. Both
 * arrangers read the group's already laid-out rectangle, collect the children, work out the size
 * of the whole block, align it inside the padding and hand each child to Put. The group must
 * therefore be laid out before Arrange runs. Coordinates here run downwards from the top-left
 * until Put turns them into y-up anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
struct Item {
  RectTransform* rt;
  Vec2 size;
};

// The active children with a rectangle, and their sizes as their own anchors give them.
std::vector<Item> Children(const GameObject* g, Rect parent) {
  std::vector<Item> out;
  for (auto& c : g->children()) {
    if (!c->activeSelf()) continue;
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    Vec2 amin = rt->anchorMin(), amax = rt->anchorMax(), sd = rt->sizeDelta();
    // Once Put has joined the anchors, this yields sizeDelta alone, so a second pass finds the
    // same size. A child stretched to 360 stays 360 afterwards.
    out.push_back({rt, {(amax.x - amin.x) * parent.width + sd.x, (amax.y - amin.y) * parent.height + sd.y}});
  }
  return out;
}

// 0, 0.5 or 1 across (column of the anchor) and down (its row).
float AlignX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

void LayoutGroup::Put(RectTransform& child, float x, float y, float w, float h) {
  Vec2 p = child.pivot();
  // For a centred pivot, x 10, y 20 and size 100 x 40 give (60, -40).
  Vec2 pos{x + p.x * w, -(y + (1 - p.y) * h)};
  // Setters only on a change, so that a settled layout stays cached.
  if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
  if (child.anchoredPosition() != pos) child.set_anchoredPosition(pos);
  if (child.sizeDelta() != Vec2{w, h}) child.set_sizeDelta({w, h});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(const RectTransform& self, bool horizontal) {
  Rect r = self.laidOutRect();
  std::vector<Item> items = Children(gameObject(), r);
  // Also keeps the unsigned size() - 1 below from wrapping.
  if (items.empty()) return;
  float contentW = r.width - padding.left - padding.right, contentH = r.height - padding.top - padding.bottom;
  float total = spacing * static_cast<float>(items.size() - 1);
  for (auto& it : items) total += horizontal ? it.size.x : it.size.y;
  float ax = AlignX(childAlignment), ay = AlignY(childAlignment);
  // Two children of 100 with spacing 20 take 220; centred in 300 they start 40 after the padding.
  // An overlong run makes the remainder negative and spills out by the same rule.
  float cursor = horizontal ? padding.left + (contentW - total) * ax : padding.top + (contentH - total) * ay;
  for (auto& it : items) {
    float w = it.size.x, h = it.size.y;
    if (horizontal) {
      if (controlChildHeight) h = contentH;
      Put(*it.rt, cursor, padding.top + (contentH - h) * ay, w, h);
      cursor += w + spacing;
    } else {
      if (controlChildWidth) w = contentW;
      Put(*it.rt, padding.left + (contentW - w) * ax, cursor, w, h);
      cursor += h + spacing;
    }
  }
}

void GridLayoutGroup::Arrange(const RectTransform& self) {
  Rect r = self.laidOutRect();
  std::vector<Item> items = Children(gameObject(), r);
  if (items.empty()) return;
  float contentW = r.width - padding.left - padding.right, contentH = r.height - padding.top - padding.bottom;
  int n = static_cast<int>(items.size());
  // The added spacing makes up for the last cell having none after it: (320 + 10) / (100 + 10)
  // gives 3 columns. At least one column is kept, as cols is a divisor below.
  int cols = constraintCount > 0
                 ? constraintCount
                 : std::max(1, static_cast<int>(std::floor((contentW + spacing.x) / (cellSize.x + spacing.x))));
  // Three children under a constraint of 5 are aligned as 3 columns. Rows round up: 7 children in
  // 3 columns make 3 rows.
  int usedCols = std::min(cols, n), rows = (n + cols - 1) / cols;
  float totalW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float totalH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = padding.left + (contentW - totalW) * AlignX(childAlignment);
  float y0 = padding.top + (contentH - totalH) * AlignY(childAlignment);
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    Put(*items[i].rt, x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine::ui
