#include "engine/render/SpriteRenderer.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

std::span<const std::pair<std::string_view, SpriteDrawMode>> EnumEntries(SpriteDrawMode) {
  static const std::array<std::pair<std::string_view, SpriteDrawMode>, 2> e{
      {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}}};
  return e;
}

namespace {
// Size in units before the object's scale.
Vec2 DrawnSize(const SpriteRenderer& r) {
  if (r.drawMode == SpriteDrawMode::Sliced) return r.size;
  return r.sprite->size();
}
}  // namespace

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  const Transform* t = transform();
  Vec2 s = t->lossyScale();
  Vec2 sz = DrawnSize(*this);
  float w = sz.x * std::fabs(s.x), h = sz.y * std::fabs(s.y);
  Vec2 p = t->position().xy();
  float px = s.x < 0 ? 1 - sprite->pivot.x : sprite->pivot.x;
  float py = s.y < 0 ? 1 - sprite->pivot.y : sprite->pivot.y;
  return {p.x - px * w, p.y - py * h, w, h};
}

void SpriteRenderer::Draw(DrawList& list, const View& view) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  const Transform* t = transform();
  Vec2 scale = t->lossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  Vec2 sz = DrawnSize(*this);
  float k = view.pixelsPerUnit();
  float w = sz.x * std::fabs(scale.x) * k, h = sz.y * std::fabs(scale.y) * k;
  bool fx = flipX != (scale.x < 0), fy = flipY != (scale.y < 0);
  // The pivot counts from the bottom-left of the sprite; mirrored, it mirrors too.
  float pivX = fx ? 1 - sprite->pivot.x : sprite->pivot.x;
  float pivY = fy ? 1 - sprite->pivot.y : sprite->pivot.y;
  Vec2 p = view.WorldToPixel(t->position().xy());
  // Cheap culling against the picture (generous for rotation).
  float reach = w + h;
  if (p.x + reach < view.origin.x || p.y + reach < view.origin.y || p.x - reach > view.origin.x + view.picture.x ||
      p.y - reach > view.origin.y + view.picture.y)
    return;
  QuadDraw q;
  q.texture = sprite->texture.get();
  q.source = sprite->rect;
  q.dest = {p.x - pivX * w, p.y - (1 - pivY) * h, w, h};
  q.pivot = {pivX, 1 - pivY};
  q.rotation = t->rotation();
  q.flipX = fx;
  q.flipY = fy;
  q.color = color;
  q.blend = blend;
  if (drawMode == SpriteDrawMode::Sliced) {
    q.border = sprite->border;
    q.borderScale = k / sprite->pixelsPerUnit;
  }
  list.DrawQuad(q);
}

}  // namespace engine
