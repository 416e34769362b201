#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
GameObject* Box(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->set_anchoredPosition(pos);
  rt->set_sizeDelta(size);
  return g;
}

// A window-sized tree of 500 widgets: 5 panels of 9 rows, each row an image with an icon, a label
// and a button with its caption (1 + 5 * (1 + 9 * 11) = 501 objects with the canvas).
// With skin, the images wear the game's own interface art (panels and buttons 9-sliced, icons
// stretched), as the menus do; without, they are plain colours.
struct Tree {
  Canvas* canvas = nullptr;
  RectTransform* first = nullptr;
  int objects = 1;
  explicit Tree(bool skin = false) {
    std::shared_ptr<const Sprite> panelArt, rowArt, iconArt, buttonArt;
    if (skin) {
      std::string error;
      panelArt = Assets::Load<Sprite>("sprites/ui.json#button_grey_normal", error);
      rowArt = Assets::Load<Sprite>("sprites/ui.json#bar_bg", error);
      iconArt = Assets::Load<Sprite>("sprites/ui.json#arrow_up", error);
      buttonArt = Assets::Load<Sprite>("sprites/ui.json#button_gold_normal", error);
    }
    auto image = [](GameObject* g, const std::shared_ptr<const Sprite>& art) { g->AddComponent<ui::Image>()->sprite = art; };
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int p = 0; p < 5; ++p) {
      GameObject* panel = Box(canvas->gameObject(), "Panel", {0.2f * p, 0}, {0.2f * p + 0.2f, 1}, {0, 0}, {-20, -20});
      image(panel, panelArt);
      if (!first) first = panel->GetComponent<RectTransform>();
      ++objects;
      for (int r = 0; r < 9; ++r) {
        float y0 = r / 9.0f;
        GameObject* row = Box(panel, "Row", {0, y0}, {1, y0 + 1 / 9.0f}, {0, 0}, {-10, -10});
        image(row, rowArt);
        GameObject* icon = Box(row, "Icon", {0, 0.5f}, {0, 0.5f}, {40, 0}, {64, 64});
        image(icon, iconArt);
        GameObject* label = Box(row, "Label", {0.3f, 0}, {0.7f, 1}, {0, 0}, {0, 0});
        label->AddComponent<Text>()->text = "Label";
        GameObject* button = Box(row, "Button", {1, 0.5f}, {1, 0.5f}, {-60, 0}, {100, 60});
        image(button, buttonArt);
        button->AddComponent<Button>();
        GameObject* caption = Box(button, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        caption->AddComponent<Text>()->text = "GO";
        GameObject* badge = Box(button, "Badge", {1, 1}, {1, 1}, {0, 0}, {20, 20});
        image(badge, iconArt);
        for (int k = 0; k < 4; ++k) image(Box(icon, "Pip", {0.25f * k, 0}, {0.25f * k, 0}, {0, 0}, {8, 8}), iconArt);
        objects += 11;
      }
    }
  }
};

// Everything laid out again (something at the top moved), then four hit tests: a button near the
// front, a label, a panel's background and a point over nothing.
void ui_layout_500_widgets_us(benchmark::State& state) {
  Engine engine;
  Tree tree;
  Vec2 points[] = {{1900, 1000}, {200, 500}, {960, 540}, {1919, 1079}};
  float nudge = 0;
  int hits = 0;
  for (auto _ : state) {
    nudge = nudge > 0 ? 0.0f : 1.0f;
    tree.first->set_anchoredPosition({nudge, 0});
    tree.canvas->UpdateLayout();
    for (Vec2 p : points) hits += Canvas::RaycastAll(p) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["objects"] = tree.objects;
}
BENCHMARK(ui_layout_500_widgets_us)->Unit(benchmark::kMicrosecond);

// The same tree recorded into a screen draw list, as a frame does.
void ui_draw_500_widgets_us(benchmark::State& state) {
  Engine engine;
  Tree tree;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    tree.canvas->DrawScreen(list);
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(ui_draw_500_widgets_us)->Unit(benchmark::kMicrosecond);

// The same tree in the game's interface art, recorded and drawn into the offscreen 1920 x 1080
// picture: the pixels of a menu as full as the fullest one.
void ui_draw_500_widgets_pixels_us(benchmark::State& state) {
  RegisterEngineComponents();
  Assets::SetRoot(SKYREND_ASSETS_DIR);
  std::string error;
  auto backend = CreateOffscreenBackend(error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Engine engine;
    Tree tree(true);
    DrawList list;
    for (auto _ : state) {
      list.Clear();
      tree.canvas->DrawScreen(list);
      list.Sort();
      backend->BeginFrame(Color::Black());
      backend->Execute(list);
      backend->EndFrame();
    }
    state.counters["commands"] = static_cast<double>(list.size());
  }
  Assets::ClearCache();
}
BENCHMARK(ui_draw_500_widgets_pixels_us)->Unit(benchmark::kMicrosecond);
}  // namespace
