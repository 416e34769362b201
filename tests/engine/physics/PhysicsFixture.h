#pragma once
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace enginetest {

// Records the physics callbacks an object receives, as "kind other-name" lines.
struct ContactLog : engine::Component {
  std::vector<std::string> lines;
  std::vector<engine::Collision2D> enters;
  int triggerStays = 0, collisionStays = 0;
  void OnTriggerEnter2D(engine::Collider2D& o) override { lines.push_back("trigger enter " + o.gameObject()->name()); }
  void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStays; }
  void OnTriggerExit2D(engine::Collider2D& o) override { lines.push_back("trigger exit " + o.gameObject()->name()); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    lines.push_back("collision enter " + c.gameObject->name());
    enters.push_back(c);
  }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++collisionStays; }
  void OnCollisionExit2D(const engine::Collision2D& c) override { lines.push_back("collision exit " + c.gameObject->name()); }
};

class PhysicsTest : public EngineTest {
 protected:
  // Tests name layers for themselves; the names the game registered come back afterwards.
  void SetUp() override {
    EngineTest::SetUp();
    for (int i = 0; i < 32; ++i) savedLayerNames_[i] = engine::Layers::Name(i);
  }
  void TearDown() override {
    for (int i = 0; i < 32; ++i) engine::Layers::SetName(i, savedLayerNames_[i]);
    EngineTest::TearDown();
  }
  std::string savedLayerNames_[32];
  static constexpr float kDt = 0.02f;  // one physics step per frame
  // Frames of the current engine (a test may run a second one).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(kDt);
  }

  engine::GameObject* Body(const std::string& name, engine::Vec2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform()->set_position({at.x, at.y, 0});
    g->AddComponent<engine::Rigidbody2D>();
    return g;
  }
  engine::GameObject* Ball(const std::string& name, engine::Vec2 at, float radius = 0.5f) {
    engine::GameObject* g = Body(name, at);
    g->AddComponent<engine::CircleCollider2D>()->set_radius(radius);
    return g;
  }
  engine::GameObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->transform()->set_position({at.x, at.y, 0});
    g->AddComponent<engine::BoxCollider2D>()->set_size(size);
    return g;
  }
  // A flat ground outline at height y from x0 to x1 with a point every `step`.
  engine::GameObject* Ground(float y = 0, float x0 = -50, float x1 = 50, float step = 5) {
    engine::GameObject* g = engine::GameObject::Create("Ground");
    std::vector<engine::Vec2> pts;
    for (float x = x0; x <= x1 + 1e-3f; x += step) pts.push_back({x, y});
    g->AddComponent<engine::EdgeCollider2D>()->set_points(pts);
    return g;
  }
};

}  // namespace enginetest
