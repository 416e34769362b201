// A canvas keeps its lists of what it draws and hits; every change of a tree's shape must reach
// them: an object added, hidden, removed, moved under another parent or in front of its siblings,
// a graphic disabled.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace engine::ui;
using enginetest::UITest;

namespace {

class KeptLists : public UITest {
 protected:
  // The names of the objects the canvas draws, in drawing order.
  std::vector<std::string> Drawn(Canvas* canvas) {
    DrawList list;
    canvas->DrawScreen(list);
    list.Sort();
    std::vector<std::string> out;
    for (uint32_t i : list.order()) out.push_back(std::to_string(static_cast<int>(list.quads()[list.commands()[i].index].dest.x)));
    return out;
  }
  static std::string HitName(Vec2 p) {
    Canvas::Hit h = Canvas::RaycastAll(p);
    return h ? h.gameObject->name() : "-";
  }
};

TEST_F(KeptLists, FollowEveryChangeOfTheTree) {
  Canvas* canvas = MakeCanvas();
  GameObject* root = canvas->gameObject();
  Image* a = PlaceImage(root, "A", {100, 100, 200, 200});
  PlaceImage(root, "B", {200, 100, 200, 200});
  Frames(1);
  EXPECT_EQ(Drawn(canvas), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(HitName({250, 150}), "B");  // the later sibling is in front

  a->transform()->SetAsLastSibling();
  EXPECT_EQ(Drawn(canvas), (std::vector<std::string>{"200", "100"}));
  EXPECT_EQ(HitName({250, 150}), "A");

  a->set_enabled(false);  // not drawn and not hit
  EXPECT_EQ(Drawn(canvas), (std::vector<std::string>{"200"}));
  EXPECT_EQ(HitName({150, 150}), "-");
  a->set_enabled(true);

  GameObject* panel = Place(root, "Panel", {1000, 500, 300, 300});
  Image* c = PlaceImage(panel, "C", {0, 0, 100, 100});
  EXPECT_EQ(HitName({1050, 550}), "C");
  panel->SetActive(false);
  EXPECT_EQ(HitName({1050, 550}), "-");
  EXPECT_EQ(Drawn(canvas).size(), 2u);
  panel->SetActive(true);

  // Moved under A, C is laid out from A's corner and drawn after it.
  c->transform()->SetParent(a->transform(), false);
  EXPECT_EQ(HitName({150, 150}), "C");
  EXPECT_EQ(Drawn(canvas), (std::vector<std::string>{"200", "100", "100"}));

  E().DestroyImmediate(a->gameObject());
  EXPECT_EQ(Drawn(canvas), (std::vector<std::string>{"200"}));
  EXPECT_EQ(HitName({150, 150}), "-");
  EXPECT_EQ(HitName({250, 150}), "B");

  // A canvas added below another draws by itself, and the outer one forgets it.
  GameObject* inner = Place(root, "Inner", {0, 0, 1920, 1080});
  PlaceImage(inner, "D", {600, 600, 10, 10});
  EXPECT_EQ(Drawn(canvas).size(), 2u);
  inner->AddComponent<Canvas>();
  EXPECT_EQ(Drawn(canvas).size(), 1u);
}

}  // namespace
