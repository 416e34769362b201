/*
 * Turns local placements into cached world placements and moves objects within the tree. Changes
 * pass through MarkChanged, which marks the subtree stale and takes a new stamp; reads pass
 * through world(), which calls Recompute only when stale and so pulls fresh values down from the
 * ancestors. World setters convert their input to local values through the parent. SetParent and
 * SetSiblingIndex move the owning pointers between the lists held by game objects and the scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Scales first, then rotates, then translates. With 90 degrees and scale (2, 1), the point (1, 0)
// becomes (2, 0), then (0, 2), then moves by t.
Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad, c = std::cos(r), sn = std::sin(r);
  return {c * s.x, -sn * s.y, sn * s.x, c * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A collapsed matrix, such as one with a zero scale, yields the identity instead of a division
  // by zero.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The offset is undone in inverted axes: scale 2 with tx 6 gives a = 0.5 and tx = -3, so 6 maps
  // back to 0.
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  return r;
}

void Transform::MarkChanged() {
  MarkStale();
  stamp_ = ++sLatestStamp_;
  if (GameObject* g = gameObject())
    if (GameObject* p = g->parent()) p->transform()->childStamp_ = stamp_;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

void Transform::MarkStale() {
  // A stale transform has only stale ones below it, so the walk stops there.
  if (stale_) return;
  stale_ = true;
  if (GameObject* g = gameObject())
    for (auto& c : g->children()) c->transform()->MarkStale();
}

void Transform::Recompute() const {
  Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  if (const Transform* p = parent()) {
    // Asking the parent first refreshes all stale ancestors, so clearing the flag below never
    // leaves a fresh transform under a stale one.
    const World& pw = p->world();
    world_.matrix = pw.matrix * local;
    world_.z = pw.z + localPosition_.z;
    // Angles simply add up and are not wrapped: 270 under 180 reads 450.
    world_.rotation = pw.rotation + localRotation_;
    world_.scale = {pw.scale.x * localScale_.x, pw.scale.y * localScale_.y};
  } else {
    world_ = {local, localPosition_.z, localRotation_, {localScale_.x, localScale_.y}};
  }
  stale_ = false;
}

Vec3 Transform::position() const {
  const World& w = world();
  return {w.matrix.tx, w.matrix.ty, w.z};
}

void Transform::set_position(Vec3 p) {
  Transform* par = parent();
  if (!par) {
    localPosition_ = p;
    MarkChanged();
    return;
  }
  Vec2 local = par->InverseTransformPoint(p.xy());
  // Depth bypasses the matrix and is only offset: world z 7 under a parent at z 5 is stored as 2.
  localPosition_ = {local.x, local.y, p.z - par->position().z};
  MarkChanged();
}

float Transform::rotation() const { return world().rotation; }

void Transform::set_rotation(float degrees) {
  Transform* par = parent();
  localRotation_ = par ? degrees - par->rotation() : degrees;
  MarkChanged();
}

Vec2 Transform::lossyScale() const { return world().scale; }

Vec2 Transform::right() const { return Rotate({1, 0}, rotation()); }
Vec2 Transform::up() const { return Rotate({0, 1}, rotation()); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before the detach, while the old parent still contributes to them.
  Vec3 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();

  std::unique_ptr<GameObject> owned;
  Scene* scene = self->scene();
  if (GameObject* old = self->parent()) {
    owned = old->DetachChild(self);
  } else if (scene) {
    owned = scene->DetachRoot(self);
  } else {
    return;  // a template root has no owner to move from
  }
  if (target) {
    target->AddChild(std::move(owned));
  } else if (scene) {
    scene->AddRoot(std::move(owned));
  }
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
    // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes 0.5. A zero
    // parent scale cannot be divided out, so the world value is stored as it is.
    localScale_.x = ps.x != 0 ? ws.x / ps.x : ws.x;
    localScale_.y = ps.y != 0 ? ws.y / ps.y : ws.y;
  }
  // Needed even after the setters above, because the scale was written directly, and when local
  // values are kept the world placement still changes with the parent.
  MarkChanged();
  self->RefreshActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const GameObject* cur = gameObject();
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." parts stay on the current object, so "a//b" equals "a/b" and an empty path
    // returns this transform.
    if (part.empty() || part == ".") continue;
    const GameObject* next = nullptr;
    // The first child with a matching name wins; a later namesake is not tried if the rest of the
    // path fails.
    for (auto& c : cur->children())
      if (c->name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur->transform());
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  // A template root has no sibling list; searching its own children cannot find it, so the result
  // is 0.
  const auto& list = self->parent() ? self->parent()->children()
                                    : (self->scene() ? self->scene()->roots() : self->children());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (self->parent()) list = &self->parent()->children_;
  else if (self->scene()) list = &self->scene()->roots_;
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == self; });
  if (it == list->end()) return;
  // Ownership is taken out before the erase, which would otherwise destroy the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  // Clamped against the shortened list: with three siblings two remain, so any index from 2 up
  // means last.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
  list->insert(list->begin() + static_cast<long>(at), std::move(owned));
  self->MarkHierarchyChanged();
}

// A transform counts as a child of itself, which also lets SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

}  // namespace engine
