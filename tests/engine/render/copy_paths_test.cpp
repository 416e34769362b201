// The backend's fast copies (opaque sources without blending, sources scaled and mirrored once to
// the size they are drawn at) give the same pixels as SDL's general blended, scaled copy; a copy cut
// by the picture's edge or a clip shows the pixels it shows whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace enginetest {
namespace {

using namespace engine;

// 40 x 24: the left third opaque, the middle third opaque or clear in a pattern, the right third
// with alpha in between; colours vary everywhere so that any shift of a sampled pixel shows.
std::shared_ptr<Texture> Sheet() {
  const int w = 40, h = 24;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = static_cast<uint8_t>(x * 6);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
      p[3] = x < 13 ? 255 : x < 26 ? ((x + y) % 3 ? 255 : 0) : static_cast<uint8_t>(40 + 5 * x + y);
    }
  return Texture::FromPixels(w, h, std::move(px));
}

// Triangles: textured quads (level and sloped, as the ground is drawn; opaque, see-through and
  // both in one list), corner colours, a corner not quite opaque, untextured gradients, a turned
// quad, and quads past the picture's edge; at (dx, dy), scaled by k.
void Triangles(DrawList& list, const Texture* t, float dx, float dy, float k) {
  struct Tri {
    float x, y, w, h, slope;
    Rect uv;  // in the sheet's pixels; empty: no texture
    Color32 top, bottom;
  };
  const Color32 white{255, 255, 255, 255}, shade{230, 220, 210, 255};
  for (Tri tri : {Tri{40, 600, 64, 40, 0, {1, 1, 10, 22}, white, white}, Tri{104, 600, 64, 40, 7.5f, {1, 1, 10, 22}, shade, shade},
                  Tri{168, 600, 64, 40, -3.3f, {13, 0, 13, 24}, white, white}, Tri{232, 600, 50, 45, 0, {26, 0, 14, 24}, white, white},
                  Tri{290, 600, 70, 30, 2, {1, 1, 10, 22}, white, Color32{255, 255, 255, 254}},
                  Tri{370, 600, 300, 90, 0, {}, Color32{200, 120, 60, 255}, Color32{90, 40, 140, 255}},
                  Tri{680, 600, 100, 60, 12, {}, Color32{20, 220, 60, 255}, Color32{20, 220, 60, 200}},
                  Tri{-30, 700, 90, 50, 4, {1, 1, 10, 22}, white, shade}, Tri{1880, 1050, 90, 60, -5, {}, white, shade}}) {
    const float tw = 40, th = 24;
    const bool textured = tri.uv.width > 0;
    const float u0 = (tri.uv.x + 0.5f) / tw, u1 = (tri.uv.x + tri.uv.width - 0.5f) / tw;
    const float v0 = (tri.uv.y + 0.5f) / th, v1 = (tri.uv.y + tri.uv.height - 0.5f) / th;
    // bottom-left, top-right, bottom-right, top-left; triangles (0, 1, 2) and (1, 0, 3)
    tri = {dx + tri.x * k, dy + (tri.y - 600) * k, tri.w * k, tri.h * k, tri.slope * k, tri.uv, tri.top, tri.bottom};
    const Vertex corners[4] = {{{tri.x, tri.y + tri.h}, tri.bottom, {u0, v1}},
                               {{tri.x + tri.w, tri.y + tri.slope}, tri.top, {u1, v0}},
                               {{tri.x + tri.w, tri.y + tri.h + tri.slope}, tri.bottom, {u1, v1}},
                               {{tri.x, tri.y}, tri.top, {u0, v0}}};
    const int quadIdx[6] = {0, 1, 2, 1, 0, 3};
    std::vector<Vertex> vs;
    std::vector<int> is;
    for (int k = 0; k < 3; ++k) {  // three quads side by side in one list of triangles
      for (Vertex c : corners) {
        c.position.x += static_cast<float>(k) * tri.w;
        c.position.y += static_cast<float>(k) * tri.slope;
        vs.push_back(c);
      }
      for (int i : quadIdx) is.push_back(i + 4 * k);
    }
    list.DrawGeometry(textured ? t : nullptr, vs, is);
  }
  {
    std::vector<Vertex> mixed;  // an opaque quad, a see-through one, an opaque one: one list
    std::vector<int> is;
    const float us[3][2] = {{0.5f / 40, 12.5f / 40}, {26.5f / 40, 39.5f / 40}, {1.5f / 40, 11.5f / 40}};
    for (int q = 0; q < 3; ++q) {
      const float x = dx + (900 + 70.0f * static_cast<float>(q)) * k;
      const float y0 = dy + 40 * k, y1 = dy + 100 * k, w = 64 * k;
      for (Vertex c : {Vertex{{x, y1}, white, {us[q][0], 0.9f}}, Vertex{{x + w, y0}, white, {us[q][1], 0.1f}},
                       Vertex{{x + w, y1}, white, {us[q][1], 0.9f}}, Vertex{{x, y0}, white, {us[q][0], 0.1f}}})
        mixed.push_back(c);
      for (int i : {0, 1, 2, 1, 0, 3}) is.push_back(i + 4 * q);
    }
    list.DrawGeometry(t, mixed, is);
    auto at = [&](float x, float y) { return Vec2{dx + x * k, dy + (y - 600) * k}; };
    std::vector<Vertex> turned{{at(1200, 640), white, {0.01f, 0.1f}}, {at(1260, 660), white, {0.3f, 0.1f}},
                               {at(1240, 720), white, {0.3f, 0.9f}}, {at(1180, 700), white, {0.01f, 0.9f}}};
    list.DrawGeometry(t, turned, std::vector<int>{0, 1, 2, 0, 2, 3});
  }
}

// Every kind of copy the interface and the world make, over a striped background.
DrawList Copies(const Texture* t) {
  DrawList list;
  for (int i = 0; i < 12; ++i) list.FillRect({i * 160.0f, 0, 80, 1080}, Color{0.2f, 0.5f, 0.3f, 1});
  const Rect opaque{0, 0, 13, 24}, binary{13, 0, 13, 24}, translucent{26, 0, 14, 24}, all{0, 0, 40, 24};
  float y = 10;
  for (Rect src : {opaque, binary, translucent, all}) {
    float x = 10;
    auto quad = [&](float w, float h, auto&& tweak) {
      QuadDraw q;
      q.texture = t;
      q.source = src;
      q.dest = {x, y, w, h};
      tweak(q);
      list.DrawQuad(q);
      x += w + 12;
    };
    auto none = [](QuadDraw&) {};
    quad(src.width, src.height, none);                          // 1:1
    quad(src.width * 1.577f, src.height * 1.577f, none);        // the backgrounds' scale
    quad(src.width * 0.79f + 0.3f, src.height * 0.79f, none);   // the airplanes' parts, off the pixel grid
    quad(src.width * 2, src.height * 3, [](QuadDraw& q) { q.flipX = true; });
    quad(src.width * 1.5f, src.height * 1.5f, [](QuadDraw& q) { q.flipY = true; });
    quad(src.width, src.height, [](QuadDraw& q) { q.flipX = q.flipY = true; });
    quad(src.width * 1.3f, src.height * 1.3f, [](QuadDraw& q) { q.color = Color{1, 0.5f, 0.25f, 1}; });
    quad(src.width * 1.3f, src.height * 1.3f, [](QuadDraw& q) { q.color = Color{1, 1, 1, 0.6f}; });
    quad(src.width * 1.3f, src.height * 1.3f, [](QuadDraw& q) { q.blend = BlendMode::Additive; });
    quad(src.width * 1.3f, src.height * 1.3f, [](QuadDraw& q) { q.blend = BlendMode::None; });
    quad(src.width * 2, src.height * 2, [](QuadDraw& q) { q.rotation = 30; });
    quad(src.width * 1.2f, src.height * 1.2f, [](QuadDraw& q) { q.rotation = 360; });
    // 9-slice, as panels and buttons are drawn
    quad(120, 70, [](QuadDraw& q) { q.border = {4, 4, 4, 4}; q.borderScale = 1.5f; });
    quad(90, 50, [](QuadDraw& q) { q.border = {5, 3, 5, 3}; q.flipX = true; });
    y += 120;
  }
  // A panel whose middle and edges are each one colour, sliced and tinted; a solid source turned.
  static const auto panel = [] {
    auto p = Texture::Solid(12, 12, {200, 150, 60, 255});
    for (int i = 0; i < 12; ++i) {
      p->SetPixel(i, 0, {90, 70, 30, 255});
      p->SetPixel(0, i, {90, 70, 30, 255});
      p->SetPixel(i, 11, {40, 30, 10, 255});
    }
    return p;
  }();
  for (Color tint : {Color::White(), Color{0.9f, 0.6f, 0.3f, 1}, Color{1, 1, 1, 0.5f}}) {
    QuadDraw q;
    q.texture = panel.get();
    q.dest = {1200 + tint.g * 300, 900, 217.3f, 101.6f};
    q.border = {3, 3, 3, 3};
    q.borderScale = 2.5f;
    q.color = tint;
    list.DrawQuad(q);
    q.border = {};
    q.source = {4, 4, 4, 4};
    q.dest.y = 1000;
    q.rotation = tint.b < 1 ? 20.0f : 0.0f;
    list.DrawQuad(q);
  }
  Triangles(list, t, 0, 600, 1);
  list.Sort();
  return list;
}

Image Draw(bool plain, const DrawList& list, int frames, bool asWorld = false) {
  std::string error;
  auto backend = CreateOffscreenBackend(error, plain, false);
  EXPECT_TRUE(backend) << error;
  Image img;
  if (!backend) return img;
  for (int i = 0; i < frames; ++i) {  // later frames draw from the copies the first one made
    backend->BeginFrame(Color{0.1f, 0.1f, 0.4f, 1});
    if (asWorld) {
      backend->ExecuteWorld(list);
    } else {
      backend->Execute(list);
    }
    backend->EndFrame();
  }
  EXPECT_TRUE(backend->ReadPixels(img));
  return img;
}

// Also drawn as the world, whose picture goes over the whole picture at a whole factor.
TEST(CopyPaths, FastCopiesGiveThePixelsOfTheGeneralCopy) {
  auto sheet = Sheet();
  const DrawList list = Copies(sheet.get());
  for (bool asWorld : {false, true}) {
  const Image general = Draw(true, list, 1, asWorld);
  for (int frames : {1, 3}) {
    const Image fast = Draw(false, list, frames, asWorld);
    ASSERT_EQ(fast.rgba.size(), general.rgba.size());
    long differ = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < general.height; ++y)
      for (int x = 0; x < general.width; ++x)
        if (!(fast.At(x, y) == general.At(x, y)) && differ++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(differ, 0) << (asWorld ? "world, " : "") << "after " << frames << " frames, first at (" << firstX
                         << ", " << firstY << ")";
  }
  }
}

// The world's triangles, within its smaller picture, over a striped ground.
TEST(CopyPaths, FastTrianglesOfTheWorldGiveThePixelsOfSdlsOwn) {
  auto sheet = Sheet();
  for (float k : {0.31f, 0.5f}) {
    DrawList list;
    for (int i = 0; i < 8; ++i) list.FillRect({i * 80.0f, 0, 40, 360}, Color{0.2f, 0.5f, 0.3f, 1});
    Triangles(list, sheet.get(), -12, 150, k);
    list.Sort();
    const Image general = Draw(true, list, 1, true), fast = Draw(false, list, 2, true);
    long differ = 0;
    for (size_t i = 0; i < general.rgba.size(); ++i) differ += fast.rgba[i] != general.rgba[i];
    EXPECT_EQ(differ, 0) << "at scale " << k;
  }
}

// Drawn at a pixel scale (interface art stored at half size), a sheet's copies match too.
TEST(CopyPaths, FastCopiesOfAScaledSheetGiveThePixelsOfTheGeneralCopy) {
  auto sheet = Sheet();
  sheet->SetPixelScale(2);
  DrawList list;
  QuadDraw q;
  q.texture = sheet.get();
  q.source = {26, 0, 54, 48};
  q.dest = {100, 100, 54 * 0.667f, 48 * 0.667f};
  list.DrawQuad(q);
  q.source = {0, 0, 52, 48};
  q.dest = {300, 100, 91, 70};
  q.border = {8, 8, 8, 8};
  list.DrawQuad(q);
  list.Sort();
  const Image general = Draw(true, list, 1), fast = Draw(false, list, 2);
  EXPECT_EQ(fast.rgba, general.rgba);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// The sheet's opaque and opaque-or-clear columns at 1.577 times their size, mirrored or not, at
// (x, y), with a clip around it or none.
DrawList Cut(const Texture* t, float x, float y, bool flip, const Rect* clip) {
  DrawList list;
  if (clip) list.PushClip(*clip);
  QuadDraw q;
  q.texture = t;
  q.source = {0, 0, 26, 24};
  q.dest = {x, y, 26 * 1.577f, 24 * 1.577f};
  q.flipX = flip;
  list.DrawQuad(q);
  if (clip) list.PopClip();
  list.Sort();
  return list;
}

TEST(CopyPaths, ACutCopyShowsThePixelsOfTheWholeCopy) {
  auto sheet = Sheet();
  for (bool flip : {false, true}) {
    // Whole at (300.25, 500), then across each edge by a whole number of pixels.
    const Image whole = Draw(false, Cut(sheet.get(), 300.25f, 500, flip, nullptr), 1);
    struct Case {
      float dx, dy;
    };
    for (Case c : {Case{-320, 0}, Case{1600, 0}, Case{0, -520}, Case{0, 560}}) {
      const Image cut = Draw(false, Cut(sheet.get(), 300.25f + c.dx, 500 + c.dy, flip, nullptr), 1);
      long differ = 0, shown = 0;
      for (int y = 500; y < 540; ++y)
        for (int x = 300; x < 342; ++x) {
          const int cx = x + static_cast<int>(c.dx), cy = y + static_cast<int>(c.dy);
          if (cx < 0 || cy < 0 || cx >= cut.width || cy >= cut.height) continue;
          ++shown;
          differ += !(cut.At(cx, cy) == whole.At(x, y));
        }
      EXPECT_GT(shown, 0);
      EXPECT_EQ(differ, 0) << "flip " << flip << ", moved by " << c.dx << ", " << c.dy;
    }
    // A clip keeps what lies inside it and leaves the rest as it was.
    const Rect clip{310, 505, 20, 25};
    const Image clipped = Draw(false, Cut(sheet.get(), 300.25f, 500, flip, &clip), 1);
    const Image empty = Draw(false, DrawList{}, 1);
    long differ = 0;
    for (int y = 495; y < 545; ++y)
      for (int x = 295; x < 350; ++x) {
        const bool inside = x >= 310 && x < 330 && y >= 505 && y < 530;
        differ += !(clipped.At(x, y) == (inside ? whole : empty).At(x, y));
      }
    EXPECT_EQ(differ, 0) << "flip " << flip << ", clipped";
  }
}

}  // namespace
}  // namespace enginetest
