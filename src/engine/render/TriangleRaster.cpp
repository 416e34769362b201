/*
 * Draws indexed triangles as opaque ARGB pixels using integer edge weights. TrianglesBox gives the
 * area a list of triangles can touch; that box also fixes the row width of the buffer that
 * RasteriseOpaque fills, one triangle at a time, through Triangle. There the three weights serve
 * twice: their signs give the covered span of each row, and their values, divided by the
 * triangle's area, blend the corners' texels and colours. A later triangle overwrites an earlier
 * one.
 */
#include "engine/render/TriangleRaster.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// SDL keeps one fractional bit: corners on whole pixels, pixel centres at the half.
constexpr int kFp = 1;

struct P {
  int x, y;
};

// The cast drops the fraction towards zero, so 3.9 becomes pixel 3, stored as 6. Corners are
// therefore even and pixel centres odd.
P Corner(const Vertex& v) { return {static_cast<int>(v.position.x) << kFp, static_cast<int>(v.position.y) << kFp}; }

// Twice the signed area of a, b and the point; positive when they turn clockwise on screen, as y
// points down. (0,0), (2,0), (2,2) gives 4.
int Cross(P a, P b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Decides whether a pixel centre exactly on the edge belongs to the triangle, so that two
// triangles sharing an edge neither both draw it nor both skip it. Clockwise, a top edge runs
// right and a left edge runs up.
bool TopLeft(P a, P b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0, with its remainder; stepped by a constant, it stays exact.
struct Stepper {
  int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
  // Rounds down for negative n too, where plain division would round towards zero: -7 over 4 gives
  // q = -2, r = 1.
  void Start(int64_t n, int64_t denominator) {
    d = denominator;
    q = n >= 0 ? n / d : -((-n + d - 1) / d);
    r = n - q * d;
  }
  void Step(int64_t by) {  // the step's own quotient and remainder, kept for the row
    dq = by >= 0 ? by / d : -((-by + d - 1) / d);
    dr = by - dq * d;
  }
  // r and dr are both below d, so one carry is enough. From q = -2, r = 1, a step of 6 over 4
  // leads to -1 and 3, then to 1 and 1.
  void Next() {
    q += dq;
    r += dr;
    if (r >= d) {
      r -= d;
      ++q;
    }
  }
};

uint32_t Argb(const uint8_t* rgba) {
  return uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
}

void Triangle(const Vertex* v[3], const uint8_t* texture, int width, int height, const PixelBox& clip,
              const PixelBox& box, uint32_t* out) {
  P d[3] = {Corner(*v[0]), Corner(*v[1]), Corner(*v[2])};
  int area = Cross(d[0], d[1], d[2].x, d[2].y);
  // Such a triangle covers nothing, and area is the divisor below.
  if (area == 0) return;
  const int stride = box.x1 - box.x0;
  // The bounding rectangle, cut to the clip.
  const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
  const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
  // The right and bottom edges are exclusive: corners at columns 2 and 5 reach columns 2 to 4.
  PixelBox r{minX >> kFp, minY >> kFp, 0, 0};
  r.x1 = r.x0 + ((maxX - minX) >> kFp);
  r.y1 = r.y0 + ((maxY - minY) >> kFp);
  r = r.Intersect(clip);
  if (r.empty()) return;
  const bool clockwise = area > 0;
  area = std::abs(area);
  // Change of each weight for one pixel right or down, a pixel being two units wide. Entry i
  // belongs to the edge opposite corner i.
  int stepX[3] = {(d[1].y - d[2].y) << kFp, (d[2].y - d[0].y) << kFp, (d[0].y - d[1].y) << kFp};
  int stepY[3] = {(d[2].x - d[1].x) << kFp, (d[0].x - d[2].x) << kFp, (d[1].x - d[0].x) << kFp};
  const int px = (r.x0 << kFp) + (1 << kFp) / 2, py = (r.y0 << kFp) + (1 << kFp) / 2;
  int row[3] = {Cross(d[1], d[2], px, py), Cross(d[2], d[0], px, py), Cross(d[0], d[1], px, py)};
  // Makes inside positive for either winding; the weights then still add up to the now positive
  // area.
  if (!clockwise)
    for (int i = 0; i < 3; ++i) {
      stepX[i] = -stepX[i];
      stepY[i] = -stepY[i];
      row[i] = -row[i];
    }
  // Weights are whole numbers, so taking one off turns "at least 0" into "above 0" for edges that
  // do not own their centres. Only coverage uses it; interpolation reads the plain weights.
  const int bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                       TopLeft(d[0], d[1], clockwise) ? 0 : -1};
  // Texture coordinates in whole texels; those on the far edge come one in, as SDL's do.
  P s[3] = {};
  if (texture) {
    for (int i = 0; i < 3; ++i)
      s[i] = {static_cast<int>(v[i]->uv.x * static_cast<float>(width)), static_cast<int>(v[i]->uv.y * static_cast<float>(height))};
    const int sx0 = std::min({s[0].x, s[1].x, s[2].x}), sx1 = std::max({s[0].x, s[1].x, s[2].x});
    const int sy0 = std::min({s[0].y, s[1].y, s[2].y}), sy1 = std::max({s[0].y, s[1].y, s[2].y});
    for (P& t : s) {
      // With width 16, u from 0 to 1 gives texels 0 and 16, and 16 becomes 15. Equal coordinates
      // are left as they are.
      if (sx1 > sx0 && t.x == sx1) --t.x;
      if (sy1 > sy0 && t.y == sy1) --t.y;
    }
  }
  const Color32 c[3] = {v[0]->color, v[1]->color, v[2]->color};
  const bool uniform = c[0] == c[1] && c[1] == c[2];
  const bool tinted = c[0].r != 255 || c[1].r != 255 || c[2].r != 255 || c[0].g != 255 || c[1].g != 255 ||
                      c[2].g != 255 || c[0].b != 255 || c[1].b != 255 || c[2].b != 255;
  // The interpolated values: texel x and y, then red, green, blue, alpha.
  const int64_t k[6][3] = {{s[0].x - s[2].x, s[1].x - s[2].x, 0},
                           {s[0].y - s[2].y, s[1].y - s[2].y, 0},
                           {c[0].r, c[1].r, c[2].r},
                           {c[0].g, c[1].g, c[2].g},
                           {c[0].b, c[1].b, c[2].b},
                           {c[0].a, c[1].a, c[2].a}};
  // As the weights add up to area, measuring texels from corner 2 leaves s[2] * area to add back.
  const int64_t base[6] = {int64_t{s[2].x} * area, int64_t{s[2].y} * area, 0, 0, 0, 0};
  // Steppers outside this range are never started, so the pixel loops must not read them.
  const int first = texture ? 0 : 2, last = uniform ? 2 : 6;
  Stepper value[6];
  int64_t stepOf[6];
  for (int i = first; i < last; ++i) stepOf[i] = k[i][0] * stepX[0] + k[i][1] * stepX[1] + k[i][2] * stepX[2];
  for (int y = r.y0; y < r.y1; ++y, row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2]) {
    // The row's covered span: each edge's test is linear along the row.
    int64_t from = r.x0, to = r.x1;  // [from, to)
    for (int i = 0; i < 3 && from < to; ++i) {
      const int64_t w0 = int64_t{row[i]} + bias[i], a = stepX[i];  // covered where w0 + a * (x - r.x0) >= 0
      // Rounds up to the first covered pixel: w0 = -5, a = 2 starts 3 pixels in, where the weight
      // is 1.
      if (a > 0) from = std::max(from, r.x0 + (w0 >= 0 ? 0 : (-w0 + a - 1) / a));
      else if (a < 0) to = std::min(to, r.x0 + (w0 < 0 ? -1 : w0 / -a) + 1);
      else if (w0 < 0) to = from;
    }
    if (from >= to) continue;
    const int64_t skip = from - r.x0;
    for (int i = first; i < last; ++i) {
      // Jumps straight to the first covered pixel. No weight is negative within the span, so each
      // quotient stays between its corner values.
      value[i].Start(k[i][0] * row[0] + k[i][1] * row[1] + k[i][2] * row[2] + base[i] + stepOf[i] * skip, area);
      value[i].Step(stepOf[i]);
    }
    // Shifted by box.x0 so that line is indexed with the target's x.
    uint32_t* line = out + static_cast<size_t>(y - box.y0) * stride - box.x0;
    const int x0 = static_cast<int>(from), x1 = static_cast<int>(to);
    if (!texture) {
      for (int x = x0; x < x1; ++x) {
        const Color32 m = uniform ? c[0]
                                  : Color32{static_cast<uint8_t>(value[2].q), static_cast<uint8_t>(value[3].q),
                                            static_cast<uint8_t>(value[4].q), static_cast<uint8_t>(value[5].q)};
        line[x] = uint32_t{m.a} << 24 | uint32_t{m.r} << 16 | uint32_t{m.g} << 8 | m.b;
        for (int i = first; i < last; ++i) value[i].Next();
      }
    } else if (uniform && !tinted) {
      for (int x = x0; x < x1; ++x) {
        line[x] = Argb(texture + (static_cast<size_t>(value[1].q) * width + static_cast<size_t>(value[0].q)) * 4);
        value[0].Next();
        value[1].Next();
      }
    } else {
      for (int x = x0; x < x1; ++x) {
        const Color32 m = uniform ? c[0]
                                  : Color32{static_cast<uint8_t>(value[2].q), static_cast<uint8_t>(value[3].q),
                                            static_cast<uint8_t>(value[4].q), static_cast<uint8_t>(value[5].q)};
        const uint8_t* t = texture + (static_cast<size_t>(value[1].q) * width + static_cast<size_t>(value[0].q)) * 4;
        // Alpha comes from the texel alone. Colours round down: 200 tinted by 128 gives 100.
        line[x] = uint32_t{t[3]} << 24 | (uint32_t{t[0]} * m.r / 255) << 16 | (uint32_t{t[1]} * m.g / 255) << 8 |
                  uint32_t{t[2]} * m.b / 255;
        for (int i = first; i < last; ++i) value[i].Next();
      }
    }
  }
}

}  // namespace

PixelBox TrianglesBox(const Vertex* vertices, const int* indices, int count, const PixelBox& clip) {
  PixelBox box;
  for (int i = 0; i + 2 < count; i += 3) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (int j = 0; j < 3; ++j) {
      const P p = Corner(vertices[indices[i + j]]);
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // Has to match the bounds in Triangle, or pixels would be cut off at the box.
    const PixelBox t{x0 >> kFp, y0 >> kFp, (x0 >> kFp) + ((x1 - x0) >> kFp), (y0 >> kFp) + ((y1 - y0) >> kFp)};
    box = box.Union(t.Intersect(clip));
  }
  return box;
}

void RasteriseOpaque(const Vertex* vertices, const int* indices, int count, const uint8_t* texture, int width,
                     int height, const PixelBox& clip, const PixelBox& box, uint32_t* out) {
  for (int i = 0; i + 2 < count; i += 3) {
    const Vertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
    // Cutting to box as well keeps writes within out.
    Triangle(v, texture, width, height, clip.Intersect(box), box, out);
  }
}

}  // namespace engine
