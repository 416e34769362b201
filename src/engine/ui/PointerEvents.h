#pragma once
// Pointer events and the interfaces that receive them. A component implements the interfaces it
// wants; the event system sends each event to the first enabled component implementing it on the
// object that was hit or on one of its parents.
//
//   struct Stick : engine::Component, engine::IPointerDownHandler, engine::IDragHandler {
//     void OnPointerDown(engine::PointerEventData& e) override { centre = e.position; }
//     void OnDrag(engine::PointerEventData& e) override { offset = e.position - centre; }
//   };
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {


struct PointerEventData {
  int pointerId = 0;           // the mouse is 0, touches count from 1
  Vec2 position;               // UI space (reference pixels, y up)
  Vec2 delta;                  // movement since the last event of this pointer
  Vec2 pressPosition;          // where it went down
  GameObject* pointerEnter = nullptr;    // what it is over (the hit object)
  GameObject* pointerPress = nullptr;    // the object that took the down
  GameObject* pointerDrag = nullptr;     // the object that takes the drag
  bool dragging = false;
  // A down handler may clear it so that the drag starts with the first movement.
  bool useDragThreshold = true;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Sent on release over the object that took the down (unless a different object took a drag).
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
// Sent every frame the pointer moves while held, once it has moved past the drag threshold.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
