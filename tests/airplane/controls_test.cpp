// The touch controls: the floating pitch joystick, the arc throttle lever and the reusable joystick.
#include <gtest/gtest.h>

#include "airplane/AirplaneTestAccess.h"
#include "airplane/TouchControls.h"
#include "engine/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace Quorvel;
using enginetest::EngineTest;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;

namespace {

// Each rect is built in code, so the expected numbers follow from the positions and sizes written
// in the test itself. References are assigned before Awake is called by hand, and handlers get
// made-up pointer events directly.
class TouchControls : public EngineTest {
 protected:
  // Without a parent the rect is a root object; with one, the position is relative to that parent,
  // so a knob at {0, 0} sits in the middle of its container.
  RectTransform* Rect(const char* name, engine::Vec2 at, engine::Vec2 size = {0, 0}, engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* r = go->AddComponent<RectTransform>();
    r->set_sizeDelta(size);
    r->set_anchoredPosition(at);
    return r;
  }
  static PointerEventData At(engine::Vec2 p) {
    PointerEventData e;
    e.position = p;
    return e;
  }
};

TEST_F(TouchControls, PitchJoystickFloatsUnderTheThumbAndKeepsItsLastValue) {
  auto* container = Rect("Container", {300, 200});
  auto* background = Rect("Background", {0, 0}, {200, 200}, container->gameObject());
  auto* knob = Rect("Handle", {0, 0}, {60, 60}, container->gameObject());
  auto* stick = engine::GameObject::Create("Joystick")->AddComponent<AirplaneMobileInputPitchJoystickCtrl>();
  stick->Container = container;
  stick->BackgroundRect = background;
  stick->HandleRect = knob;
  stick->Awake();
  int touches = 0;
  stick->onInteract.Add([&] { ++touches; });

  // The container's home is (300, 200), far from this touch, so it has to move for the check on
  // its position to pass.
  auto down = At({800, 500});
  stick->OnPointerDown(down);
  EXPECT_EQ(touches, 1);
  EXPECT_NEAR(container->position().x, 800, 1e-3f);
  // Twice the ring's radius straight up: a unit deflection, the knob on the ring.
  auto drag = At({800, 700});
  // The ring is 200 wide, so its radius is 100. The drag is 200 up from the touch, a raw
  // deflection of 2, cut to 1.
  stick->OnDrag(drag);
  EXPECT_FLOAT_EQ(stick->GetInputValue(), 1);
  EXPECT_FLOAT_EQ(stick->GetBackPullValue(), 0);
  EXPECT_NEAR(knob->anchoredPosition().y, 100, 1e-3f);
  // Half way to the left and down: proportional inside the ring.
  auto inside = At({750, 450});
  // The offset (-50, -50) over the radius 100 gives -0.5 on both axes. Its length, about 0.71, is
  // inside the ring, so nothing is cut.
  stick->OnDrag(inside);
  EXPECT_FLOAT_EQ(stick->GetInputValue(), -0.5f);
  EXPECT_FLOAT_EQ(stick->GetBackPullValue(), -0.5f);
  // Lifting the thumb puts the stick back but keeps the command.
  auto back = At({800, 700});
  // Deflect fully again before the release, so that a kept command (1) can be told from a reset
  // one (0).
  stick->OnDrag(back);
  auto up = At({800, 700});
  stick->OnPointerUp(up);
  EXPECT_FLOAT_EQ(stick->GetInputValue(), 1);
  EXPECT_NEAR(container->anchoredPosition().x, 300, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(TouchControls, ThrottleLeverStaysOnItsArc) {
  // Centre at (500, 300); idle points right, full points up: a quarter turn counter-clockwise.
  auto* centre = Rect("Background", {500, 300});
  auto* start = Rect("Start", {700, 300});
  auto* end = Rect("End", {500, 500});
  auto* knob = Rect("Knob", {200, 0}, {40, 40}, centre->gameObject());
  auto* liver = Rect("Liver", {0, 0}, {10, 10}, centre->gameObject());
  auto* sliderGo = engine::GameObject::Create("Slider");
  sliderGo->AddComponent<RectTransform>();
  auto* slider = sliderGo->AddComponent<engine::ui::Slider>();
  auto* lever = engine::GameObject::Create("Lever")->AddComponent<ThrottleSliderCtrl>();
  lever->rt = knob;
  lever->BackgroundRect = centre;
  lever->StartPoint = start;
  lever->EndPoint = end;
  lever->Slider = slider;
  lever->Liver = liver;
  lever->Awake();
  // Seen from the centre, Start lies at (200, 0) and End at (0, 200): a sweep of 90 degrees on a
  // radius of 200.
  EXPECT_NEAR(ThrottleSliderCtrlTestAccess::totalAngle(*lever), 90, 1e-3f);
  EXPECT_NEAR(ThrottleSliderCtrlTestAccess::clampRadius(*lever), 200, 1e-3f);

  // The value is the touch's angle around the centre over 90. (600, 400) is at 45 degrees, so 0.5.
  // (300, 400) is at about 153, past the end, so 1. (600, 100) is at about -63, before the start,
  // so 0. The last is at 15, as tan 15 is 0.26795, so 1/6.
  struct Case {
    engine::Vec2 touch;
    float value;
  } cases[] = {{{600, 400}, 0.5f}, {{300, 400}, 1}, {{600, 100}, 0}, {{900, 300 + 400 * 0.26795f}, 1.0f / 6}};
  for (const Case& c : cases) {
    auto e = At(c.touch);
    lever->OnDrag(e);
    EXPECT_NEAR(slider->value(), c.value, 1e-3f) << c.touch.x << "," << c.touch.y;
    // The touches lie about 141 to 414 from the centre, yet the knob stays at 200: only the angle
    // of a touch counts.
    EXPECT_NEAR(knob->anchoredPosition().Length(), 200, 1e-2f);
  }
  // Back to idle first, so that SetMaximum has the whole arc to travel.
  auto e = At({600, 100});
  lever->OnDrag(e);
  lever->SetMaximum();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_NEAR(liver->transform()->localRotation(), 90, 1e-2f) << "the lever points at the knob";
}

TEST_F(TouchControls, ReusableJoystickFollowsTheDragFromWhereTheKnobWasTaken) {
  auto* container = Rect("Container", {400, 400});
  auto* background = Rect("Background", {0, 0}, {100, 100}, container->gameObject());
  auto* knob = Rect("Handle", {10, 0}, {20, 20}, container->gameObject());
  auto* stick = engine::GameObject::Create("Stick")->AddComponent<JoystickComponentCtrl>();
  stick->background = background;
  stick->handle = knob;
  stick->Container = container;
  stick->handleLimit = 0.5f;
  stick->Awake();
  auto down = At({415, 400});  // on the knob, 5 right of its middle
  stick->OnPointerDown(down);
  // The 5 between the touch and the knob's middle is taken off: (440 - 5 - 400) / 50 = 0.7.
  // Without it the result would be 0.8.
  auto drag = At({440, 400});
  stick->OnDrag(drag);
  EXPECT_NEAR(stick->Horizontal(), 0.7f, 1e-4f);
  EXPECT_NEAR(knob->anchoredPosition().x, 0.7f * 50 * 0.5f, 1e-3f) << "travel times the handle limit";
  // The x of 405 cancels the same 5, leaving (0, 200), four radii straight up, which is cut to (0,
  // 1).
  auto far = At({405, 600});  // far up: a unit deflection
  stick->OnDrag(far);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-4f);
}

}  // namespace
