#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

using namespace engine;
using namespace enginetest;

class SheetTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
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
  EXPECT_EQ(plane->size(), Vec2(4, 2));
  auto panel = Assets::Load<Sprite>("sprites/sheet.json#panel", err);
  ASSERT_TRUE(panel) << err;
  EXPECT_EQ(panel->pixelsPerUnit, 32);  // the sheet's default
  EXPECT_EQ(panel->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(panel->border, (SliceBorder{1, 2, 3, 4}));
  EXPECT_EQ(panel->texture, plane->texture);  // one texture per picture
  auto whole = Assets::Load<Sprite>("sprites/sheet.png", err);
  ASSERT_TRUE(whole) << err;
  EXPECT_EQ(whole->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(whole->pixelsPerUnit, 16);
  EXPECT_EQ(whole->texture, plane->texture);

  // Frame lists name their sprites by file name and by position.
  WriteAsset("sprites/anim.json", R"({"frames": [{"filename": "a 0", "frame": {"x": 0, "y": 0, "w": 8, "h": 8}},
    {"filename": "a 1", "frame": {"x": 8, "y": 0, "w": 8, "h": 8}}], "meta": {"image": "sheet.png"}})");
  auto f1 = Assets::Load<Sprite>("sprites/anim.json#1", err);
  ASSERT_TRUE(f1) << err;
  EXPECT_EQ(f1->rect.x, 8);
  EXPECT_EQ(Assets::Load<Sprite>("sprites/anim.json#a 1", err), f1);
}

TEST_F(SheetTest, BadDescriptionsSayWhereAndWhat) {
  struct Case {
    const char* json;
    const char* path;
    const char* error;
  };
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
    std::string file = "sprites/bad" + std::to_string(n++) + ".json";
    WriteAsset(file, c.json);
    std::string err;
    EXPECT_FALSE(Assets::Load<Sprite>(file + c.path, err));
    EXPECT_EQ(err.rfind(file, 0), 0u) << err;  // names the file first
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/missing.png", err));
  EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
}

// A sprite field in a prefab that names a missing sprite fails the read with the object and field.
TEST_F(SheetTest, PrefabFieldNamesTheObjectAndField) {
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

TEST_F(SheetTest, ScreenPassDrawsTextInsideItsClip) {
  TextDrawer d;
  RegisterScreenDrawer(&d);
  const Image& img = Shot();
  UnregisterScreenDrawer(&d);
  int lit = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 100; x < 400; ++x) lit += img.At(x, y).r > 200 && img.At(x, y).g > 200;
  EXPECT_GT(lit, 300);  // white glyphs
  EXPECT_EQ(img.At(380, 150), kRed);
  EXPECT_EQ(img.At(420, 150), (Color32{51, 51, 51, 255}));  // the red square stops at the clip
  Vec2 size = Fonts::Measure(d.text, 64, true);
  EXPECT_GT(size.x, 200);
  EXPECT_GT(size.y, 60);
  EXPECT_GT(Fonts::Measure("FUEL\n100", 64, true).y, size.y * 1.5f);
  // The screen pass draws over the world and keeps its own order.
  EXPECT_EQ(R().screenList().size(), 3u);
}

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
  engine.RemoveModule(&render);
}

// Every sheet description the game ships reads, and its sprites lie inside their pictures.
TEST_F(SheetTest, EveryShippedSheetLoads) {
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  int sheets = 0;
  for (auto& f : std::filesystem::recursive_directory_iterator(std::string(SKYREND_ASSETS_DIR) + "/sprites")) {
    if (f.path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(f.path(), SKYREND_ASSETS_DIR).string();
    std::string text, err;
    ASSERT_TRUE(Assets::ReadText(rel, text, err)) << err;
    Json doc = Json::parse(text);
    if (!doc.contains("sprites") && !doc.contains("frames")) continue;  // palettes and other data
    auto sheet = Assets::Load<SpriteSheet>(rel, err);
    EXPECT_TRUE(sheet) << err;
    if (sheet) {
      EXPECT_FALSE(sheet->sprites.empty()) << rel;
    }
    ++sheets;
  }
  EXPECT_GT(sheets, 10);
}

// A small file may claim a huge picture: past the bound it is refused before it is decoded.
TEST_F(SheetTest, AnOversizedPictureIsRefused) {
  std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned v : {20000u, 20000u})
    for (int shift : {24, 16, 8, 0}) header += static_cast<char>((v >> shift) & 0xff);
  header += std::string(1500, '\0');
  WriteAsset("sprites/huge.png", header);
  std::string err;
  EXPECT_FALSE(Assets::Load<Sprite>("sprites/huge.png", err));
  EXPECT_NE(err.find("huge.png: the picture is 20000x20000 pixels"), std::string::npos) << err;
}
