#pragma once
// Canvas: the root of a tree of UI objects drawn in the screen pass.
//
// A canvas fills the reference picture. Its layout is authored at referenceResolution and scaled to
// the 1920 x 1080 picture (matchWidthOrHeight 0 keeps the width, 1 the height, between them a
// blend); at the default 1920 x 1080 one canvas unit is one reference pixel. Objects draw in
// sibling order, a parent before its children, so later siblings are in front; pointer hits go the
// other way. Canvases draw in the order of sortingOrder (higher in front). A Canvas on an object
// inside another canvas is laid out as part of it but draws (and is hit) as its own canvas.
//
// CanvasGroup multiplies the opacity of everything under it and can make it non-interactable or
// let the pointer through; RectMask2D clips drawing and hits under it to its rectangle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/serial/Field.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {

class Graphic;
class RectTransform;

class Canvas : public Component, public ScreenDrawer {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder = 0;
  Vec2 referenceResolution{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
  float matchWidthOrHeight = 0.5f;
  // Off: the pointer passes through this canvas.
  bool receivesPointer = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Reference pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 size() const;
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  void DrawScreen(DrawList& list) override;
  int screenOrder() const override { return sortingOrder; }

  // Lays out the whole tree now (drawing and hit tests do this themselves).
  void UpdateLayout();

  struct Hit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
  };
  // The frontmost raycast target under a point (UI space), within this canvas only.
  Hit Raycast(Vec2 point);

  // Enabled canvases, frontmost first (highest sortingOrder; equal orders: enabled later first).
  static std::vector<Canvas*> FrontToBack();
  // The frontmost target under a point over every enabled canvas that receives the pointer.
  static Hit RaycastAll(Vec2 point);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("sortingOrder", &Canvas::sortingOrder)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("receivesPointer", &Canvas::receivesPointer);
  }

 private:
  // The objects under the canvas that it draws and hits, in drawing order, with what each brings
  // (its rectangle, graphics, groups, mask, layout); made again after the shape of its own tree changed
  // (GameObject::hierarchyChanges), so that a frame walks a list instead of every object's
  // components.
  struct Entry;
  void EnsureEntries();
  void AddEntries(GameObject* g, int parent);
  template <class Visit>
  void Walk(DrawList* list, Visit&& visit);

  uint64_t enableSerial_ = 0;
  std::vector<Entry> entries_;
  uint64_t entriesBuiltAt_ = 0;
  bool entriesBuilt_ = false;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // On: groups above this one do not affect it.
  bool ignoreParentGroups = false;

  // Effective values for an object, from every group on it and above it.
  static float AlphaOf(const GameObject* object);
  static bool InteractableOf(const GameObject* object);
  static bool BlocksRaycastsOf(const GameObject* object);

  template <class T>
  static void Fields(FieldTable<T>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

// Clips what is drawn under it (and where it can be hit) to its rectangle's axis-aligned bounds.
class RectMask2D : public Component {
 public:
  template <class T>
  static void Fields(FieldTable<T>&) {}
};

}  // namespace engine::ui
