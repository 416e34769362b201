/*
 * Exercises controls, canvas groups, masks and text through whole frames of a running engine. A
 * test builds a small tree of objects, drives it with the scripted mouse or setters, and compares
 * what listeners recorded, what state a control reports or what the screen list holds. Recorded
 * values pile up in local vectors, so later expectations depend on the earlier steps and their
 * order.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderModule.h"

using namespace engine::ui;
using engine::Color;
using engine::Animator;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::DrawList;
using engine::GameObject;
using engine::ListenerId;
using engine::RenderModule;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;
using enginetest::UITest;

namespace {
class Controls : public UITest {};
}  // namespace

TEST_F(Controls, ButtonListenersComeAndGo) {
  Canvas* canvas = MakeCanvas();
  Button* b = PlaceButton(canvas->gameObject(), "Button", {100, 100, 300, 100});
  std::vector<int> calls;
  ListenerId first = b->onClick.Add([&] { calls.push_back(1); });
  b->onClick.Add([&] { calls.push_back(2); });
  Click({200, 150});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  b->onClick.Remove(first);
  Click({200, 150});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));

  // Not interactable: it still takes the pointer (nothing behind it is clicked) but does nothing.
  b->set_interactable(false);
  Click({200, 150});
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
}

TEST_F(Controls, ToggleNotifiesOnlyRealChangesAndTheSilentSetterNever) {
  Canvas* canvas = MakeCanvas();
  GameObject* g = Place(canvas->gameObject(), "Toggle", {100, 100, 100, 100});
  g->AddComponent<Image>();
  auto* toggle = g->AddComponent<Toggle>();
  Image* check = PlaceImage(g, "Check", {20, 20, 60, 60});
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Frames(1);
  ASSERT_TRUE(toggle->isOn());

  // The check covers 120..180 in both directions, so this point lies on it as well as on the
  // toggle: the click has to reach the toggle through its child.
  Click({150, 150});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  toggle->set_isOn(false);  // no change, no event
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->enabled());
  toggle->set_isOn(true);  // already on
  toggle->set_isOn(false);
  // One false comes from the click and one from the last setter. The two calls that changed
  // nothing and the silent one add no entry.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));

  toggle->set_interactable(false);
  Click({150, 150});
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(Controls, SliderClampsRoundsNotifiesAndDrivesFillAndHandle) {
  Canvas* canvas = MakeCanvas();
  GameObject* g = Place(canvas->gameObject(), "Slider", {100, 100, 1000, 40});
  g->AddComponent<Image>();  // the track takes the pointer
  auto* slider = g->AddComponent<Slider>();
  GameObject* area = Place(g, "Area", {0, 0, 1000, 40});
  GameObject* fill = GameObject::Create("Fill", area->transform());
  auto* fillRt = fill->AddComponent<RectTransform>();
  // With sizeDelta zero the fill's width comes from its anchors alone; a size here would be added
  // to the 750 expected below.
  fillRt->set_sizeDelta({0, 0});
  fill->AddComponent<Image>();
  GameObject* handle = GameObject::Create("Handle", area->transform());
  auto* handleRt = handle->AddComponent<RectTransform>();
  handleRt->set_sizeDelta({20, 0});
  handle->AddComponent<Image>();
  slider->fillRect = fillRt;
  slider->handleRect = handleRt;
  slider->set_maxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  struct Case {
    float set;
    float expect;
  };
  // The order matters: 12 clamps to 10 and -3 to 0, each a change from the value before, while -1
  // clamps to the 0 already there.
  for (Case c : {Case{2.5f, 2.5f}, Case{12, 10}, Case{-3, 0}, Case{-1, 0}}) {
    slider->set_value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect);
  }
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 0}));  // -1 left it at 0: no event
  slider->SetValueWithoutNotify(7.5f);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
  EXPECT_NEAR(fillRt->worldBounds().width, 750, 1e-3f);
  EXPECT_NEAR(handleRt->position().x, 100 + 750, 1e-3f);

  slider->set_wholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 8);

  // Pressing sets the value at the pointer; dragging follows it, past the ends clamped.
  seen.clear();
  // x 400 is 300 into the 1000 wide track, so 0.3 of 10 gives 3. In the next frame 520 gives 5.2,
  // rounded to 5; then 1500 lies past the track's end at 1100 and clamps to 10. The release at the
  // same point changes nothing, so it adds no fourth event.
  MouseFrame({100 + 300, 120}, true);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  MouseFrame({100 + 520, 120}, true);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  MouseFrame({1500, 120}, true);
  MouseFrame({1500, 120}, false);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(seen, (std::vector<float>{3, 5, 10}));

  // Right to left: the fill grows from the right edge.
  slider->direction = Slider::Direction::RightToLeft;
  slider->set_wholeNumbers(false);
  slider->set_value(2);
  // Value 2 of 10 fills 200 of the width, from 900 to the right edge at 1100.
  EXPECT_NEAR(fillRt->worldBounds().x, 100 + 800, 1e-3f);
}

TEST_F(Controls, GroupOpacityMultipliesAndGroupsSwitchInteractionOff) {
  RenderModule render;  // headless: keeps the screen list to look at
  E().AddModule(&render);
  Canvas* canvas = MakeCanvas();
  GameObject* window = Place(canvas->gameObject(), "Window", {0, 0, 1000, 1000});
  auto* outer = window->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  GameObject* panel = Place(window, "Panel", {0, 0, 800, 800});
  auto* inner = panel->AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  Image* img = PlaceImage(panel, "Image", {0, 0, 100, 100});
  img->color = {1, 1, 1, 0.8f};
  Button* button = PlaceButton(panel, "Button", {200, 200, 200, 100});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // Goes through the sorted order, where a command gives a kind and an index into the list for
  // that kind. The image is an earlier sibling than the button, so its quad comes first. -1 stands
  // for no quad, as no alpha expected here is negative.
  auto alphaOfFirstQuad = [&] {
    const DrawList& list = render.screenList();
    for (uint32_t i : list.order())
      if (list.commands()[i].kind == DrawList::Kind::Quad) return list.quads()[list.commands()[i].index].color.a;
    return -1.0f;
  };
  Frames(1);
  // The image's own 0.8 times both groups gives 0.2; AlphaOf covers the groups alone, hence 0.25.
  EXPECT_NEAR(alphaOfFirstQuad(), 0.8f * 0.5f * 0.5f, 1e-5f);
  EXPECT_NEAR(CanvasGroup::AlphaOf(img->gameObject()), 0.25f, 1e-6f);
  // Cuts the outer group off, leaving 0.8 * 0.5 = 0.4.
  inner->ignoreParentGroups = true;
  Frames(1);
  EXPECT_NEAR(alphaOfFirstQuad(), 0.8f * 0.5f, 1e-5f);
  outer->alpha = 0;
  // The inner group must heed its parents again, or the outer zero would not reach the image and
  // the button.
  inner->ignoreParentGroups = false;
  Frames(1);
  EXPECT_EQ(render.screenList().size(), 0u);  // nothing drawn at all

  outer->alpha = 1;
  // The button's own flag is left alone: the group above disables it, and the next frame lets its
  // state catch up.
  outer->interactable = false;
  Frames(1);
  EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
  Click({250, 250});
  EXPECT_EQ(clicks, 0);
  outer->interactable = true;
  Frames(1);
  EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);  // the mouse is still over it
  Click({250, 250});
  EXPECT_EQ(clicks, 1);
  // render is a local, so the engine has to let go of it before the test returns.
  E().RemoveModule(&render);
}

TEST_F(Controls, SpriteSwapShowsThePressedSpriteWhileHeld) {
  Canvas* canvas = MakeCanvas();
  Button* b = PlaceButton(canvas->gameObject(), "Button", {100, 100, 300, 100});
  auto normal = Sprite::FromTexture(Texture::Solid(4, 4, {10, 10, 10, 255}));
  auto pressed = Sprite::FromTexture(Texture::Solid(4, 4, {200, 200, 200, 255}));
  auto* img = b->GetComponent<Image>();
  img->sprite = normal;
  b->transition = Selectable::Transition::SpriteSwap;
  b->spriteState.pressedSprite = pressed;
  std::vector<Selectable::State> states;
  b->onStateChanged.Add([&](Selectable::State s) { states.push_back(s); });
  // The pointer arrives already pressed, so this one frame both enters and presses the button,
  // which is why states begins with Highlighted and then Pressed.
  MouseFrame({200, 150}, true);
  EXPECT_EQ(img->activeSprite(), pressed.get());
  MouseFrame({200, 150}, false);
  EXPECT_EQ(img->activeSprite(), normal.get());  // highlighted has no sprite of its own
  using S = Selectable::State;
  EXPECT_EQ(states, (std::vector<S>{S::Highlighted, S::Pressed, S::Highlighted}));
}

TEST_F(Controls, AnimationTransitionDrivesTheAnimatorByStateNames) {
  Canvas* canvas = MakeCanvas();
  Button* b = PlaceButton(canvas->gameObject(), "Button", {100, 100, 300, 100});
  b->transition = Selectable::Transition::Animation;
  auto* animator = b->gameObject()->AddComponent<Animator>();
  animator->useUnscaledTime = true;
  for (const char* name : {"idle", "pushed"}) {
    AnimatorState st;
    st.name = name;
    animator->states.push_back(st);
  }
  // A transition names the state it leaves, its trigger and the state it enters, with "*" matching
  // whichever state is current. None of them uses Highlighted, so no transition can consume that
  // trigger, and the last check shows that it is cleared all the same.
  animator->transitions = {AnimatorTransition{"*", "Pressed", "pushed"}, AnimatorTransition{"*", "Normal", "idle"}};
  animator->Play("idle");  // it woke before it had states
  Frames(1);
  EXPECT_EQ(animator->currentState(), "idle");
  MouseFrame({200, 150}, true);
  Frames(1);
  EXPECT_EQ(animator->currentState(), "pushed");
  MouseFrame({800, 800}, false);  // released away: Highlighted then Normal
  Frames(1);
  EXPECT_EQ(animator->currentState(), "idle");
  EXPECT_FALSE(animator->IsTriggerSet("Highlighted"));  // stale triggers do not linger
}

TEST_F(Controls, TextAlignmentMasksAndCanvasOrderInTheScreenList) {
  RenderModule render;
  E().AddModule(&render);
  // Created first but given the higher order, so its being drawn last has to come from
  // sortingOrder and not from creation order.
  Canvas* front = MakeCanvas("Front", 2);
  Canvas* back = MakeCanvas("Back", 1);
  PlaceImage(front->gameObject(), "FrontImage", {0, 0, 10, 10});
  GameObject* masked = Place(back->gameObject(), "Masked", {100, 100, 400, 200});
  masked->AddComponent<engine::ui::RectMask2D>();
  struct Case {
    TextAnchor anchor;
    engine::TextAlign align;
    engine::TextVAlign valign;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, engine::TextAlign::Left, engine::TextVAlign::Top},
                        {TextAnchor::MiddleCenter, engine::TextAlign::Center, engine::TextVAlign::Middle},
                        {TextAnchor::LowerRight, engine::TextAlign::Right, engine::TextVAlign::Bottom},
                        {TextAnchor::UpperRight, engine::TextAlign::Right, engine::TextVAlign::Top}};
  for (const Case& c : cases) {
    auto* t = Place(masked, "Label", {0, 0, 400, 100})->AddComponent<Text>();
    t->text = "x";
    t->alignment = c.anchor;
  }
  Frames(1);
  const DrawList& list = render.screenList();
  ASSERT_EQ(list.texts().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& d = list.texts()[i].draw;
    EXPECT_EQ(d.align, cases[i].align) << i;
    EXPECT_EQ(d.valign, cases[i].valign) << i;
    // Picture rows from the top: the label's UI y 100..200 is rows 880..980.
    EXPECT_EQ(d.box, (engine::Rect{100, 880, 400, 100})) << i;
  }
  // The mask clips the labels to its own rectangle; the front canvas draws last.
  const auto& first = list.commands()[list.order().front()];
  ASSERT_EQ(first.kind, DrawList::Kind::Text);
  // clip counts from one, with 0 for no clip, so the rectangle sits at clip - 1. The mask's UI y
  // 100..300 becomes rows 780..980 of the 1080 high picture.
  ASSERT_NE(first.clip, 0);
  EXPECT_EQ(list.clips()[first.clip - 1], (engine::Rect{100, 780, 400, 200}));
  // The back canvas holds only labels, so a quad at the end can only be the front image.
  EXPECT_EQ(list.commands()[list.order().back()].kind, DrawList::Kind::Quad);
  E().RemoveModule(&render);
}
