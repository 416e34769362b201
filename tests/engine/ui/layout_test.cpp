#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;
using namespace engine::ui;
using enginetest::UITest;

namespace {
class Layout : public UITest {};

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}
}  // namespace

// Each case places one box in a 1000 x 500 parent whose bottom-left is at (100, 200).
TEST_F(Layout, AnchorsPivotAndOffsetsPlaceTheBox) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // bottom-left x, y and size in UI space
  };
  const Case cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, {500, 410, 200, 80}},
      {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 80}, {530, 390, 200, 80}},
      {"pivot at its top-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {200, 80}, {400, 370, 200, 80}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {110, 220, 50, 60}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {1040, 620, 50, 60}},
      {"stretched and inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 220, 960, 460}},
      {"stretched, pivot low, moved", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-40, -40}, {105, 205, 960, 460}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {100, 600, 1000, 100}},
      {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 500, 500}},
  };
  Canvas* canvas = MakeCanvas();
  GameObject* parent = Place(canvas->gameObject(), "Parent", {100, 200, 1000, 500});
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create(c.name, parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_anchoredPosition(c.anchoredPosition);
    rt->set_sizeDelta(c.sizeDelta);
    ExpectRect(rt->worldBounds(), c.world, c.name);
    Vec2 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.world.x, 1e-3f) << c.name;  // bottom-left first
    EXPECT_NEAR(corners[2].y, c.world.y + c.world.height, 1e-3f) << c.name;  // top-right third
    Rect local = rt->rect();
    EXPECT_NEAR(local.x, -c.pivot.x * c.world.width, 1e-3f) << c.name;
    EXPECT_NEAR(local.y, -c.pivot.y * c.world.height, 1e-3f) << c.name;
  }
}

TEST_F(Layout, CanvasFillsThePictureAndScalesFromItsReference) {
  Canvas* canvas = MakeCanvas();
  ExpectRect(canvas->rectTransform()->worldBounds(), {0, 0, 1920, 1080}, "1080p canvas");
  // Authored at 1280 x 720: everything is 1.5 times larger on the picture.
  canvas->referenceResolution = {1280, 720};
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->size().x, 1280);
  GameObject* box = Place(canvas->gameObject(), "Box", {100, 100, 200, 100});
  ExpectRect(box->GetComponent<RectTransform>()->worldBounds(), {150, 150, 300, 150}, "scaled box");
  // A 4:3 reference matched halfway between width and height.
  canvas->referenceResolution = {1024, 768};
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1920.0f / 1024) * (1080.0f / 768)), 1e-4f);
}

TEST_F(Layout, NestingRotationAndScaleCompose) {
  Canvas* canvas = MakeCanvas();
  GameObject* parent = Place(canvas->gameObject(), "Parent", {0, 0, 400, 200});
  auto* prt = parent->GetComponent<RectTransform>();
  prt->set_pivot({0.5f, 0.5f});
  prt->set_anchoredPosition({960, 540});  // centred on the picture
  GameObject* child = Place(parent, "Child", {300, 150, 100, 50});  // the parent's top-right quarter
  auto* crt = child->GetComponent<RectTransform>();
  ExpectRect(crt->worldBounds(), {1060, 590, 100, 50}, "unrotated");

  parent->transform()->set_localRotation(90);  // counter-clockwise about the parent's centre
  Vec2 c[4];
  crt->GetWorldCorners(c);
  // The child's bottom-left (100, 50 from the centre) turns to (-50, 100).
  EXPECT_NEAR(c[0].x, 910, 1e-3f);
  EXPECT_NEAR(c[0].y, 640, 1e-3f);
  ExpectRect(crt->worldBounds(), {860, 640, 50, 100}, "rotated");

  parent->transform()->set_localRotation(0);
  parent->transform()->set_localScale({2, 2, 1});
  ExpectRect(crt->worldBounds(), {1160, 640, 200, 100}, "scaled");
  EXPECT_NEAR(crt->InverseTransformPoint({1160, 640}).x, 0, 1e-3f);  // the child's pivot is its bottom-left
  EXPECT_TRUE(crt->ContainsWorldPoint({1200, 700}));
  EXPECT_FALSE(crt->ContainsWorldPoint({1100, 700}));

  // An animation moving the Transform moves the UI object by as much (in its parent's units).
  child->transform()->set_localPosition({10, -5, 0});
  ExpectRect(crt->worldBounds(), {1180, 630, 200, 100}, "moved by its Transform");
}

TEST_F(Layout, CachedResultsFollowChangesAboveAndReparenting) {
  Canvas* canvas = MakeCanvas();
  GameObject* a = Place(canvas->gameObject(), "A", {0, 0, 800, 400});
  GameObject* b = Place(canvas->gameObject(), "B", {1000, 500, 400, 200});
  GameObject* child = GameObject::Create("Child", a->transform());
  auto* rt = child->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->set_sizeDelta({0, 0});
  ExpectRect(rt->worldBounds(), {0, 0, 800, 400}, "fills A");

  a->GetComponent<RectTransform>()->set_sizeDelta({600, 300});
  ExpectRect(rt->worldBounds(), {0, 0, 600, 300}, "A shrank");

  child->transform()->SetParent(b->transform(), false);
  ExpectRect(rt->worldBounds(), {1000, 500, 400, 200}, "moved under B");

  // An object without a RectTransform passes its parent's rectangle through.
  GameObject* group = GameObject::Create("Group", a->transform());
  child->transform()->SetParent(group->transform(), false);
  ExpectRect(rt->worldBounds(), {0, 0, 600, 300}, "through a plain object");
}

TEST_F(Layout, PositionOffsetsAndSizeSetters) {
  Canvas* canvas = MakeCanvas();
  GameObject* parent = Place(canvas->gameObject(), "Parent", {100, 100, 1000, 500});
  parent->transform()->set_localRotation(90);
  GameObject* g = Place(parent, "Knob", {0, 0, 50, 50});
  auto* rt = g->GetComponent<RectTransform>();
  rt->set_pivot({0.5f, 0.5f});
  // A point in UI space: the knob's pivot goes there whatever the parent's rotation.
  rt->set_position({700, 400});
  EXPECT_NEAR(rt->position().x, 700, 1e-3f);
  EXPECT_NEAR(rt->position().y, 400, 1e-3f);

  parent->transform()->set_localRotation(0);
  GameObject* s = GameObject::Create("Stretch", parent->transform());
  auto* srt = s->AddComponent<RectTransform>();
  srt->SetAnchors({0, 0}, {1, 1});
  srt->set_offsetMin({10, 20});
  srt->set_offsetMax({-30, -40});
  ExpectRect(srt->worldBounds(), {110, 120, 960, 440}, "offsets");
  EXPECT_NEAR(srt->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(srt->offsetMax().y, -40, 1e-4f);
  // A bar filler keeps its anchors and height while its width is set.
  srt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(srt->rect().width, 500, 1e-3f);
  EXPECT_NEAR(srt->rect().height, 440, 1e-3f);
}

TEST_F(Layout, GroupsPlaceChildrenInSiblingOrder) {
  Canvas* canvas = MakeCanvas();
  // A 400 x 600 list whose top-left is at (100, 700).
  GameObject* list = Place(canvas->gameObject(), "List", {100, 100, 400, 600});
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->padding = {10, 10, 20, 0};
  column->spacing = 5;
  column->childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> items;
  for (float h : {50.0f, 80.0f, 30.0f}) {
    GameObject* g = Place(list, "Item", {0, 0, 200, h});
    g->GetComponent<RectTransform>()->set_pivot({0.5f, 0.5f});  // pivots are kept and need not matter
    items.push_back(g->GetComponent<RectTransform>());
  }
  ExpectRect(items[0]->worldBounds(), {200, 630, 200, 50}, "first, under the top padding");
  ExpectRect(items[1]->worldBounds(), {200, 545, 200, 80}, "second");
  ExpectRect(items[2]->worldBounds(), {200, 510, 200, 30}, "third");
  items[1]->gameObject()->SetActive(false);  // hidden items leave no gap
  ExpectRect(items[2]->worldBounds(), {200, 595, 200, 30}, "third moves up");
  items[1]->gameObject()->SetActive(true);
  items[0]->transform()->SetAsLastSibling();  // sibling order is the order
  ExpectRect(items[0]->worldBounds(), {200, 510, 200, 50}, "first now last");

  GameObject* bar = Place(canvas->gameObject(), "Bar", {1000, 900, 600, 100});
  auto* row = bar->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->controlChildHeight = true;
  row->childAlignment = TextAnchor::MiddleRight;
  GameObject* a = Place(bar, "A", {0, 0, 100, 20});
  GameObject* b = Place(bar, "B", {0, 0, 150, 20});
  ExpectRect(a->GetComponent<RectTransform>()->worldBounds(), {1340, 900, 100, 100}, "row, right-aligned");
  ExpectRect(b->GetComponent<RectTransform>()->worldBounds(), {1450, 900, 150, 100}, "row end");

  GameObject* gridObj = Place(canvas->gameObject(), "Grid", {0, 0, 350, 400});
  auto* grid = gridObj->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Place(gridObj, "Cell", {0, 0, 1, 1}));
  // Three columns fit in 350; the fourth cell starts the second row.
  ExpectRect(cells[2]->GetComponent<RectTransform>()->worldBounds(), {220, 350, 100, 50}, "third cell");
  ExpectRect(cells[3]->GetComponent<RectTransform>()->worldBounds(), {0, 290, 100, 50}, "fourth cell");
}

// Sprites of different sizes cut from one picture share a pivot point: drawn at their own size
// about that point, one replaces the other in place.
TEST_F(Layout, ASpriteSizedImageKeepsItsPivotOnTheRectanglesPivot) {
  Canvas* canvas = MakeCanvas();
  GameObject* g = Place(canvas->gameObject(), "Part", {100, 200, 40, 20});
  auto* rt = g->GetComponent<RectTransform>();
  auto* image = g->AddComponent<Image>();
  auto small = std::make_shared<Sprite>();
  small->rect = {0, 0, 10, 6};
  small->pivot = {0.5f, 0.5f};
  auto wide = std::make_shared<Sprite>();
  wide->rect = {0, 0, 16, 8};
  wide->pivot = {0.25f, 0.75f};
  image->pixelScale = 3;
  image->sprite = small;
  const Vec2 p = {rt->rect().width * rt->pivot().x, rt->rect().height * rt->pivot().y};  // own space
  ExpectRect(image->DrawnRect(*rt), {rt->rect().x + p.x - 15, rt->rect().y + p.y - 9, 30, 18}, "small");
  image->sprite = wide;
  ExpectRect(image->DrawnRect(*rt), {rt->rect().x + p.x - 12, rt->rect().y + p.y - 18, 48, 24}, "wide");
  image->pixelScale = 0;  // off: the rectangle as laid out
  ExpectRect(image->DrawnRect(*rt), rt->laidOutRect(), "plain");
}
