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

struct Node {
  RectTransform* rt = nullptr;
  bool ownCanvas = false;
  bool mask = false;
  LayoutGroup* layout = nullptr;
  int graphicCount = 0;
  Graphic* graphics[4]{};
  void Scan(const GameObject* g, GroupState& groups) {
    for (auto& c : g->components()) {
      Component* comp = c.get();
      switch (RoleOf(comp)) {
        case Role::Rect: rt = static_cast<RectTransform*>(comp); break;
        case Role::Graphic:
          if (comp->enabled() && graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(comp);
          break;
        case Role::Group:
          if (comp->enabled()) ApplyGroup(static_cast<CanvasGroup*>(comp), groups);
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

struct Walker {
  DrawList* list = nullptr;
  // Hit testing.
  Vec2 point;
  Canvas::Hit hit;

  // g is the canvas object itself or a child that is not a canvas of its own.
  void Draw(GameObject* g, const Node& n, RectTransform* rt, GroupState groups) {
    if (rt && n.layout) n.layout->Arrange(*rt);
    bool mask = rt && n.mask;
    if (mask) {
      Rect b = rt->laidOutWorldBounds();
      list->PushClip({b.x, kReferenceHeight - (b.y + b.height), b.width, b.height});
    }
    if (rt && groups.alpha > 0)
      for (int i = 0; i < n.graphicCount; ++i) n.graphics[i]->Draw(*list, *rt, groups.alpha);
    for (auto& child : g->children()) {
      if (!child->activeSelf()) continue;
      Node cn;
      GroupState cg = groups;
      cn.Scan(child.get(), cg);
      if (cn.ownCanvas) continue;
      RectTransform* crt = rt;
      if (cn.rt) {
        UILayout::Compute(cn.rt, rt);
        crt = cn.rt;
      }
      Draw(child.get(), cn, crt, cg);
    }
    if (mask) list->PopClip();
  }

  // Front to back: later children first, then the object itself (drawn behind its children).
  bool Raycast(GameObject* g, const Node& n, RectTransform* rt, GroupState groups) {
    if (rt && n.mask && !rt->laidOutContains(point)) return false;
    if (rt && n.layout) n.layout->Arrange(*rt);
    auto& kids = g->children();
    for (size_t i = kids.size(); i-- > 0;) {
      GameObject* child = kids[i].get();
      if (!child->activeSelf()) continue;
      Node cn;
      GroupState cg = groups;
      cn.Scan(child, cg);
      if (cn.ownCanvas) continue;
      RectTransform* crt = rt;
      if (cn.rt) {
        UILayout::Compute(cn.rt, rt);
        crt = cn.rt;
      }
      if (Raycast(child, cn, crt, cg)) return true;
    }
    if (!rt || !groups.blocks) return false;
    for (int i = n.graphicCount; i-- > 0;) {
      Graphic* gr = n.graphics[i];
      if (gr->raycastTarget && gr->HitTest(point, *rt)) {
        hit = {gr, g};
        return true;
      }
    }
    return false;
  }
};

// Groups and masks of the objects above a nested canvas still apply to it.
GroupState GroupsAbove(const GameObject* g) {
  std::vector<const GameObject*> chain;
  for (const GameObject* p = g->parent(); p; p = p->parent()) chain.push_back(p);
  GroupState s;
  for (size_t i = chain.size(); i-- > 0;) ApplyGroups(chain[i], s);
  return s;
}
}  // namespace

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
  struct Local {
    static void Walk(GameObject* g, const Node& n, RectTransform* rt) {
      if (n.layout && rt) n.layout->Arrange(*rt);
      for (auto& child : g->children()) {
        if (!child->activeSelf()) continue;
        Node cn;
        GroupState unused;
        cn.Scan(child.get(), unused);
        if (cn.ownCanvas) continue;
        if (cn.rt) UILayout::Compute(cn.rt, rt);
        Walk(child.get(), cn, cn.rt ? cn.rt : rt);
      }
    }
  };
  Node n;
  GroupState unused;
  n.Scan(gameObject(), unused);
  Local::Walk(gameObject(), n, rt);
}

void Canvas::DrawScreen(DrawList& list) {
  RectTransform* rt = rectTransform();
  if (!rt || !isActiveAndEnabled()) return;
  UILayout::EnsureLayout(rt);
  SortKey saved = list.sortKey();
  list.SetSortKey({.layer = 0, .order = sortingOrder});
  Walker w;
  w.list = &list;
  GroupState groups = isRootCanvas() ? GroupState{} : GroupsAbove(gameObject());
  Node n;
  n.Scan(gameObject(), groups);
  w.Draw(gameObject(), n, rt, groups);
  list.SetSortKey(saved);
}

Canvas::Hit Canvas::Raycast(Vec2 point) {
  RectTransform* rt = rectTransform();
  if (!rt || !isActiveAndEnabled()) return {};
  UILayout::EnsureLayout(rt);
  Walker w;
  w.point = point;
  GroupState groups = isRootCanvas() ? GroupState{} : GroupsAbove(gameObject());
  Node n;
  n.Scan(gameObject(), groups);
  w.Raycast(gameObject(), n, rt, groups);
  return w.hit;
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
