#pragma once
// Selectable: base of the controls (Button, Toggle, Slider). It follows the pointer and the
// keyboard focus through the states Normal, Highlighted (pointer over), Pressed, Selected (focused
// while navigating with keys or a gamepad) and Disabled, and shows the state on targetGraphic by a
// colour tint, a sprite swap (the pressed look) or, with Animation, by setting the trigger of the
// state's name ("Normal", "Highlighted", "Pressed", "Selected", "Disabled") on the object's
// Animator; onStateChanged tells listeners in every case. A control is interactable when its own flag and every CanvasGroup above allow it.
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/serial/Field.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;
class RectTransform;

enum class MoveDirection { Left, Right, Up, Down };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  enum class Navigation { None, Automatic, Explicit };

  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    template <class T>
    static void Fields(FieldTable<T>& f) {
      f.Add("normalColor", &ColorBlock::normalColor)
          .Add("highlightedColor", &ColorBlock::highlightedColor)
          .Add("pressedColor", &ColorBlock::pressedColor)
          .Add("selectedColor", &ColorBlock::selectedColor)
          .Add("disabledColor", &ColorBlock::disabledColor);
    }
  };
  struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    template <class T>
    static void Fields(FieldTable<T>& f) {
      f.Add("highlightedSprite", &SpriteState::highlightedSprite)
          .Add("pressedSprite", &SpriteState::pressedSprite)
          .Add("selectedSprite", &SpriteState::selectedSprite)
          .Add("disabledSprite", &SpriteState::disabledSprite);
    }
  };

  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // the graphic on the same object when not set
  ColorBlock colors;
  SpriteState spriteState;
  Navigation navigation = Navigation::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;  // Explicit navigation
  Event<State> onStateChanged;

  bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  // Own flag, active and enabled, and every CanvasGroup above allowing interaction.
  bool IsInteractable() const;
  State currentState() const { return state_; }
  bool isPointerInside() const { return hovered_ > 0; }
  bool isPointerDown() const { return pressed_ > 0; }
  // Focus for keyboard and gamepad navigation.
  void Select();
  bool isSelected() const;

  // The neighbour that a move in this direction reaches (nullptr: none).
  virtual Selectable* FindSelectableOnMove(MoveDirection dir);
  // A move while focused: navigates by default; a slider changes its value along its axis.
  virtual void OnMove(MoveDirection dir);
  // The submit key (Enter, Space, the gamepad's A) while focused; held says whether it is still down.
  virtual void OnSubmit() {}
  void SetSubmitHeld(bool held);

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Enabled selectables, in the order they were enabled.
  static const std::vector<Selectable*>& All();
  // Works out the state again and shows it (called each frame and on every event).
  void RefreshState();

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("interactable", &Selectable::interactable_)
        .Add("transition", &Selectable::transition)
        .Add("targetGraphic", &Selectable::targetGraphic)
        .Add("colors", &Selectable::colors)
        .Add("spriteState", &Selectable::spriteState)
        .Add("navigation", &Selectable::navigation)
        .Add("selectOnUp", &Selectable::selectOnUp)
        .Add("selectOnDown", &Selectable::selectOnDown)
        .Add("selectOnLeft", &Selectable::selectOnLeft)
        .Add("selectOnRight", &Selectable::selectOnRight);
  }

 protected:
  Graphic* target() const;
  RectTransform* rectTransform() const;

 private:
  void ApplyState(State s, bool notify = true);
  bool interactable_ = true;
  State state_ = State::Normal;
  bool stateShown_ = false;
  int hovered_ = 0;  // pointers over it
  int pressed_ = 0;  // pointers holding it down
  bool submitHeld_ = false;
};

std::span<const std::pair<std::string_view, Selectable::Transition>> EnumEntries(Selectable::Transition);
std::span<const std::pair<std::string_view, Selectable::Navigation>> EnumEntries(Selectable::Navigation);

// A push button: onClick runs on a click or on submit while focused.
//   button->onClick.Add([] { ... });  // returns an id for onClick.Remove
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  // Clicks now (when interactable), as a tap or the submit key would.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Selectable::Fields(f);
  }
};

// A switch: a click or submit flips isOn; graphic (the check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;
  // A press by the player (pointer or submit) on the interactable toggle; code that sets isOn
  // raises only onValueChanged.
  Event<> onClick;

  bool isOn() const { return isOn_; }
  // Notifies onValueChanged when the value changes.
  void set_isOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void Start() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Selectable::Fields(f);
    f.Add("isOn", &Toggle::isOn_).Add("graphic", &Toggle::graphic);
  }

 private:
  void Set(bool value, bool notify);
  void UpdateGraphic();
  bool isOn_ = true;
};

// A value between minValue and maxValue shown by fillRect (stretched from the start to the value)
// and handleRect (placed at the value); the pointer sets it by pressing or dragging along its
// axis, and moves along that axis change it by a tenth of the range (or 1 with wholeNumbers).
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void set_minValue(float v);
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool v);
  float value() const;
  // Clamped (and rounded with wholeNumbers); notifies onValueChanged when the value changes.
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void set_normalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnMove(MoveDirection dir) override;
  Selectable* FindSelectableOnMove(MoveDirection dir) override;
  void Start() override;

  template <class T>
  static void Fields(FieldTable<T>& f) {
    Selectable::Fields(f);
    f.Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect)
        .Add("direction", &Slider::direction)
        .Add("minValue", &Slider::min_)
        .Add("maxValue", &Slider::max_)
        .Add("wholeNumbers", &Slider::wholeNumbers_)
        .Add("value", &Slider::value_);
  }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 point);
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

std::span<const std::pair<std::string_view, Slider::Direction>> EnumEntries(Slider::Direction);

}  // namespace engine::ui
