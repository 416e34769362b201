/*
 * Takes a window from JSON text to a working object: the text is parsed, read into a template,
 * copied with Instantiate, run for a frame, then inspected and clicked. A second test feeds broken
 * components to the same reader and checks that the message says where the fault lies. Both set
 * the asset root first, because their JSON names sprites from a sheet. The last test stands apart
 * and checks how numbers are rounded and written as text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/Reader.h"

using namespace engine;
using namespace engine::ui;
using enginetest::UITest;

namespace {
class UIPrefab : public UITest {
 protected:
  // Parser and reader get the same file name, so a message from either stage can name it although
  // the text comes from memory. On failure the result is null and error holds the reason;
  // otherwise the caller owns the tree.
  std::unique_ptr<GameObject> Read(const std::string& text, std::string& error) {
    Json doc;
    if (!ParseJson(text, "prefabs/Window.json", doc, error)) return nullptr;
    return ReadPrefab(doc, "prefabs/Window.json", error);
  }
};

// The sizes checked below follow from the anchors. Panel stretches over the 1920 x 1080 canvas
// less 40 each way, so it is 1880 wide and starts 20 from the edge; Fuel spans Panel less 40,
// which is 1840. A "ref" path starts below the root, so it begins with Panel and not Window, and
// it may name an object that comes later in the text, as Fuel's does with Fill.
constexpr const char* kWindow = R"({
  "name": "Window",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3},
                 {"type": "CanvasGroup", "alpha": 0.5, "interactable": true}],
  "children": [
    {"name": "Panel",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
       {"type": "Image", "sprite": {"asset": "sprites/ui.json#panel"}, "imageType": "Sliced", "borderScale": 2},
       {"type": "RectMask2D"}],
     "children": [
       {"name": "Fuel",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -20], "sizeDelta": [-40, 40]},
          {"type": "Slider", "fillRect": {"ref": "Panel/Fuel/Fill"}, "maxValue": 100, "value": 25,
           "wholeNumbers": true, "direction": "LeftToRight", "interactable": false},
          {"type": "Image", "color": "#202020"}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                                                    {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360",
                                                     "fillAmount": 0.25, "fillClockwise": false}]}]},
       {"name": "Play",
        "components": [
          {"type": "RectTransform", "sizeDelta": [300, 100]},
          {"type": "Image", "sprite": {"asset": "sprites/ui.json#button_normal"}, "imageType": "Sliced"},
          {"type": "Button", "transition": "SpriteSwap", "targetGraphic": {"ref": "Panel/Play"},
           "spriteState": {"pressedSprite": {"asset": "sprites/ui.json#button_pressed"}}}],
        "children": [{"name": "Caption", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "PLAY", "fontSize": 48, "alignment": "MiddleCenter", "color": [1, 0.9, 0.6]}]}]},
       {"name": "Sound", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}, {"type": "Image"},
                                        {"type": "Toggle", "isOn": false, "graphic": {"ref": "Panel/Sound/Check"}}],
        "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
     ]}
  ]
})";
}  // namespace

TEST_F(UIPrefab, WindowLayoutsReadFromJsonAndInstantiate) {
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  std::string error;
  auto tmpl = Read(kWindow, error);
  ASSERT_TRUE(tmpl) << error;
  // The template stays alive beside the copy, so a reference still aimed at the template would not
  // dangle. Only comparing the objects, as done for fillRect, can tell the two apart.
  GameObject* w = Instantiate(*tmpl, nullptr, true);
  // The toggle hides its check mark only once it has started, so a frame has to run before the
  // state is inspected.
  Frames(1);

  auto* canvas = w->GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->sortingOrder, 3);
  GameObject* panel = w->transform()->Find("Panel")->gameObject();
  auto* img = panel->GetComponent<Image>();
  EXPECT_EQ(img->type, Image::Type::Sliced);
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite->name, "panel");
  Rect b = panel->GetComponent<RectTransform>()->worldBounds();
  EXPECT_FLOAT_EQ(b.width, 1880);
  EXPECT_FLOAT_EQ(b.y, 20);

  auto* slider = w->transform()->Find("Panel/Fuel")->gameObject()->GetComponent<Slider>();
  ASSERT_TRUE(slider);
  EXPECT_FLOAT_EQ(slider->value(), 25);
  EXPECT_FALSE(slider->interactable());
  // The reference points into the copy, not into the template.
  ASSERT_TRUE(slider->fillRect);
  EXPECT_EQ(slider->fillRect->gameObject(), w->transform()->Find("Panel/Fuel/Fill")->gameObject());
  // Fill has a sizeDelta of zero, so its width comes from the slider: 25 of 100 is a quarter of
  // 1840, or 460. The slider sizes the rect even though the image on it is of type Filled.
  EXPECT_NEAR(slider->fillRect->worldBounds().width, 0.25f * 1840, 1e-2f);
  auto* fill = slider->fillRect->GetComponent<Image>();
  EXPECT_EQ(fill->fillMethod, Image::FillMethod::Radial360);
  EXPECT_FALSE(fill->fillClockwise);

  auto* button = w->transform()->Find("Panel/Play")->gameObject()->GetComponent<Button>();
  EXPECT_EQ(button->transition, Selectable::Transition::SpriteSwap);
  // The reference names the object Panel/Play, while the field holds a graphic, so it has to
  // resolve to the Image on that object.
  EXPECT_EQ(button->targetGraphic.get(), button->GetComponent<Image>());
  ASSERT_TRUE(button->spriteState.pressedSprite);
  auto* caption = w->transform()->Find("Panel/Play/Caption")->gameObject()->GetComponent<Text>();
  EXPECT_EQ(caption->text, "PLAY");
  EXPECT_EQ(caption->alignment, TextAnchor::MiddleCenter);
  // This colour is a list of three numbers without alpha, while Fuel's image uses a hex string;
  // the reader has to accept both forms.
  EXPECT_FLOAT_EQ(caption->color.g, 0.9f);

  auto* toggle = w->transform()->Find("Panel/Sound")->gameObject()->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled());  // the check mark follows isOn once started

  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Play has no offset, so its 300 x 100 box lies around the middle of the screen, 960, 540.
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPrefab, BadFieldsNameTheFileObjectAndField) {
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  struct Case {
    const char* component;
    const char* expect;
  };
  // A case whose expected text begins with "field" must also report the object's path. The missing
  // sprite and the dangling reference are only required to show the name that was not found.
  const Case cases[] = {
      {R"({"type": "Image", "imageType": "Tiled"})", "field 'imageType': unknown name 'Tiled'"},
      {R"({"type": "Image", "sprite": {"asset": "sprites/ui.json#no_such_sprite"}})", "no_such_sprite"},
      {R"({"type": "Text", "alignment": 3.5})", "field 'alignment'"},
      {R"({"type": "RectTransform", "pivot": [0.5]})", "field 'pivot'"},
      {R"({"type": "Slider", "fillRect": {"ref": "Nowhere"}})", "Nowhere"},
  };
  for (const Case& c : cases) {
    std::string doc = std::string(R"({"name": "Root", "children": [{"name": "Broken", "components": [)") + c.component + "]}]}";
    // A fresh string for each case keeps an earlier message from satisfying the checks.
    std::string error;
    EXPECT_FALSE(Read(doc, error)) << c.component;
    EXPECT_NE(error.find("prefabs/Window.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "field".
    if (std::string(c.expect).rfind("field", 0) == 0) {
      EXPECT_NE(error.find("Root/Broken"), std::string::npos) << error;
    }
  }
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroWithoutNegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 0.25 and 2.5 are exact in binary, so they are true ties, which rounding to even would turn
  // into 0.2 and 2. -0.04 rounds to zero and must lose its sign, 0.999 carries into the whole
  // part, and 1e20 is too large for a 64-bit integer.
  const Case cases[] = {
      {12.46, 1, "12.5"}, {12.44, 1, "12.4"}, {0.25, 1, "0.3"},     {-0.25, 1, "-0.3"}, {-0.04, 1, "0.0"},
      {3, 0, "3"},        {2.5, 0, "3"},      {-2.5, 0, "-3"},      {1234.5678, 2, "1234.57"},
      {0.999, 2, "1.00"}, {7, 3, "7.000"},    {1e20, 1, "100000000000000000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
  EXPECT_EQ(FormatFixed(std::nan(""), 1), "NaN");
}
