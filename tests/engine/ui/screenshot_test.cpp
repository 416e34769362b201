#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using engine::Assets::Load;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

namespace {
// A small window drawn offscreen with the game's interface sheet: a panel, a label, a button and
// a bar filled to 60 per cent, checked pixel by pixel.
class UIScreenshot : public enginetest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    engine::Assets::ClearCache();
    events = std::make_unique<ui::EventSystem>();
    events->SetInput(&input);
    E().AddModule(events.get());
  }
  void TearDown() override {
    E().RemoveModule(events.get());
    RenderTest::TearDown();
    events.reset();
  }
  std::shared_ptr<const Sprite> UISprite(const std::string& name) {
    std::string err;
    auto s = Load<Sprite>("sprites/ui.json#" + name, err);
    EXPECT_TRUE(s) << err;
    return s;
  }
  // The colour in the middle of a sprite's picture.
  static Color32 Middle(const Sprite& s) {
    return s.texture->PixelAt(static_cast<int>(s.rect.x + s.rect.width / 2), static_cast<int>(s.rect.y + s.rect.height / 2));
  }
  static GameObject* Place(GameObject* parent, const std::string& name, Rect r) {
    GameObject* g = GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({r.x, r.y});
    rt->set_sizeDelta({r.width, r.height});
    return g;
  }
  ui::Image* Sliced(GameObject* parent, const std::string& name, Rect r, const std::string& sprite) {
    auto* img = Place(parent, name, r)->AddComponent<ui::Image>();
    img->sprite = UISprite(sprite);
    img->type = ui::Image::Type::Sliced;
    img->borderScale = 2;
    return img;
  }
  void SaveIfAsked(const std::string& name) {
    if (const char* dir = std::getenv("SKYREND_SCREENSHOT_DIR")) {
      std::string err;
      EXPECT_TRUE(R().SaveScreenshot(std::string(dir) + "/" + name, err)) << err;
    }
  }
  // Pixels of a picture's box (y down) at least this bright on every channel.
  static int BrightPixels(const engine::Image& img, Rect box, int threshold = 200) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < box.y + box.height; ++y)
      for (int x = static_cast<int>(box.x); x < box.x + box.width; ++x) {
        Color32 c = img.At(x, y);
        n += c.r >= threshold && c.g >= threshold && c.b >= threshold;
      }
    return n;
  }

  ui::ScriptedUIInput input;
  std::unique_ptr<ui::EventSystem> events;
};
}  // namespace

TEST_F(UIScreenshot, PanelLabelButtonAndFilledBar) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
  // UI space has y up: the panel spans x 510..1410 and, on the picture, rows 290..790.
  ui::Image* panel = Sliced(canvas->gameObject(), "Panel", {510, 290, 900, 500}, "panel");
  GameObject* p = panel->gameObject();

  auto* title = Place(p, "Title", {60, 380, 780, 80})->AddComponent<ui::Text>();
  title->text = "FUEL " + ui::FormatFixed(62.46, 1) + " %";
  title->fontSize = 56;
  title->alignment = ui::TextAnchor::MiddleCenter;

  ui::Image* barBg = Sliced(p, "Bar", {60, 260, 780, 64}, "bar_bg");
  ui::Image* fill = Sliced(barBg->gameObject(), "Fill", {6, 6, 768, 52}, "bar_fill_grass");
  fill->type = ui::Image::Type::Filled;
  fill->fillAmount = 0.6f;

  ui::Image* buttonImage = Sliced(p, "Button", {270, 60, 360, 120}, "button_normal");
  auto* button = buttonImage->gameObject()->AddComponent<ui::Button>();
  button->transition = ui::Selectable::Transition::SpriteSwap;
  button->spriteState.pressedSprite = UISprite("button_pressed");
  auto* caption = Place(buttonImage->gameObject(), "Caption", {0, 0, 360, 120})->AddComponent<ui::Text>();
  caption->text = "PLAY";
  caption->fontSize = 48;
  caption->alignment = ui::TextAnchor::MiddleCenter;

  const engine::Image& shot = Shot();
  SaveIfAsked("ui_layout.png");
  // Picture rows are measured from the top: UI y maps to row 1080 - y.
  auto at = [&](float x, float y) { return shot.At(static_cast<int>(x), static_cast<int>(1080 - y)); };

  EXPECT_EQ(at(960, 540), Middle(*panel->sprite));  // the panel's dark olive fill
  EXPECT_EQ(at(400, 540), enginetest::kBlack);      // outside the panel
  EXPECT_NE(at(512, 540), Middle(*panel->sprite));  // its rim

  // The bar: filled for 60 % of 768 pixels from its left end, empty after.
  float barLeft = 510 + 60 + 6, barY = 290 + 260 + 32;
  EXPECT_EQ(at(barLeft + 100, barY), Middle(*fill->sprite));
  EXPECT_EQ(at(barLeft + 0.6f * 768 - 20, barY), Middle(*fill->sprite));
  EXPECT_NE(at(barLeft + 0.6f * 768 + 20, barY), Middle(*fill->sprite));
  EXPECT_EQ(at(barLeft + 700, barY), Middle(*barBg->sprite));

  // The button and the label: light text on the button's face, the label's text in its box.
  Rect buttonBox{510 + 270, 1080 - (290 + 60 + 120), 360, 120};
  EXPECT_EQ(at(510 + 270 + 30, 290 + 60 + 60), Middle(*buttonImage->sprite));
  EXPECT_GT(BrightPixels(shot, buttonBox), 300);
  Rect titleBox{510 + 60, 1080 - (290 + 380 + 80), 780, 80};
  EXPECT_GT(BrightPixels(shot, titleBox), 500);
  EXPECT_EQ(BrightPixels(shot, {0, 0, 400, 1080}), 0);

  // Held down, the button shows its pressed sprite.
  input.Mouse({510 + 270 + 30, 290 + 60 + 60}, true);
  const engine::Image& pressed = Shot();
  SaveIfAsked("ui_layout_pressed.png");
  EXPECT_EQ(pressed.At(510 + 270 + 30, 1080 - (290 + 60 + 60)), Middle(*UISprite("button_pressed")));
}

// Plain white squares (no sprite), each 200 x 200, checked at the middle of each quarter.
TEST_F(UIScreenshot, FillsAndRotationCutAndTurnThePicture) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
  struct Case {
    const char* name;
    ui::Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    bool quarters[4];  // filled? top-left, top-right, bottom-left, bottom-right
  };
  using F = ui::Image::FillMethod;
  const Case cases[] = {
      {"left half", F::Horizontal, 0, true, 0.5f, {true, false, true, false}},
      {"from the right", F::Horizontal, 1, true, 0.5f, {false, true, false, true}},
      {"bottom up", F::Vertical, 0, true, 0.5f, {false, false, true, true}},
      {"clockwise from the top", F::Radial360, 2, true, 0.25f, {false, true, false, false}},
      {"three quarters back from the right", F::Radial360, 1, false, 0.75f, {true, true, true, false}},
      {"half clockwise from the bottom", F::Radial360, 0, true, 0.5f, {true, false, true, false}},
  };
  float x = 40;
  std::vector<Rect> boxes;
  for (const Case& c : cases) {
    auto* img = Place(canvas->gameObject(), c.name, {x, 600, 200, 200})->AddComponent<ui::Image>();
    img->type = ui::Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    boxes.push_back({x, 600, 200, 200});
    x += 300;
  }
  // A bar turned a quarter about its left end: it now points up from there.
  GameObject* needle = Place(canvas->gameObject(), "Needle", {960, 200, 200, 20});
  needle->GetComponent<ui::RectTransform>()->set_pivot({0, 0.5f});
  needle->transform()->set_localRotation(90);
  needle->AddComponent<ui::Image>()->color = {1, 0, 0, 1};

  const engine::Image& shot = Shot();
  SaveIfAsked("ui_fills.png");
  auto at = [&](float px, float py) { return shot.At(static_cast<int>(px), static_cast<int>(1080 - py)); };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Rect& b = boxes[i];
    Vec2 q[4] = {{b.x + 50, b.y + 150}, {b.x + 150, b.y + 150}, {b.x + 50, b.y + 50}, {b.x + 150, b.y + 50}};
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(at(q[k].x, q[k].y), cases[i].quarters[k] ? enginetest::kWhite : enginetest::kBlack)
          << cases[i].name << ", quarter " << k;
  }
  EXPECT_EQ(at(960, 350), enginetest::kRed);   // up along the turned bar
  EXPECT_EQ(at(1100, 200), enginetest::kBlack);  // where it lay before turning
}

// Navigating with keys frames the focused control in bright brass between dark edges, with a marker
// at its left; the pointer takes them away.
TEST_F(UIScreenshot, FocusFrameShowsWhileNavigating) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
  ui::Image* img = Sliced(canvas->gameObject(), "Button", {860, 500, 200, 80}, "button_normal");
  img->gameObject()->AddComponent<ui::Button>();
  Frames(1);
  input.state.move = {0, -1};
  Frames(1);
  input.state.move = {};
  const engine::Image& shot = Shot();
  SaveIfAsked("ui_focus.png");
  ASSERT_TRUE(events->navigating());
  ASSERT_EQ(events->selected(), img->gameObject());
  Color32 brass = engine::ToColor32(events->focusColor), edge = engine::ToColor32(events->focusEdgeColor);
  // Out from the button (its top is row 500, its left column 860): 3 px dark, 8 bright, 3 dark.
  EXPECT_EQ(shot.At(960, 500 - 1), edge);
  EXPECT_EQ(shot.At(960, 500 - 7), brass);
  EXPECT_EQ(shot.At(860 - 7, 540), brass);
  EXPECT_EQ(shot.At(960, 500 - 13), edge);
  EXPECT_EQ(shot.At(960, 500 - 16), enginetest::kBlack);
  EXPECT_EQ(shot.At(860 - 27, 540), brass);  // the marker
  input.Mouse({100, 100}, true);
  EXPECT_EQ(Shot().At(960, 500 - 7), enginetest::kBlack);
}

TEST_F(UIScreenshot, PreferredSizeMeasuresWithTheFonts) {
  auto* t = GameObject::Create("Label")->AddComponent<ui::Text>();
  t->fontSize = 40;
  t->text = "Landing Gear Extended";
  Vec2 one = t->PreferredSize();
  EXPECT_GT(one.x, 300);
  EXPECT_LT(one.y, 80);
  Vec2 wrapped = t->PreferredSize(250);  // a tooltip bubble sized to its text
  EXPECT_LE(wrapped.x, 250);
  EXPECT_GT(wrapped.y, one.y * 1.5f);
  t->text.clear();
  EXPECT_EQ(t->PreferredSize(), (Vec2{0, 0}));
}
