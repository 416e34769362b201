/*
 * Writes small sprite sheets, pictures and a prefab as asset files, loads them back through
 * Assets, and checks either the sprites that result or the message in `err`. A sprite's path is
 * the sheet file, then '#', then a name or a frame's position; the sheet's "image" is found beside
 * the sheet itself. Other tests register a ScreenDrawer, take a Shot() and compare pixels, which
 * also shows that a sheet stored at half size draws like its full-size twin. One test runs an
 * engine with no backend, and one walks the sheets under the shipped assets folder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

using namespace engine;
using namespace enginetest;

// Gives each test a sprites/sheet.png to build descriptions on.
class SheetTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The 64 x 32 size matters to the tests: the rectangles and the "outside the picture" message
    // are measured against it.
    WritePng("sprites/sheet.png", *Texture::Solid(64, 32, {10, 20, 30, 255}));
  }
};

TEST_F(SheetTest, SpritesFromADescriptionAndFromAPicture) {
  WriteAsset("sprites/sheet.json", R"({"image": "sheet.png", "ppu": 32, "extra": true, "sprites": {
    "plane": {"x": 0, "y": 0, "w": 64, "h": 32, "pivot": [0.25, 0.75], "ppu": 16},
    "panel": {"x": 8, "y": 4, "w": 16, "h": 16, "border": {"left": 1, "bottom": 2, "right": 3, "top": 4}},
    "dot": {"x": 63, "y": 31, "w": 1, "h": 1, "pivot": {"x": 0, "y": 1}}}})");
  std::string err;
  auto plane = Assets::Load<Sprite>("sprites/sheet.json#plane", err);
  ASSERT_TRUE(plane) << err;
  EXPECT_EQ(plane->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(plane->pivot, Vec2(0.25f, 0.75f));
  // The sprite's own "ppu" of 16 wins over the sheet's 32: 64 / 16 = 4 units wide and 32 / 16 = 2
  // high.
  EXPECT_EQ(plane->size(), Vec2(4, 2));
  auto panel = Assets::Load<Sprite>("sprites/sheet.json#panel", err);
  ASSERT_TRUE(panel) << err;
  EXPECT_EQ(panel->pixelsPerUnit, 32);  // the sheet's default
  EXPECT_EQ(panel->pivot, Vec2(0.5f, 0.5f));
  // SliceBorder's order is left, bottom, right, top, here filled from named keys.
  EXPECT_EQ(panel->border, (SliceBorder{1, 2, 3, 4}));
  EXPECT_EQ(panel->texture, plane->texture);  // one texture per picture
  auto whole = Assets::Load<Sprite>("sprites/sheet.png", err);
  ASSERT_TRUE(whole) << err;
  EXPECT_EQ(whole->rect, (Rect{0, 0, 64, 32}));
  // A picture loaded by itself takes 16 pixels per unit; the 32 in sheet.json belongs to that
  // description alone, though both share one texture.
  EXPECT_EQ(whole->pixelsPerUnit, 16);
  EXPECT_EQ(whole->texture, plane->texture);

  // Frame lists name their sprites by file name and by position.
  WriteAsset("sprites/anim.json", R"({"frames": [{"filename": "a 0", "frame": {"x": 0, "y": 0, "w": 8, "h": 8}},
    {"filename": "a 1", "frame": {"x": 8, "y": 0, "w": 8, "h": 8}}], "meta": {"image": "sheet.png"}})");
  // Positions count from 0, so "#1" is the second frame, the one at x 8. Asking for it by file
  // name below must give the very same object, not an equal copy.
  auto f1 = Assets::Load<Sprite>("sprites/anim.json#1", err);
  ASSERT_TRUE(f1) << err;
  EXPECT_EQ(f1->rect.x, 8);
  EXPECT_EQ(Assets::Load<Sprite>("sprites/anim.json#a 1", err), f1);
}

TEST_F(SheetTest, BadDescriptionsSayWhereAndWhat) {
  // `path` is what follows the file name in the load, empty for no sprite at all; `error` is only
  // a part of the expected message.
  struct Case {
    const char* json;
    const char* path;
    const char* error;
  };
  // Each description breaks one rule. In the second, x 60 + w 8 = 68 passes the 64 pixel width.
  // With gone.png the picture's failure is reported, not the missing sprite 'a'. The last one is
  // cut off JSON, whose message must carry the line number, 1.
  const Case cases[] = {
      {R"({"image": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "w": 8}}})", "#a", "sprite 'a': missing 'h'"},
      {R"({"image": "sheet.png", "sprites": {"a": {"x": 60, "y": 0, "w": 8, "h": 8}}})", "#a",
       "sprite 'a': the rectangle lies outside the 64x32 picture"},
      {R"({"image": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "w": 8, "h": 8, "pivot": [1]}}})", "#a",
       "sprite 'a': 'pivot': expected a list of 2 numbers"},
      {R"({"image": "sheet.png", "sprites": {"a": {"x": "0", "y": 0, "w": 8, "h": 8}}})", "#a",
       "sprite 'a': 'x': expected a number"},
      {R"({"image": "gone.png", "sprites": {}})", "#a", "'image': "},
      {R"({"image": "sheet.png", "sprites": {}})", "#b", "has no sprite 'b'"},
      {R"({"image": "sheet.png", "sprites": {}})", "", "names no sprite"},
      {R"({"image": "sheet.png", "sprites": {)", "#a", ":1:"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A file of its own for each case, so nothing loaded under an earlier path can answer for this
    // one.
    std::string file = "sprites/bad" + std::to_string(n++) + ".json";
    WriteAsset(file, c.json);
    std::string err;
    EXPECT_FALSE(Assets::Load<Sprite>(file + c.path, err));
    // rfind from position 0 can match only at the very start, so 0 means the message begins with
    // the file name.
    EXPECT_EQ(err.rfind(file, 0), 0u) << err;  // names the file first
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/missing.png", err));
  EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
}

// A sprite field in a prefab that names a missing sprite fails the read with the object and field.
TEST_F(SheetTest, PrefabFieldNamesTheObjectAndField) {
  // The sheet itself must be readable, with no sprites in it, so that the failure comes from
  // looking up 'nope' and not from a missing file.
  WriteAsset("sprites/sheet.json", R"({"image": "sheet.png", "sprites": {}})");
  WriteAsset("prefabs/p.json", R"({"name": "P", "children": [{"name": "Gun", "components": [
    {"type": "SpriteRenderer", "sprite": "sprites/sheet.json#nope"}]}]})");
  std::string err;
  EXPECT_FALSE(Assets::LoadPrefab("prefabs/p.json", err));
  EXPECT_NE(err.find("prefabs/p.json"), std::string::npos) << err;
  EXPECT_NE(err.find("Gun"), std::string::npos) << err;
  EXPECT_NE(err.find("field 'sprite'"), std::string::npos) << err;
  EXPECT_NE(err.find("has no sprite 'nope'"), std::string::npos) << err;
}

// Draws a grey panel, then text and a red square under a clip that covers only part of the panel.
// The clip is popped at the end, so it bounds just those two.
class TextDrawer : public ScreenDrawer {
 public:
  std::string text = "FUEL 100";
  void DrawScreen(DrawList& list) override {
    list.FillRect({100, 100, 600, 100}, {0.2f, 0.2f, 0.2f, 1});
    list.PushClip({100, 100, 300, 100});  // only the left half of the panel
    list.DrawText({.text = text, .box = {100, 100, 600, 100}, .size = 64, .bold = true, .valign = TextVAlign::Middle});
    list.FillRect({350, 100, 100, 100}, {1, 0, 0, 1});  // straddles the clip edge
    list.PopClip();
  }
};

// The drawer lives on the test's stack and is registered by pointer, so it must be unregistered
// before the test returns.
TEST_F(SheetTest, ScreenPassDrawsTextInsideItsClip) {
  TextDrawer d;
  RegisterScreenDrawer(&d);
  const Image& img = Shot();
  UnregisterScreenDrawer(&d);
  int lit = 0;
  // Only near-white pixels count: the panel's grey is 0.2 * 255 = 51 and the red square has no
  // green, so neither adds to `lit`.
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 400; ++x) lit += img.At(x, y).r > 200 && img.At(x, y).g > 200;
  EXPECT_GT(lit, 300);  // white glyphs
  EXPECT_EQ(img.At(380, 150), kRed);
  // The square spans x 350 to 450 and the clip ends at 400. At 420 the panel shows instead,
  // because it was filled before the clip was pushed.
  EXPECT_EQ(img.At(420, 150), (Color32{51, 51, 51, 255}));  // the red square stops at the clip
  Vec2 size = Fonts::Measure(d.text, 64, true);
  EXPECT_GT(size.x, 200);
  EXPECT_GT(size.y, 60);
  // A line break must add a line's height; half a line more is enough to tell.
  EXPECT_GT(Fonts::Measure("FUEL\n100", 64, true).y, size.y * 1.5f);
  // The screen pass draws over the world and keeps its own order.
  EXPECT_EQ(R().screenList().size(), 3u);
}

// A RenderModule made without a backend still gathers the world's draw list, but has no picture to
// read or save, and says so in the error.
TEST(HeadlessRender, RecordsButDrawsNothing) {
  Engine engine;
  RenderModule render;
  engine.AddModule(&render);
  GameObject::Create("Cam")->AddComponent<OrthographicCamera>();
  auto* s = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::FromTexture(Texture::Solid(4, 4, {1, 2, 3, 255}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(render.worldList().size(), 1u);
  Image img;
  EXPECT_FALSE(render.ReadPixels(img));
  std::string err;
  EXPECT_FALSE(render.SaveScreenshot("/tmp/never.png", err));
  EXPECT_NE(err.find("headless"), std::string::npos);
  // `render` is destroyed before `engine`, being declared after it, so it is taken out first;
  // otherwise the engine would be left with a pointer to a dead module.
  engine.RemoveModule(&render);
}

// Every sheet description the game ships reads, and its sprites lie inside their pictures.
TEST_F(SheetTest, EveryShippedSheetLoads) {
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  int sheets = 0;
  for (auto& f : std::filesystem::recursive_directory_iterator(std::string(SKYREND_ASSETS_DIR) + "/sprites")) {
    if (f.path().extension() != ".json") continue;
    // Assets takes paths relative to its root, while the directory walk yields full ones.
    std::string rel = std::filesystem::relative(f.path(), SKYREND_ASSETS_DIR).string();
    std::string text, err;
    ASSERT_TRUE(Assets::ReadText(rel, text, err)) << err;
    // parse throws on malformed text, which fails the test, so a broken file is not passed over as
    // "other data".
    Json doc = Json::parse(text);
    if (!doc.contains("sprites") && !doc.contains("frames")) continue;  // palettes and other data
    auto sheet = Assets::Load<SpriteSheet>(rel, err);
    EXPECT_TRUE(sheet) << err;
    if (sheet) {
      EXPECT_FALSE(sheet->sprites.empty()) << rel;
    }
    ++sheets;
  }
  // Guards against a walk that finds or keeps almost nothing and so would pass without checking
  // anything.
  EXPECT_GT(sheets, 10);
}

// A small file may claim a huge picture: past the bound it is refused before it is decoded.
TEST_F(SheetTest, AnOversizedPictureIsRefused) {
  // The length of 16 is needed because the text holds zero bytes, which would otherwise end it
  // early: 8 of signature, 4 of chunk length (13) and 4 of "IHDR".
  std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers high byte first: 20000 is 0x4e20, written 00 00 4e 20. Only zeros follow,
  // so the size in the message can come from nowhere but this header.
  for (unsigned v : {20000u, 20000u})
    for (int shift : {24, 16, 8, 0}) header += static_cast<char>((v >> shift) & 0xff);
  header += std::string(1500, '\0');
  WriteAsset("sprites/huge.png", header);
  std::string err;
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/huge.png", err));
  EXPECT_NE(err.find("huge.png: the picture is 20000x20000 pixels"), std::string::npos) << err;

  // Another format under a .png name claims its size in a header of its own: it is not decoded.
  std::string bmp = "BM" + std::string(16, '\0');
  // BMP keeps its width at byte 18, right after the 2 + 16 bytes above, low byte first: 12000 is
  // 0x2ee0, written e0 2e 00 00.
  for (unsigned v : {12000u, 12000u})
    for (int shift : {0, 8, 16, 24}) bmp += static_cast<char>((v >> shift) & 0xff);
  bmp += std::string(1500, '\0');
  WriteAsset("sprites/other.png", bmp);
  // Emptied so that the message of the load before cannot be taken for this one's.
  err.clear();
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/other.png", err));
  EXPECT_NE(err.find("other.png: is not a PNG picture"), std::string::npos) << err;

  // A chunk that claims more than the file holds (found by fuzzing: the decoder read on for seconds).
  std::string cut("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x28\x08\x03\0\0\0\0\0\0\0"
                  "\x0e\0\0\0tRNS", 41);
  cut += std::string(300, '\0');
  WriteAsset("sprites/cut.png", cut);
  err.clear();
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/cut.png", err));
  // The signature's 8 bytes and the IHDR chunk's 25 (length 4, name 4, data 13, checksum 4) put
  // tRNS at byte 33. Its length bytes 0e 00 00 00 read as 14 * 2^24 = 234881024, against the 300
  // bytes that follow.
  EXPECT_NE(err.find("cut.png: the PNG chunk \"tRNS\" at byte 33 claims 234881024 bytes"), std::string::npos) << err;
}

// A sheet stored at half size with "scale": 2 draws exactly what its full-size twin draws, plainly and
// 9-sliced, while its texture holds a quarter of the pixels.
class ScaledSheetDrawer : public ScreenDrawer {
 public:
  // Both must be set before the drawer is registered, since DrawScreen dereferences them
  // unchecked.
  std::shared_ptr<const Sprite> plain, sliced;
  void DrawScreen(DrawList& list) override {
    list.DrawQuad(QuadDraw::OfSprite(*plain, {100, 100, 120, 60}));
    list.DrawQuad(QuadDraw::OfSprite(*sliced, {300, 100, 200, 90}, true, 3));
  }
};

TEST_F(SheetTest, AHalfSizeSheetWithScaleTwoDrawsLikeTheFullSizeOne) {
  // 8 x 4 art with four colour blocks and an outline, stored at 8 x 4 and at 16 x 8.
  std::vector<uint8_t> small(8 * 4 * 4), big(16 * 8 * 4);
  // The outline takes rows 0 and 3, which leaves rows 1 and 2 inside: red on the left, and on the
  // right blue that is opaque in row 1 and half see-through in row 2, so blending is compared too.
  auto colour = [](int x, int y) -> Color32 {
    if (x == 0 || y == 0 || x == 7 || y == 3) return {250, 250, 250, 255};
    return x < 4 ? Color32{200, 30, 30, 255} : Color32{30, 30, 200, y < 2 ? uint8_t{255} : uint8_t{128}};
  };
  // Each art pixel fills a 2 x 2 block of `big`, and `small` takes it once, at the block's even
  // corner: big (14, 6) is small (7, 3).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const Color32 c = colour(x / 2, y / 2);
      std::memcpy(&big[(y * 16 + x) * 4], &c, 4);
      if (x % 2 == 0 && y % 2 == 0) std::memcpy(&small[((y / 2) * 8 + x / 2) * 4], &c, 4);
    }
  WritePng("sprites/small.png", *Texture::FromPixels(8, 4, small));
  WritePng("sprites/big.png", *Texture::FromPixels(16, 8, big));
  // One text serves both sheets: rectangles and borders are given in full-size pixels even where
  // the stored picture is 8 x 4. It also closes the outer brace that the two sheets open.
  const char* sprites = R"("sprites": {"all": {"x": 0, "y": 0, "w": 16, "h": 8},
                                        "box": {"x": 0, "y": 0, "w": 16, "h": 8, "border": [2, 2, 2, 2]}}})";
  WriteAsset("sprites/small.json", std::string(R"({"image": "small.png", "scale": 2, )") + sprites);
  WriteAsset("sprites/big.json", std::string(R"({"image": "big.png", )") + sprites);

  auto draw = [&](const std::string& sheet) {
    std::string err;
    ScaledSheetDrawer d;
    d.plain = Assets::Load<Sprite>(sheet + "#all", err);
    d.sliced = Assets::Load<Sprite>(sheet + "#box", err);
    EXPECT_TRUE(d.plain && d.sliced) << err;
    // Without both sprites the drawer would dereference null, so an empty picture is returned
    // after the failure is recorded.
    if (!d.plain || !d.sliced) return Image{};
    RegisterScreenDrawer(&d);
    Image img = Shot();
    UnregisterScreenDrawer(&d);
    return img;
  };
  const Image scaled = draw("sprites/small.json"), full = draw("sprites/big.json");
  ASSERT_EQ(scaled.rgba.size(), full.rgba.size());
  int differing = 0;
  // The area holds both quads, x 100 to 220 and 300 to 500, with a margin of at least 10 pixels,
  // so a quad that grew past its edge would count as well.
  for (int y = 90; y < 200; ++y)
    for (int x = 90; x < 510; ++x) differing += !(scaled.At(x, y) == full.At(x, y));
  EXPECT_EQ(differing, 0);
  // The plain quad shows 8 x 4 art at 15 pixels each, so (120, 130) falls in column 1, row 2:
  // inside the outline, in the red half.
  EXPECT_EQ(full.At(120, 130), (Color32{200, 30, 30, 255}));  // and it drew something

  std::string err;
  auto small16 = Assets::Load<Sprite>("sprites/small.json#all", err);
  ASSERT_TRUE(small16) << err;
  // width() is the size that sprites are described in, pixelWidth() what is stored. PixelAt takes
  // the former, so (15, 7) reads stored pixel (7, 3), a corner of the outline.
  EXPECT_EQ(small16->texture->width(), 16);
  EXPECT_EQ(small16->texture->pixelWidth(), 8);
  EXPECT_EQ(small16->texture->PixelAt(15, 7), (Color32{250, 250, 250, 255}));
  EXPECT_EQ(small16->size(), Vec2(1, 0.5f));

  // A bad scale is reported before the missing sprite 'a'. Bounds are checked at the scaled size:
  // 18 is too wide for 8 * 2 = 16.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"image": "small.png", "scale": 0, "sprites": {}})", "'scale': must be a whole number from 1 to 16"},
      {R"({"image": "small.png", "scale": 1.5, "sprites": {}})", "'scale': must be a whole number"},
      {R"({"image": "small.png", "scale": 2, "sprites": {"a": {"x": 1, "y": 0, "w": 4, "h": 4}}})",
       "sprite 'a': x, y, w and h must be multiples of the sheet's scale 2"},
      {R"({"image": "small.png", "scale": 2, "sprites": {"a": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 2, 2, 2]}}})",
       "sprite 'a': 'border': must be multiples of the sheet's scale 2"},
      {R"({"image": "small.png", "scale": 2, "sprites": {"a": {"x": 0, "y": 0, "w": 18, "h": 4}}})",
       "sprite 'a': the rectangle lies outside the 16x8 picture"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string file = "sprites/badscale" + std::to_string(n++) + ".json";
    WriteAsset(file, c.json);
    EXPECT_FALSE(Assets::Load<Sprite>(file + "#a", err));
    // `err` is not cleared between cases, but the file name, new each time, must stand directly
    // before the message, so an old one cannot match.
    EXPECT_NE(err.find(file + ": " + c.error), std::string::npos) << err;
  }
}
