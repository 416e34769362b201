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
