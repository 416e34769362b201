/*
 * Computes each UI rectangle and its map to UI space on demand and caches both. Queries such as
 * rect, position and TransformPoint first call EnsureLayout, which walks up to the root, brings
 * each ancestor up to date, lets an enabled layout group place its children, and recomputes this
 * object only if CacheValid refuses the cache. Setters store their value and bump one global
 * version, which makes the cached results of every RectTransform stale. The laidOut functions skip
 * this check, so they need a layout done just before.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {
// Starts at 1 so that a new object, whose version_ is 0, never passes for computed.
uint64_t g_layoutVersion = 1;
// Source of serial_, a fresh number for each recomputation; 0 means never computed.
uint64_t g_serial = 0;
}  // namespace

uint64_t RectTransform::layoutVersion() { return g_layoutVersion; }
void RectTransform::MarkLayoutChanged() { ++g_layoutVersion; }

void RectTransform::set_anchorMin(Vec2 v) {
  anchorMin_ = v;
  MarkLayoutChanged();
}
void RectTransform::set_anchorMax(Vec2 v) {
  anchorMax_ = v;
  MarkLayoutChanged();
}
void RectTransform::set_pivot(Vec2 v) {
  pivot_ = v;
  MarkLayoutChanged();
}
void RectTransform::set_anchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  MarkLayoutChanged();
}
void RectTransform::set_sizeDelta(Vec2 v) {
  sizeDelta_ = v;
  MarkLayoutChanged();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  MarkLayoutChanged();
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the bottom-left corner and leaves the top-right one in place. With pivot 0.5, sizeDelta
// 100 and position 0, offsetMin is -50; setting -30 gives d = 20, sizeDelta 80 and position 10,
// and offsetMax is still 50.
void RectTransform::set_offsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
  MarkLayoutChanged();
}
// The mirror case: the size grows by d and the position shifts by d times the pivot, so offsetMin
// stays where it was.
void RectTransform::set_offsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
  MarkLayoutChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* p = parentRect();
  // rect_ is read directly below, so the parent must be laid out first.
  if (p) p->EnsureLayout();
  Vec2 parentSize = p ? Vec2{p->rect_.width, p->rect_.height} : Vec2{};
  // In a parent 400 wide with anchors 0 and 1, a size of 300 needs a sizeDelta of -100. Without a
  // parent the anchors add nothing and sizeDelta becomes the size itself.
  if (axis == Axis::Horizontal) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  MarkLayoutChanged();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* g = gameObject();
  if (!g) return nullptr;
  if (Canvas* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) return nullptr;
  // Ancestors without a RectTransform are skipped, so the nearest one that has it serves as the
  // parent.
  for (GameObject* p = g->parent(); p; p = p->parent())
    if (auto* rt = p->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

bool RectTransform::CacheValid(const RectTransform* parent) const {
  if (version_ != g_layoutVersion || cachedParent_ != parent) return false;
  // A parent can be recomputed without a version change, for instance when its Transform was
  // animated; its new serial_ reveals that.
  if (parent && parentSerial_ != parent->serial_) return false;
  const Transform* t = transform();
  if (!cachedRoot_ && t) {
    // The Transform's values are compared with those used last time, since a change there need not
    // bump the layout version. Only x and y of scale and position count.
    Vec3 s = t->localScale();
    Vec3 p = t->localPosition();
    if (t->localRotation() != cachedRotation_ || s.x != cachedScale_.x || s.y != cachedScale_.y ||
        p.x != cachedOffset_.x || p.y != cachedOffset_.y)
      return false;
  }
  return true;
}

// Const so that plain queries can call it; the const_cast lets it fill the cache.
void RectTransform::EnsureLayout() const {
  auto* self = const_cast<RectTransform*>(this);
  if (Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr; c && c->isRootCanvas()) {
    self->ComputeAsRoot(c->size(), c->scaleFactor());
    return;
  }
  const RectTransform* parent = parentRect();
  if (parent) {
    // The parent comes first: Arrange needs its finished rectangle, and the cache check below
    // needs its current serial_. Arrange in turn runs before that check, so that the placement it
    // sets is the one computed.
    parent->EnsureLayout();
    // A layout group above sets this object's placement first.
    if (auto* group = parent->GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(*parent);
  }
  if (!CacheValid(parent)) self->ComputeFrom(parent);
}

// The parent must already be laid out. In a parent 1920 wide with pivot 0.5, pr.x is -960; anchors
// 0 and 1 give -960 and 960, and a sizeDelta of -40 gives a width of 1880 with rect_.x at -940.
void RectTransform::ComputeFrom(const RectTransform* parent) {
  Rect pr = parent ? parent->rect_ : Rect{};
  Vec2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  Vec2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  Vec2 size = amax - amin + sizeDelta_;
  Vec2 pos{amin.x + (amax.x - amin.x) * pivot_.x + anchoredPosition_.x,
           amin.y + (amax.y - amin.y) * pivot_.y + anchoredPosition_.y};
  // Relative to the pivot, which makes the pivot the local origin that rotation and scale turn
  // around.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  const Transform* t = transform();
  cachedRotation_ = t ? t->localRotation() : 0.0f;
  Vec3 s = t ? t->localScale() : Vec3{1, 1, 1};
  cachedScale_ = {s.x, s.y};
  Vec3 offset = t ? t->localPosition() : Vec3{};
  cachedOffset_ = {offset.x, offset.y};
  // Shifts the placement only; the size and rect_ are unaffected.
  pos += cachedOffset_;
  Affine2 local = (cachedRotation_ == 0 && s.x == 1 && s.y == 1)
                      ? Affine2{1, 0, 0, 1, pos.x, pos.y}
                      : Affine2::TRS(pos, cachedRotation_, cachedScale_);
  // The local map is applied first, then the parent's, so an ancestor's rotation and scale carry
  // down.
  toWorld_ = parent ? parent->toWorld_ * local : local;

  cachedParent_ = parent;
  parentSerial_ = parent ? parent->serial_ : 0;
  cachedRoot_ = false;
  version_ = g_layoutVersion;
  serial_ = ++g_serial;
}

// Centres the rectangle on its origin and puts that origin at the middle of the reference picture;
// the root's own anchors and sizeDelta play no part.
void RectTransform::ComputeAsRoot(Vec2 size, float scale) {
  Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  Affine2 m{scale, 0, 0, scale, kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
  // Unchanged: children computed against it stay valid.
  if (cachedRoot_ && r == rect_ && m.a == toWorld_.a && m.d == toWorld_.d && serial_ != 0) {
    // serial_ is left alone: EnsureLayout comes here on every query, and a new serial each time
    // would make the children recompute each time.
    version_ = g_layoutVersion;
    return;
  }
  rect_ = r;
  toWorld_ = m;
  cachedParent_ = nullptr;
  parentSerial_ = 0;
  cachedRoot_ = true;
  version_ = g_layoutVersion;
  serial_ = ++g_serial;
}

Rect RectTransform::rect() const {
  EnsureLayout();
  return rect_;
}

Affine2 RectTransform::localToWorld() const {
  EnsureLayout();
  return toWorld_;
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  EnsureLayout();
  Rect r = rect_;
  out[0] = toWorld_.Apply({r.x, r.y});
  out[1] = toWorld_.Apply({r.x, r.y + r.height});
  out[2] = toWorld_.Apply({r.x + r.width, r.y + r.height});
  out[3] = toWorld_.Apply({r.x + r.width, r.y});
}

Rect RectTransform::worldBounds() const {
  EnsureLayout();
  return laidOutWorldBounds();
}

// All four corners are needed, since rotation can make any of them the outermost: a 200 x 100 box
// turned by 90 degrees has bounds of 100 x 200.
Rect RectTransform::laidOutWorldBounds() const {
  Rect r = rect_;
  Vec2 c[4] = {toWorld_.Apply({r.x, r.y}), toWorld_.Apply({r.x, r.y + r.height}),
               toWorld_.Apply({r.x + r.width, r.y + r.height}), toWorld_.Apply({r.x + r.width, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::position() const {
  EnsureLayout();
  // The pivot is the local origin, so the translation alone is its position.
  return {toWorld_.tx, toWorld_.ty};
}

void RectTransform::set_position(Vec2 p) {
  const RectTransform* parent = parentRect();
  if (!parent) {
    // With no parent, anchoredPosition is already in UI space and the difference applies directly.
    anchoredPosition_ += p - position();
    MarkLayoutChanged();
    return;
  }
  // The move in the parent's space is the move of the pivot there.
  Vec2 local = parent->InverseTransformPoint(p);
  EnsureLayout();
  Affine2 parentInv = parent->toWorld_.Inverse();
  Vec2 current = parentInv.Apply({toWorld_.tx, toWorld_.ty});
  // Adding the difference keeps the anchors' and the Transform's share of the position. Under a
  // parent scaled by 2, a move of 100 in UI space adds 50 here.
  anchoredPosition_ += local - current;
  MarkLayoutChanged();
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
  EnsureLayout();
  return toWorld_.Apply(local);
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
  EnsureLayout();
  return toWorld_.Inverse().Apply(world);
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  EnsureLayout();
  Affine2 inv = toWorld_.Inverse();
  // Testing in own space stays exact for a rotated rectangle, where the world bounds would also
  // take in points beside it.
  return rect_.Contains(inv.Apply(world));
}

// The parent must not be null. Anchors and pivot both at the bottom left make anchoredPosition the
// box's corner and sizeDelta its full size, whatever size the parent has.
GameObject* CreateBoxChild(GameObject* parent, const char* name, float x, float y, float w, float h) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({x, y});
  rt->set_sizeDelta({w, h});
  return g;
}

}  // namespace engine::ui
