#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The canvas walks lay objects out through this (RectTransform lets it in).
class UILayout {
 public:
  static void Compute(RectTransform* rt, const RectTransform* parent) { rt->ComputeFrom(parent); }
  static void EnsureLayout(const RectTransform* rt) { rt->EnsureLayout(); }
};

namespace {
std::vector<Canvas*> g_canvases;  // enabled, in enable order
uint64_t g_enableSerial = 0;

// What the groups on one object do to what lies under it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
};

void ApplyGroup(const CanvasGroup* grp, GroupState& s) {
  if (grp->ignoreParentGroups) s = {};
  s.alpha *= grp->alpha;
  s.interactable = s.interactable && grp->interactable;
  s.blocks = s.blocks && grp->blocksRaycasts;
}

void ApplyGroups(const GameObject* g, GroupState& s) {
  for (auto& c : g->components())
    if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) ApplyGroup(grp, s);
}

// A Canvas on a child object draws by itself.
bool IsOwnCanvas(const GameObject* g) {
  auto* c = g->GetComponent<Canvas>();
  return c && c->enabled();
}

// What one object brings to a walk, found in one pass over its components.
// What a component is to a canvas walk. dynamic_cast is slow enough to dominate a walk of a few
// hundred objects, so each concrete type is classified once and remembered.
enum class Role : uint8_t { Other, Rect, Graphic, Group, Canvas, Mask, Layout };

Role RoleOf(Component* c) {
  // A game has a few dozen component types: a short list searched in order beats a hash.
  static std::vector<std::pair<const std::type_info*, Role>> known;
  const std::type_info* type = &typeid(*c);
  for (auto& [t, role] : known)
    if (t == type) return role;
  Role r = dynamic_cast<RectTransform*>(c) ? Role::Rect
           : dynamic_cast<Graphic*>(c)     ? Role::Graphic
           : dynamic_cast<CanvasGroup*>(c) ? Role::Group
           : dynamic_cast<Canvas*>(c)      ? Role::Canvas
           : dynamic_cast<RectMask2D*>(c)  ? Role::Mask
           : dynamic_cast<LayoutGroup*>(c) ? Role::Layout
                                           : Role::Other;
  known.emplace_back(type, r);
  return r;
}

// What one object brings to a canvas, found once in a pass over its components.
struct Scan {
  RectTransform* rt = nullptr;
  bool ownCanvas = false;
  bool mask = false;
  LayoutGroup* layout = nullptr;
  int graphicCount = 0;
  Graphic* graphics[4]{};
  int groupCount = 0;
  CanvasGroup* groups[2]{};
  explicit Scan(const GameObject* g) {
    for (auto& c : g->components()) {
      Component* comp = c.get();
      switch (RoleOf(comp)) {
        case Role::Rect: rt = static_cast<RectTransform*>(comp); break;
        case Role::Graphic:
          if (comp->enabled() && graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(comp);
          break;
        case Role::Group:
          if (comp->enabled() && groupCount < 2) groups[groupCount++] = static_cast<CanvasGroup*>(comp);
          break;
        case Role::Canvas: ownCanvas = comp->enabled(); break;
        case Role::Mask: mask = mask || comp->enabled(); break;
        case Role::Layout:
          if (comp->enabled()) layout = static_cast<LayoutGroup*>(comp);
          break;
        case Role::Other: break;
      }
    }
  }
};

// Per entry while a walk runs.
struct WalkFrame {
  uint32_t end;
  RectTransform* rt;
  GroupState groups;
  bool clip;
};
std::vector<WalkFrame> g_walkStack;
struct HitInfo {
  RectTransform* rt;
  bool blocks, inside;
};
std::vector<HitInfo> g_hitInfo;

// Groups and masks of the objects above a nested canvas still apply to it.
GroupState GroupsAbove(const GameObject* g) {
  std::vector<const GameObject*> chain;
  for (const GameObject* p = g->parent(); p; p = p->parent()) chain.push_back(p);
  GroupState s;
  for (size_t i = chain.size(); i-- > 0;) ApplyGroups(chain[i], s);
  return s;
}
}  // namespace

struct Canvas::Entry {
  GameObject* go = nullptr;
  RectTransform* rt = nullptr;  // its own, or none
  LayoutGroup* layout = nullptr;
  bool mask = false;
  int graphicCount = 0;
  Graphic* graphics[4]{};
  int groupCount = 0;
  CanvasGroup* groups[2]{};
  uint32_t end = 0;  // the index after its subtree
  int parent = -1;   // the entry it hangs under
};

void Canvas::AddEntries(GameObject* g, int parent) {
  const Scan scan(g);
  const size_t index = entries_.size();
  Entry& e = entries_.emplace_back();
  e.go = g;
  e.parent = parent;
  e.rt = scan.rt;
  e.layout = scan.layout;
  e.mask = scan.mask;
  e.graphicCount = scan.graphicCount;
  std::copy(scan.graphics, scan.graphics + 4, e.graphics);
  e.groupCount = scan.groupCount;
  std::copy(scan.groups, scan.groups + 2, e.groups);
  for (auto& child : g->children()) {
    if (!child->activeSelf()) continue;
    // A Canvas on a child object draws by itself.
    if (IsOwnCanvas(child.get())) continue;
    AddEntries(child.get(), static_cast<int>(index));
  }
  entries_[index].end = static_cast<uint32_t>(entries_.size());
}

void Canvas::EnsureEntries() {
  const uint64_t now = gameObject()->hierarchyChanges();
  if (entriesBuilt_ && entriesBuiltAt_ == now) return;
  entries_.clear();
  AddEntries(gameObject(), -1);
  entriesBuiltAt_ = now;
  entriesBuilt_ = true;
}

// Lays each entry out in drawing order and calls visit(index, entry, rect, groups) with the
// rectangle it draws in (its own, or the nearest above) and the groups that apply to it; masks
// clip what a list records while their subtree is walked.
template <class Visit>
void Canvas::Walk(DrawList* list, Visit&& visit) {
  RectTransform* rootRt = rectTransform();
  GroupState start = isRootCanvas() ? GroupState{} : GroupsAbove(gameObject());
  std::vector<WalkFrame>& stack = g_walkStack;
  stack.clear();
  auto pop = [&] {
    if (stack.back().clip && list) list->PopClip();
    stack.pop_back();
  };
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    while (!stack.empty() && stack.back().end <= i) pop();
    const Entry& e = entries_[i];
    GroupState groups = stack.empty() ? start : stack.back().groups;
    for (int k = 0; k < e.groupCount; ++k) ApplyGroup(e.groups[k], groups);
    RectTransform* rt = rootRt;
    if (!stack.empty()) {
      rt = stack.back().rt;
      if (e.rt) {
        UILayout::Compute(e.rt, rt);
        rt = e.rt;
      }
    }
    if (rt && e.layout) e.layout->Arrange(*rt);
    const bool clip = rt && e.mask;
    if (clip && list) {
      Rect b = rt->laidOutWorldBounds();
      list->PushClip({b.x, kReferenceHeight - (b.y + b.height), b.width, b.height});
    }
    visit(i, e, rt, groups);
    stack.push_back({e.end, rt, groups, clip});
  }
  while (!stack.empty()) pop();
}

Canvas::Canvas() = default;
Canvas::~Canvas() {
  std::erase(g_canvases, this);
  UnregisterScreenDrawer(this);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  g_canvases.push_back(this);
  RegisterScreenDrawer(this);
  RectTransform::MarkLayoutChanged();
}

void Canvas::OnDisable() {
  std::erase(g_canvases, this);
  UnregisterScreenDrawer(this);
  RectTransform::MarkLayoutChanged();
}

float Canvas::scaleFactor() const {
  float rw = referenceResolution.x > 0 ? referenceResolution.x : kReferenceWidth;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : kReferenceHeight;
  float lw = std::log2(kReferenceWidth / rw), lh = std::log2(kReferenceHeight / rh);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {kReferenceWidth / s, kReferenceHeight / s};
}

bool Canvas::isRootCanvas() const {
  GameObject* g = gameObject();
  for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
    if (IsOwnCanvas(p)) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::UpdateLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UILayout::EnsureLayout(rt);
  EnsureEntries();
  Walk(nullptr, [](uint32_t, const Entry&, RectTransform*, const GroupState&) {});
}

void Canvas::DrawScreen(DrawList& list) {
  RectTransform* rt = rectTransform();
  if (!rt || !isActiveAndEnabled()) return;
  UILayout::EnsureLayout(rt);
  EnsureEntries();
  SortKey saved = list.sortKey();
  list.SetSortKey({.layer = 0, .order = sortingOrder});
  Walk(&list, [&list](uint32_t, const Entry& e, RectTransform* at, const GroupState& groups) {
    if (at && groups.alpha > 0)
      for (int k = 0; k < e.graphicCount; ++k) e.graphics[k]->Draw(list, *at, groups.alpha);
  });
  list.SetSortKey(saved);
}

// Front to back is the drawing order reversed: later children first, then the object itself
// (drawn behind its children). A mask keeps the pointer out of its subtree outside its rectangle.
Canvas::Hit Canvas::Raycast(Vec2 point) {
  RectTransform* rt = rectTransform();
  if (!rt || !isActiveAndEnabled()) return {};
  UILayout::EnsureLayout(rt);
  EnsureEntries();
  std::vector<HitInfo>& info = g_hitInfo;
  info.assign(entries_.size(), HitInfo{});
  Walk(nullptr, [&](uint32_t i, const Entry& e, RectTransform* at, const GroupState& groups) {
    bool inside = e.parent < 0 || info[static_cast<size_t>(e.parent)].inside;
    if (inside && at && e.mask && !at->laidOutContains(point)) inside = false;
    info[i] = {at, groups.blocks, inside};
  });
  for (size_t i = entries_.size(); i-- > 0;) {
    const HitInfo& h = info[i];
    if (!h.inside || !h.rt || !h.blocks) continue;
    const Entry& e = entries_[i];
    for (int k = e.graphicCount; k-- > 0;) {
      Graphic* gr = e.graphics[k];
      if (gr->raycastTarget && gr->HitTest(point, *h.rt)) return {gr, e.go};
    }
  }
  return {};
}

std::vector<Canvas*> Canvas::FrontToBack() {
  std::vector<Canvas*> out = g_canvases;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->enableSerial_ > b->enableSerial_;
  });
  return out;
}

Canvas::Hit Canvas::RaycastAll(Vec2 point) {
  for (Canvas* c : FrontToBack()) {
    if (!c->receivesPointer) continue;
    if (Hit h = c->Raycast(point)) return h;
  }
  return {};
}

float CanvasGroup::AlphaOf(const GameObject* object) {
  float a = 1;
  for (const GameObject* g = object; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) {
        a *= grp->alpha;
        stop = stop || grp->ignoreParentGroups;
      }
    if (stop) break;
  }
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject* object) {
  for (const GameObject* g = object; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) {
        if (!grp->interactable) return false;
        stop = stop || grp->ignoreParentGroups;
      }
    if (stop) break;
  }
  return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
  for (const GameObject* g = object; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) {
        if (!grp->blocksRaycasts) return false;
        stop = stop || grp->ignoreParentGroups;
      }
    if (stop) break;
  }
  return true;
}

}  // namespace engine::ui
