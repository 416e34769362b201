#include <gtest/gtest.h>

#include "UIFixture.h"

using namespace engine;
using namespace engine::ui;
using enginetest::UITest;

namespace {
// Writes every pointer event it gets as "<name>:<event>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  std::vector<std::string>* log = nullptr;
  bool withoutThreshold = false;
  Vec2 lastDrag;
  void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
  void OnPointerDown(PointerEventData& e) override {
    Note("down");
    if (withoutThreshold) e.useDragThreshold = false;
  }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    lastDrag = e.position;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Takes only drags (a scrolling list).
struct DragOnly : Component, IDragHandler, IBeginDragHandler {
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":begin"); }
  void OnDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":drag"); }
};

class Pointer : public UITest {
 protected:
  Recorder* Target(GameObject* parent, const std::string& name, Rect r) {
    GameObject* g = Place(parent, name, r);
    g->AddComponent<Image>();
    auto* rec = g->AddComponent<Recorder>();
    rec->log = &log;
    return rec;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using Events = std::vector<std::string>;
}  // namespace

TEST_F(Pointer, LaterSiblingsAreInFrontAndEventsBubbleToParents) {
  Canvas* canvas = MakeCanvas();
  Recorder* a = Target(canvas->gameObject(), "A", {100, 100, 400, 400});
  PlaceImage(a->gameObject(), "A1", {300, 300, 200, 200});  // no handler: A takes its events
  Target(canvas->gameObject(), "B", {350, 350, 400, 400});

  Click({450, 450});  // A, A1 and B overlap here
  EXPECT_EQ(Take(), (Events{"B:down", "B:up", "B:click"}));
  Click({200, 200});
  EXPECT_EQ(Take(), (Events{"A:down", "A:up", "A:click"}));

  a->transform()->SetAsLastSibling();  // A and its child now in front of B
  Click({450, 450});
  EXPECT_EQ(Take(), (Events{"A:down", "A:up", "A:click"}));
  Click({700, 700});  // only B
  EXPECT_EQ(Take(), (Events{"B:down", "B:up", "B:click"}));
  Click({1500, 900});  // nothing there
  EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, BlockersGroupsAndCanvasOrder) {
  Canvas* back = MakeCanvas("Back", 0);
  Target(back->gameObject(), "Button", {100, 100, 200, 100});

  // A full-screen image in front, with no handler, stops the pointer.
  Canvas* front = MakeCanvas("Front", 5);
  Image* blocker = PlaceImage(front->gameObject(), "Blocker", {0, 0, 1920, 1080});
  blocker->color = Color::Clear();  // invisible still blocks
  Click({150, 150});
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(events->IsPointerOverUI());

  struct Step {
    const char* what;
    std::function<void()> let, undo;
  };
  auto* group = blocker->gameObject()->AddComponent<CanvasGroup>();
  const Step steps[] = {
      {"not a raycast target", [&] { blocker->raycastTarget = false; }, [&] { blocker->raycastTarget = true; }},
      {"group lets the pointer through", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
      {"canvas does not take the pointer", [&] { front->receivesPointer = false; }, [&] { front->receivesPointer = true; }},
      {"blocker hidden", [&] { blocker->gameObject()->SetActive(false); }, [&] { blocker->gameObject()->SetActive(true); }},
      {"front canvas ordered behind", [&] { front->sortingOrder = -1; }, [&] { front->sortingOrder = 5; }},
  };
  for (const Step& s : steps) {
    s.let();
    Click({150, 150});
    EXPECT_EQ(Take(), (Events{"Button:down", "Button:up", "Button:click"})) << s.what;
    s.undo();
    Click({150, 150});
    EXPECT_TRUE(Take().empty()) << s.what << " (undone)";
  }

  // A group above a child with ignoreParentGroups: the child blocks again.
  group->blocksRaycasts = false;
  GameObject* inner = Place(blocker->gameObject(), "Inner", {100, 100, 50, 50});
  inner->AddComponent<Image>();
  inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  Click({120, 120});
  EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, ClickNeedsReleaseOverTheSameTargetAndUpGoesToThePressed) {
  Canvas* canvas = MakeCanvas();
  Target(canvas->gameObject(), "A", {100, 100, 200, 200});
  Target(canvas->gameObject(), "B", {600, 100, 200, 200});

  MouseFrame({150, 150}, true);
  MouseFrame({650, 150}, true);  // dragged over to B
  MouseFrame({650, 150}, false);
  EXPECT_EQ(Take(), (Events{"A:down", "A:begin", "A:drag", "A:up", "A:end"}));

  // Moving less than the drag threshold is no drag; the click still counts.
  MouseFrame({150, 150}, true);
  MouseFrame({152, 151}, true);
  MouseFrame({152, 151}, false);
  EXPECT_EQ(Take(), (Events{"A:down", "A:up", "A:click"}));

  // A drag over the same object ends in a click on it.
  MouseFrame({150, 150}, true);
  MouseFrame({200, 180}, true);
  MouseFrame({210, 190}, true);
  MouseFrame({210, 190}, false);
  EXPECT_EQ(Take(), (Events{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:click", "A:end"}));
}

TEST_F(Pointer, AParentTakingTheDragEndsTheChildsPress) {
  Canvas* canvas = MakeCanvas();
  GameObject* list = Place(canvas->gameObject(), "List", {100, 100, 800, 600});
  list->AddComponent<Image>();
  list->AddComponent<DragOnly>()->log = &log;
  GameObject* item = Place(list, "Item", {0, 0, 800, 100});
  item->AddComponent<Image>();
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  MouseFrame({300, 150}, true);
  EXPECT_TRUE(button->isPointerDown());
  MouseFrame({300, 250}, true);  // the list scrolls
  EXPECT_FALSE(button->isPointerDown());
  MouseFrame({300, 150}, true);
  MouseFrame({300, 150}, false);  // released back over the item: still no click
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Take(), (Events{"List:begin", "List:drag", "List:drag"}));
}

TEST_F(Pointer, TouchesAreHandledAloneAndTogether) {
  Canvas* canvas = MakeCanvas();
  Recorder* stick = Target(canvas->gameObject(), "Stick", {0, 0, 600, 1080});
  stick->withoutThreshold = true;  // a floating joystick follows the first pixel
  Recorder* lever = Target(canvas->gameObject(), "Lever", {1320, 0, 600, 1080});

  input.Touch(1, {300, 300});
  input.Touch(2, {1600, 300});
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Stick:down", "Lever:down"}));

  input.Touch(1, {301, 300});  // one pixel: past a switched-off threshold
  input.Touch(2, {1601, 300});  // one pixel: under the threshold
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Stick:begin", "Stick:drag"}));
  EXPECT_EQ(stick->lastDrag, (Vec2{301, 300}));

  input.Touch(2, {1600, 500});
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Lever:begin", "Lever:drag"}));
  EXPECT_EQ(lever->lastDrag, (Vec2{1600, 500}));

  input.Lift(1);  // the finger leaves: up where it was, even though the other stays down
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Stick:up", "Stick:click", "Stick:end"}));
  input.Lift(2);
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Lever:up", "Lever:click", "Lever:end"}));
}

TEST_F(Pointer, HoverHighlightsAndPressShowsThePressedLook) {
  Canvas* canvas = MakeCanvas();
  Button* b = PlaceButton(canvas->gameObject(), "Button", {100, 100, 300, 100});
  GameObject* label = Place(b->gameObject(), "Label", {0, 0, 300, 100});
  label->AddComponent<Text>()->raycastTarget = true;  // a child target keeps the parent hovered
  Frames(1);
  EXPECT_EQ(b->currentState(), Selectable::State::Normal);
  MouseFrame({150, 150}, false);
  EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
  MouseFrame({150, 150}, true);
  EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
  MouseFrame({800, 800}, true);  // held but moved off
  EXPECT_EQ(b->currentState(), Selectable::State::Normal);
  MouseFrame({150, 150}, false);
  EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
  MouseFrame({800, 800}, false);
  EXPECT_EQ(b->currentState(), Selectable::State::Normal);
  EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(Pointer, MasksLimitHitsAndTheSafeAreaFollowsItsSetting) {
  Canvas* canvas = MakeCanvas();
  GameObject* view = Place(canvas->gameObject(), "View", {100, 100, 200, 200});
  view->AddComponent<RectMask2D>();
  Target(view, "Item", {0, 150, 200, 200});  // sticks out above the view
  Click({200, 400});  // on the item, but outside the view
  EXPECT_TRUE(Take().empty());
  Click({200, 280});
  EXPECT_EQ(Take(), (Events{"Item:down", "Item:up", "Item:click"}));

  EXPECT_EQ(SafeArea(), (Rect{0, 0, 1920, 1080}));
  SetSafeAreaInsets(80, 0, 80, 40);  // a notch on each side and a status bar
  EXPECT_EQ(SafeArea(), (Rect{80, 0, 1760, 1040}));
  SetSafeAreaInsets(0, 0, 0, 0);
}
