#pragma once
// The on-screen controls of the game overlay: the floating pitch joystick, the arc throttle lever,
// and a reusable two-axis joystick.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/serial/Field.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace Quorvel {

// A stick that appears where the thumb lands: vertical deflection is the pitch, horizontal the
// back-pull. The values stay when the thumb is lifted. Up and Down Arrow trim the pitch.
class AirplaneMobileInputPitchJoystickCtrl : public engine::Component,
                                             public engine::ui::IPointerDownHandler,
                                             public engine::ui::IDragHandler,
                                             public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::RectTransform> Container;
  engine::Ref<engine::ui::RectTransform> HandleRect;
  engine::Ref<engine::ui::RectTransform> BackgroundRect;
  engine::Event<> onInteract;
  // How fast (per second) the command returns to `restValue` while neither a touch nor a pitch key
  // holds it; 0 keeps the last command. The flight school sets both (its trim).
  float levelRate = 0;
  float restValue = 0;

  float GetInputValue() const { return _value; }
  float GetBackPullValue() const { return _valueX; }

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("Container", &AirplaneMobileInputPitchJoystickCtrl::Container)
        .Add("HandleRect", &AirplaneMobileInputPitchJoystickCtrl::HandleRect)
        .Add("BackgroundRect", &AirplaneMobileInputPitchJoystickCtrl::BackgroundRect);
  }

 private:
  engine::Vec3 _containerDefaultPosition{};
  engine::Vec2 _joystickCenter{};
  float _value = 0;
  float _valueX = 0;
  bool _touched = false;
};

// The throttle lever: a knob on an arc from StartPoint (idle) to EndPoint (full), counter-clockwise
// around BackgroundRect. Its angle along the arc is the Slider's value.
class ThrottleSliderCtrl : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::RectTransform> rt;
  engine::Ref<engine::ui::RectTransform> BackgroundRect;
  engine::Ref<engine::ui::RectTransform> StartPoint;
  engine::Ref<engine::ui::RectTransform> EndPoint;
  engine::Ref<engine::ui::Slider> Slider;
  engine::Ref<engine::ui::RectTransform> Liver;

  // Full throttle (a revive).
  void SetMaximum();
  // Puts the knob at a throttle set elsewhere (0 idle .. 1 full), as a drag there would.
  void ShowValue(float value);

  void Awake() override { _Initialise(); }
  void OnPointerDown(engine::ui::PointerEventData&) override {}
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData&) override {}

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("rt", &ThrottleSliderCtrl::rt)
        .Add("BackgroundRect", &ThrottleSliderCtrl::BackgroundRect)
        .Add("StartPoint", &ThrottleSliderCtrl::StartPoint)
        .Add("EndPoint", &ThrottleSliderCtrl::EndPoint)
        .Add("Slider", &ThrottleSliderCtrl::Slider)
        .Add("Liver", &ThrottleSliderCtrl::Liver);
  }

 private:
  friend struct ThrottleSliderCtrlTestAccess;
  float _clampRadius = 250;
  engine::Vec2 _joystickCenter{};
  engine::Vec2 _initialDirection{};
  engine::Vec2 _finalDirection{};
  float _totalAngle = 0;
  void _Initialise();
  void _SetDirection(engine::Vec2 dir);
  void _AlignLiver();
};

}  // namespace Quorvel

// A reusable two-axis joystick (not used by the airplane).
class JoystickComponentCtrl : public engine::Component,
                              public engine::ui::IPointerDownHandler,
                              public engine::ui::IDragHandler,
                              public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::ui::RectTransform> background;
  engine::Ref<engine::ui::RectTransform> handle;
  engine::Ref<engine::ui::RectTransform> Container;
  float handleLimit = 1;
  engine::Vec2 inputVector{};
  engine::Event<> OnTap;

  float Horizontal() const { return inputVector.x; }
  float Vertical() const { return inputVector.y; }
  engine::Vec2 Direction() const { return inputVector; }

  void Awake() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData&) override {}

  template <class T>
  static void Fields(engine::FieldTable<T>& f) {
    f.Add("background", &JoystickComponentCtrl::background)
        .Add("handle", &JoystickComponentCtrl::handle)
        .Add("Container", &JoystickComponentCtrl::Container)
        .Add("handleLimit", &JoystickComponentCtrl::handleLimit);
  }

 private:
  engine::Vec2 _deltaPos{};
  engine::Vec2 _joystickCenter{};
  engine::Vec3 _containerDefaultPosition{};
};
