/*
 * Draws a sprite, or a plain colour when there is no texture, inside a laid-out rectangle. Draw
 * first gets the final rectangle from DrawnRect and shrinks the borders to fit, then takes one of
 * three paths: a single quad for unfilled types, a triangle fan for a radial fill, or clipped
 * pieces for a straight fill. Geometry is worked out in the object's own space with y up and
 * turned into pixels at the end, so texture rows, which run downwards, are flipped along the way.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr std::pair<std::string_view, Image::Type> kTypes[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
constexpr std::pair<std::string_view, Image::FillMethod> kFillMethods[] = {
    {"Horizontal", Image::FillMethod::Horizontal},
    {"Vertical", Image::FillMethod::Vertical},
    {"Radial360", Image::FillMethod::Radial360}};

// A corner of a piece to draw: own-space position and texture coordinate.
struct Corner {
  Vec2 p, uv;
};
// An axis-aligned piece of the picture in own space with its texture coordinates.
struct Piece {
  Rect r;         // own space, y up
  Vec2 uv0, uv1;  // texture coordinates at (r.x, r.y) and (r.x + w, r.y + h)
};

// Cuts a piece to [lo, hi] along one axis, interpolating its texture coordinates.
bool ClipPiece(Piece& pc, bool xAxis, float lo, float hi) {
  float a = xAxis ? pc.r.x : pc.r.y;
  float len = xAxis ? pc.r.width : pc.r.height;
  float b = a + len;
  float na = std::max(a, lo), nb = std::min(b, hi);
  if (nb <= na || len <= 0) return false;
  float ua = xAxis ? pc.uv0.x : pc.uv0.y, ub = xAxis ? pc.uv1.x : pc.uv1.y;
  float t0 = (na - a) / len, t1 = (nb - a) / len;
  float nua = ua + (ub - ua) * t0, nub = ua + (ub - ua) * t1;
  if (xAxis) {
    pc.r.x = na;
    pc.r.width = nb - na;
    pc.uv0.x = nua;
    pc.uv1.x = nub;
  } else {
    pc.r.y = na;
    pc.r.height = nb - na;
    pc.uv0.y = nua;
    pc.uv1.y = nub;
  }
  return true;
}

}  // namespace

std::span<const std::pair<std::string_view, Image::Type>> EnumEntries(Image::Type) { return kTypes; }
std::span<const std::pair<std::string_view, Image::FillMethod>> EnumEntries(Image::FillMethod) {
  return kFillMethods;
}

Rect Image::DrawnRect(const RectTransform& rt) const {
  Rect r = rt.laidOutRect();
  const Sprite* sp = activeSprite();
  // A positive pixelScale sizes a Simple image from its sprite alone; the rectangle only supplies
  // the point on which the sprite's pivot is laid.
  if (pixelScale > 0 && sp && type == Type::Simple) {
    const Vec2 pivot = rt.pivot();
    const float w = sp->rect.width * pixelScale, h = sp->rect.height * pixelScale;
    return {r.x + r.width * pivot.x - sp->pivot.x * w, r.y + r.height * pivot.y - sp->pivot.y * h, w, h};
  }
  if (!preserveAspect || !sp || type == Type::Sliced || sp->rect.width <= 0 || sp->rect.height <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  float aspect = sp->rect.width / sp->rect.height;
  Vec2 pivot = rt.pivot();
  // The rectangle is too wide for the sprite, so the width shrinks and the pivot shares out the
  // spare room. A square sprite in 200 by 100 gets width 100 and, with pivot 0.5, moves 50 to the
  // right.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Draw(DrawList& list, const RectTransform& rt, float alpha) {
  Color c = drawColor(alpha);
  if (c.a <= 0) return;
  Rect r = DrawnRect(rt);
  if (r.width <= 0 || r.height <= 0) return;
  const Sprite* sp = activeSprite();
  const Texture* tex = sp && sp->texture ? sp->texture.get() : nullptr;
  const Affine2& m = rt.laidOutToWorld();
  // The lengths of the transformed unit axes are the object's world scale in x and y.
  Vec2 ax = m.ApplyVector({1, 0}), ay = m.ApplyVector({0, 1});
  float sx = ax.Length(), sy = ay.Length();
  float scale = (sx + sy) * 0.5f;
  // Filled images with a border are sliced too, though only the straight fills below make use of
  // it.
  bool sliced = tex && !sp->border.empty() && (type == Type::Sliced || type == Type::Filled);
  // Borders never overlap, however small the rectangle.
  float bs = borderScale;
  if (sliced) {
    float bw = (sp->border.left + sp->border.right) * bs, bh = (sp->border.bottom + sp->border.top) * bs;
    // Borders of 40 in a width of 20 halve the scale. Height is worked out from the original
    // borderScale and the smaller result is used for both axes, so corners keep their shape.
    if (bw > r.width) bs *= r.width / bw;
    if (bh > r.height) bs = std::min(bs, borderScale * r.height / bh);
  }

  if (type != Type::Filled) {
    if (sx <= 0 || sy <= 0) return;
    QuadDraw q;
    q.texture = tex;
    q.source = tex ? sp->rect : Rect{};
    q.color = c;
    if (sliced) {
      q.border = sp->border;
      // The quad's size is in pixels while bs is in own space, so the mean world scale is applied.
      q.borderScale = bs * scale;
    }
    float w = r.width * sx, h = r.height * sy;
    // The quad turns around the object's pivot, which is the origin of its own space.
    float px = -r.x / r.width, py = -r.y / r.height;
    Vec2 o = UIToPixel({m.tx, m.ty});
    // dest is the unrotated box placed so that its pivot falls on the origin's pixel; 1 - py is
    // there because pixels count from the top.
    q.dest = {o.x - px * w, o.y - (1 - py) * h, w, h};
    q.pivot = {px, 1 - py};
    q.rotation = std::atan2(ax.y, ax.x) * kRad2Deg;
    // A negative cross product means the transform mirrors. The rotation already follows the x
    // axis, so the mirroring is left to y.
    if (Vec2::Cross(ax, ay) < 0) q.flipY = true;
    list.DrawQuad(q);
    return;
  }

  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  // Texture coordinates of the sprite's rectangle (0..1 from the texture's top-left).
  Vec2 uvMin{0, 0}, uvMax{1, 1};
  if (tex && tex->width() > 0 && tex->height() > 0) {
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    uvMin = {sp->rect.x / tw, sp->rect.y / th};
    uvMax = {(sp->rect.x + sp->rect.width) / tw, (sp->rect.y + sp->rect.height) / th};
  }

  if (fillMethod == FillMethod::Radial360) {
    Vec2 ctr = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = amount * 360.0f;
    float sign = fillClockwise ? -1.0f : 1.0f;
    // Sends a ray from the centre and stops at whichever edge it meets first; the huge value
    // stands in for an edge the ray runs parallel to.
    auto boundary = [&](float deg) {
      float rad = deg * kDeg2Rad, cx = std::cos(rad), cy = std::sin(rad);
      float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f, std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e30f);
      return Vec2{ctr.x + cx * t, ctr.y + cy * t};
    };
    std::array<std::pair<float, Vec2>, 4> corners;
    Vec2 cp[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) {
      float ang = std::atan2(cp[i].y - ctr.y, cp[i].x - ctr.x) * kRad2Deg;
      // Angle from the start, measured in the fill direction and wrapped to 0..360. In a square
      // filling clockwise from the bottom (-90), the bottom-left corner at -135 gives 45 and the
      // bottom-right at -45 gives 315.
      float rel = Mathf::Repeat((ang - start) * sign, 360.0f);
      corners[i] = {rel, cp[i]};
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Vec2> ring;
    ring.push_back(boundary(start));
    // Only corners strictly inside the sweep join the ring. A quarter of that square sweeps 90,
    // takes in the corner at 45 and gives three ring points, so two triangles.
    for (auto& [rel, p] : corners)
      if (rel > 0 && rel < sweep) ring.push_back(p);
    ring.push_back(boundary(start + sign * sweep));
    // One vertex for the centre plus the ring, and one triangle for each pair of neighbouring ring
    // points. Indices count from the slot's own first vertex.
    auto slot = list.AddGeometry(tex, ring.size() + 1, (ring.size() - 1) * 3);
    Color32 c32 = ToColor32(c);
    auto vert = [&](Vec2 p) {
      float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
      return Vertex{UIToPixel(m.Apply(p)), c32,
                    {uvMin.x + (uvMax.x - uvMin.x) * u, uvMax.y + (uvMin.y - uvMax.y) * v}};
    };
    slot.vertices[0] = vert(ctr);
    for (size_t i = 0; i < ring.size(); ++i) slot.vertices[i + 1] = vert(ring[i]);
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      slot.indices[i * 3] = 0;
      slot.indices[i * 3 + 1] = static_cast<int>(i + 1);
      slot.indices[i * 3 + 2] = static_cast<int>(i + 2);
    }
    return;
  }

  // Horizontal or vertical: the pieces (one, or nine for a sliced sprite) cut at the fill line.
  std::vector<Piece> pieces;
  if (sliced) {
    const SliceBorder& b = sp->border;
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Cut lines in own space use the scaled borders, while the texture cuts below use the unscaled
    // ones, so shrunken borders still show their whole artwork.
    float xs[4] = {r.x, r.x + b.left * bs, r.x + r.width - b.right * bs, r.x + r.width};
    float ys[4] = {r.y, r.y + b.bottom * bs, r.y + r.height - b.top * bs, r.y + r.height};
    const Rect& s = sp->rect;
    float us[4] = {s.x / tw, (s.x + b.left) / tw, (s.x + s.width - b.right) / tw, (s.x + s.width) / tw};
    // v grows downwards in the texture while y grows upwards here.
    float vs[4] = {(s.y + s.height) / th, (s.y + s.height - b.bottom) / th, (s.y + b.top) / th, s.y / th};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        Rect pr{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        // A side without a border gives an empty strip, which is left out.
        if (pr.width > 0 && pr.height > 0) pieces.push_back({pr, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
      }
  } else {
    pieces.push_back({r, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y}});
  }
  bool xAxis = fillMethod == FillMethod::Horizontal;
  float len = xAxis ? r.width : r.height, base = xAxis ? r.x : r.y;
  // Origin 0 fills from the left or bottom, any other value from the far side. With width 200 at x
  // 0 and amount 0.25 the kept span is 0..50 or 150..200.
  float lo = fillOrigin == 0 ? base : base + len * (1 - amount);
  float hi = fillOrigin == 0 ? base + len * amount : base + len;
  size_t kept = 0;
  // Packs the surviving pieces at the front in place; kept never passes the piece being read, so
  // no unread piece is overwritten.
  for (auto& pc : pieces)
    if (ClipPiece(pc, xAxis, lo, hi)) pieces[kept++] = pc;
  if (kept == 0) return;
  auto slot = list.AddGeometry(tex, kept * 4, kept * 6);
  Color32 c32 = ToColor32(c);
  for (size_t i = 0; i < kept; ++i) {
    const Piece& pc = pieces[i];
    Corner q[4] = {{{pc.r.x, pc.r.y}, pc.uv0},
                   {{pc.r.x + pc.r.width, pc.r.y}, {pc.uv1.x, pc.uv0.y}},
                   {{pc.r.x + pc.r.width, pc.r.y + pc.r.height}, pc.uv1},
                   {{pc.r.x, pc.r.y + pc.r.height}, {pc.uv0.x, pc.uv1.y}}};
    for (int k = 0; k < 4; ++k) slot.vertices[i * 4 + k] = {UIToPixel(m.Apply(q[k].p)), c32, q[k].uv};
    int b = static_cast<int>(i * 4);
    // Two triangles sharing the diagonal from the piece's lower left to its upper right corner.
    int idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    for (int k = 0; k < 6; ++k) slot.indices[i * 6 + k] = idx[k];
  }
}

}  // namespace engine::ui
