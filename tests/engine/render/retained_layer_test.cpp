// The interface's retained layer: drawn again only where its list changed, it shows what the list
// drawn from nothing shows, and that is what drawing straight into the picture shows, up to rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RetainedLayer.h"
#include "engine/render/Texture.h"

namespace enginetest {
namespace {

using namespace engine;

// 24 x 24: opaque on the left, see-through in steps on the right.
std::shared_ptr<Texture> Art() {
  const int w = 24, h = 24;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * 4;
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = static_cast<uint8_t>(200 - x * 3);
      p[3] = x < 12 ? 255 : static_cast<uint8_t>(30 + 9 * x + y);
    }
  return Texture::FromPixels(w, h, std::move(px));
}

// An overlay in frame `f`: see-through panels, a turned needle that moves, a number that counts,
// a see-through picture SDL scales (which a cut would resample), a light added, a clipped bar, and
// a badge that comes and goes over a panel.
DrawList Overlay(const Texture* art, int f) {
  DrawList list;
  list.FillRect({40, 40, 600, 300}, Color{0.25f, 0.3f, 0.15f, 0.8f});
  QuadDraw face;
  face.texture = art;
  face.source = {0, 0, 24, 24};
  face.dest = {80, 80, 200, 200};
  list.DrawQuad(face);
  QuadDraw needle;
  needle.dest = {175, 100, 10, 90};
  needle.pivot = {0.5f, 1};
  needle.rotation = 20.0f * static_cast<float>(f);
  needle.color = Color{0.9f, 0.2f, 0.1f, 1};
  list.DrawQuad(needle);
  TextDraw number;
  const std::string text = std::to_string(100 + 7 * f) + " KM/H";
  number.text = text;
  number.box = {320, 90, 300, 60};
  number.size = 40;
  list.DrawText(number);
  QuadDraw glass;
  glass.texture = art;
  glass.source = {12, 0, 12, 24};
  glass.dest = {300 + 3.0f * static_cast<float>(f), 180, 137, 151};
  list.DrawQuad(glass);
  QuadDraw glow = glass;
  glow.dest = {700, 60, 90, 90};
  glow.blend = BlendMode::Additive;
  list.DrawQuad(glow);
  list.PushClip({900, 100, 200 + 40.0f * static_cast<float>(f), 40});
  list.FillRect({880, 90, 500, 60}, Color{0.8f, 0.7f, 0.1f, 0.6f});
  list.PopClip();
  list.FillRect({1300, 500, 400, 300}, Color{0.1f, 0.1f, 0.1f, 0.5f});
  if (f % 2 == 1) list.FillRect({1400, 600, 100, 50}, Color{0.9f, 0.1f, 0.1f, 1});
  list.Sort();
  return list;
}

// The world under the overlay: a clear colour of its own each frame.
Color Under(int f) { return Color{0.1f + 0.15f * static_cast<float>(f), 0.3f, 0.6f - 0.1f * static_cast<float>(f), 1}; }

Image Frames(bool retained, int first, int last, const Texture* art) {
  std::string error;
  auto backend = CreateOffscreenBackend(error, false, retained);
  EXPECT_TRUE(backend) << error;
  Image img;
  if (!backend) return img;
  for (int f = first; f <= last; ++f) {
    const DrawList list = Overlay(art, f);
    backend->BeginFrame(Under(f));
    backend->Execute(list);
    backend->EndFrame();
  }
  EXPECT_TRUE(backend->ReadPixels(img));
  return img;
}

int LargestDifference(const Image& a, const Image& b, long* differ) {
  int most = 0;
  *differ = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
    const int d = std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    most = std::max(most, d);
    *differ += d != 0;
  }
  return most;
}

TEST(RetainedLayer, DrawnAgainWhereItChangedItShowsTheListDrawnFromNothing) {
  auto art = Art();
  for (int last : {1, 2, 4}) {
    const Image kept = Frames(true, 0, last, art.get()), fresh = Frames(true, last, last, art.get());
    ASSERT_EQ(kept.rgba.size(), fresh.rgba.size());
    long differ = 0;
    EXPECT_EQ(LargestDifference(kept, fresh, &differ), 0) << "after frames 0.." << last << ": " << differ << " bytes";
  }
}

TEST(RetainedLayer, ItShowsWhatDrawingStraightShowsUpToRounding) {
  auto art = Art();
  const Image layered = Frames(true, 0, 3, art.get()), straight = Frames(false, 3, 3, art.get());
  ASSERT_EQ(layered.rgba.size(), straight.rgba.size());
  long differ = 0;
  EXPECT_LE(LargestDifference(layered, straight, &differ), 2);
  EXPECT_LT(differ, static_cast<long>(layered.rgba.size() / 20));
}

TEST(RetainedLayer, LaidOverAPictureItBlendsAndSaturates) {
  struct Case {
    uint32_t layer, under, out;
  };
  const Case cases[] = {
      {0x00000000u, 0xff123456u, 0xff123456u},  // nothing: the picture as it was
      {0xff102030u, 0xff123456u, 0xff102030u},  // opaque: the layer
      {0x80402010u, 0xff8080ffu, 0xff80608fu},  // half: the layer plus half the picture
      {0x00ff8000u, 0x00c0c0c0u, 0x00ffffc0u},  // light added at alpha 0 saturates; alpha kept
  };
  for (int width : {1, 4, 7}) {  // four at a time and one at a time agree
    for (const Case& c : cases) {
      std::vector<uint32_t> layer(static_cast<size_t>(width), c.layer), to(static_cast<size_t>(width), c.under);
      LayOver(layer.data(), width, to.data(), width, PixelBox{0, 0, width, 1});
      for (uint32_t v : to) EXPECT_EQ(v, c.out) << std::hex << c.layer << " over " << c.under << ", width " << std::dec << width;
    }
  }
}

TEST(RetainedLayer, DamageIsWhereCommandsChangedOrWhatLiesUnderThem) {
  RetainedLayer layer;
  std::vector<PixelBox> d0;
  const LayerCommand panel{1, {0, 0, 100, 100}, true}, dial{2, {10, 10, 40, 40}, true}, badge{3, {60, 60, 90, 90}, true};
  d0 = layer.Damage({panel, dial}, 200, 200);  // the first frame: all it draws
  ASSERT_EQ(d0.size(), 1u);
  EXPECT_EQ(d0[0].area(), 100 * 100);
  EXPECT_TRUE(layer.Damage({panel, dial}, 200, 200).empty());
  auto d = layer.Damage({panel, dial, badge}, 200, 200);  // one more: just it
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x0, 60);
  EXPECT_EQ(d[0].x1, 90);
  d = layer.Damage({panel, dial}, 200, 200);  // gone again
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].y0, 60);
  // The dial drawn under the panel instead of over it: both redrawn.
  d = layer.Damage({dial, panel}, 200, 200);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x1, 100);
  // A change under a copy that a cut would resample takes the whole copy.
  LayerCommand scaled{4, {0, 120, 150, 180}, false};
  layer.Damage({panel, scaled}, 200, 200);
  const LayerCommand spark{5, {140, 170, 150, 178}, true};
  d = layer.Damage({panel, scaled, spark}, 200, 200);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x0, 0);
  EXPECT_EQ(d[0].y0, 120);
  d = layer.Damage({panel, scaled, spark}, 300, 200);  // a new size: all it draws, anew
  long area = 0;
  for (const PixelBox& b : d) area += b.area();
  EXPECT_EQ(area, 100 * 100 + 150 * 60);
}

}  // namespace
}  // namespace enginetest
