/*
 * Runs UI tests against a live engine: a test builds a canvas, hangs boxes, images and buttons
 * under its game object, then scripts the mouse and steps frames. MouseFrame puts the pointer
 * state into input, and the event system, registered as an engine module, reads it from there
 * while the frame runs.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace enginetest {

// An engine with an event system fed by scripted input, and helpers that build UI objects.
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events = std::make_unique<engine::ui::EventSystem>();
    events->SetInput(&input);
    E().AddModule(events.get());
  }
  // The module leaves the engine before the base tears it down and is freed last, so no freed
  // event system stays registered.
  void TearDown() override {
    E().RemoveModule(events.get());
    EngineTest::TearDown();
    events.reset();
  }

  engine::ui::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    auto* c = engine::GameObject::Create(name)->AddComponent<engine::ui::Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // An object under parent covering r, measured from the parent's bottom-left corner.
  static engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Rect r) {
    engine::GameObject* g = engine::GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<engine::ui::RectTransform>();
    // With anchors and pivot at the bottom-left, the anchored position is the box's corner and
    // sizeDelta its full size: {100, 100, 300, 100} covers x 100..400 and y 100..200.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({r.x, r.y});
    rt->set_sizeDelta({r.width, r.height});
    return g;
  }
  static engine::ui::Image* PlaceImage(engine::GameObject* parent, const std::string& name, engine::Rect r) {
    return Place(parent, name, r)->AddComponent<engine::ui::Image>();
  }
  static engine::ui::Button* PlaceButton(engine::GameObject* parent, const std::string& name, engine::Rect r) {
    engine::GameObject* g = Place(parent, name, r);
    g->AddComponent<engine::ui::Image>();
    return g->AddComponent<engine::ui::Button>();
  }
  // One frame with the mouse at p, held or not.
  void MouseFrame(engine::Vec2 p, bool pressed) {
    input.Mouse(p, pressed);
    Frames(1);
  }
  // The pointer stays at p afterwards, so a control there is left hovered.
  void Click(engine::Vec2 p) {
    MouseFrame(p, true);
    MouseFrame(p, false);
  }

  engine::ui::ScriptedUIInput input;
  std::unique_ptr<engine::ui::EventSystem> events;
};

}  // namespace enginetest
