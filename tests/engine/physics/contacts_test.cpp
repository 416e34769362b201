#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;
using enginetest::PhysicsTest;

namespace {
using Lines = std::vector<std::string>;

// Takes the other side out of the world from inside a callback, in the ways game code does.
struct Remover : Component {
  enum Mode { kDeactivate, kDestroyNow } mode = kDeactivate;
  int calls = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++calls;
    if (mode == kDeactivate) other.gameObject()->SetActive(false);
    else Engine::Get().DestroyImmediate(other.gameObject());
  }
  void OnTriggerStay2D(Collider2D&) override { ++calls; }
  void OnTriggerExit2D(Collider2D&) override { ++calls; }
};
}  // namespace

TEST_F(PhysicsTest, TriggerReportsEnterOnceAndExitOnce) {
  GameObject* zone = Box("Zone", {0, 0}, {4, 1});
  zone->GetComponent<BoxCollider2D>()->set_isTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  // The falling body's trigger sits on a child: the child and the body's object both hear of it.
  GameObject* ball = Ball("Ball", {0, 5});
  GameObject* feet = GameObject::Create("Feet", ball->transform());
  feet->transform()->set_localPosition({0, -0.6f, 0});
  auto* feetCircle = feet->AddComponent<CircleCollider2D>();
  feetCircle->set_radius(0.3f);
  feetCircle->set_isTrigger(true);
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* feetLog = feet->AddComponent<ContactLog>();
  Steps(150);  // falls through the zone and far below it
  ASSERT_LT(ball->transform()->position().y, -5);
  // Ball's solid circle and the feet trigger are two colliders: the zone meets each once.
  EXPECT_EQ(zoneLog->lines, (Lines{"trigger enter Feet", "trigger enter Ball", "trigger exit Feet", "trigger exit Ball"}));
  EXPECT_EQ(feetLog->lines, (Lines{"trigger enter Zone", "trigger exit Zone"}));
  EXPECT_EQ(ballLog->lines, (Lines{"trigger enter Zone", "trigger enter Zone", "trigger exit Zone", "trigger exit Zone"}));
  EXPECT_GT(feetLog->triggerStays, 0);
  EXPECT_EQ(zoneLog->collisionStays, 0);
}

TEST_F(PhysicsTest, ChainCollisionIsOnePairWithImpactData) {
  GameObject* ground = Ground(0, -50, 50, 0.5f);  // many edges
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* ball = Ball("Ball", {0, 5.5f});
  auto* log = ball->AddComponent<ContactLog>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->set_mass(2);
  Steps(60);
  ASSERT_EQ(log->enters.size(), 1u);
  const Collision2D& hit = log->enters[0];
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.otherRigidbody, rb);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Dropped 5 units: it meets the ground at about sqrt(2 g h) = 9.9 downwards, which is the
  // ground's velocity relative to the ball.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 5), 0.4f);
  ASSERT_GE(hit.contactCount, 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.05f);
  EXPECT_GT(hit.normalImpulse(), 2 * 9.0f);  // about m * v to stop it
  ASSERT_EQ(groundLog->enters.size(), 1u);
  EXPECT_NEAR(groundLog->enters[0].contacts[0].normal.y, -1, 1e-3f);
  EXPECT_NEAR(groundLog->enters[0].relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

  rb->set_velocity({8, 0});  // rolls across dozens of edges: still the one pair
  Steps(100);
  EXPECT_GT(rb->position().x, 10);
  EXPECT_EQ(log->lines, (Lines{"collision enter Ground"}));
  EXPECT_GT(log->collisionStays, 50);
  EXPECT_EQ(Physics2D::Get().touchingPairs(), 1u);
  rb->set_velocity({0, 30});
  Steps(10);
  EXPECT_EQ(log->lines, (Lines{"collision enter Ground", "collision exit Ground"}));
  EXPECT_EQ(groundLog->lines, (Lines{"collision enter Ball", "collision exit Ball"}));
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhatMeets) {
  Layers::SetName(8, "Ground");
  Layers::SetName(9, "Ghost");
  GameObject* ground = Ground();
  ground->set_layer(8);
  GameObject* zone = Box("Zone", {10, 2}, {4, 4});
  zone->set_layer(8);
  zone->GetComponent<BoxCollider2D>()->set_isTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* solid = Ball("Solid", {0, 3});
  GameObject* ghost = Ball("Ghost", {10, 3});
  ghost->set_layer(9);
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1u << 9), 0u);
  Steps(100);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);  // rests on the ground
  EXPECT_LT(ghost->transform()->position().y, -5);              // went through ground and zone
  EXPECT_TRUE(zoneLog->lines.empty());

  // A layer change at run time takes effect at the next step.
  solid->set_layer(9);
  Steps(30);
  EXPECT_LT(solid->transform()->position().y, 0);
  Physics2D::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, SettingsFromJson) {
  Layers::SetName(10, "Bullet");
  Json good = Json::parse(R"({"gravity": [0, -5], "ignoreLayerCollisions": [["Bullet", "Bullet"], [10, 0]]})");
  std::string err;
  ASSERT_TRUE(Physics2D::ApplySettings(good, "physics.json", err)) << err;
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -5}));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 10));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 10));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 0));

  struct Bad {
    const char* doc;
    const char* says;
  } bad[] = {
      {R"({"ignoreLayerCollisions": [["Bullet", "Nowhere"]]})", "ignoreLayerCollisions[0]': unknown layer \"Nowhere\""},
      {R"({"ignoreLayerCollisions": [[0, 40]]})", "unknown layer 40"},
      {R"({"gravity": [0]})", "field 'gravity': expected [x, y]"},
      {R"({"gravty": [0, 1]})", "field 'gravty': unknown field"},
  };
  for (const Bad& b : bad) {
    err.clear();
    EXPECT_FALSE(Physics2D::ApplySettings(Json::parse(b.doc), "physics.json", err));
    EXPECT_EQ(err.rfind("physics.json: ", 0), 0u) << err;
    EXPECT_NE(err.find(b.says), std::string::npos) << err;
  }
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 10));  // a bad document changes nothing
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -5}));

  WriteAsset("physics.json", R"({"gravity": [0, -1], "ignoreLayerCollisions": [)");
  EXPECT_FALSE(Physics2D::LoadSettings("physics.json", err));
  EXPECT_EQ(err.rfind("physics.json:1:", 0), 0u) << err;
  EXPECT_FALSE(Physics2D::LoadSettings("missing.json", err));
  EXPECT_NE(err.find("missing.json"), std::string::npos) << err;
  WriteAsset("physics.json", R"({"gravity": [0, -1]})");
  ASSERT_TRUE(Physics2D::LoadSettings("physics.json", err)) << err;
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -1}));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(10, 10));  // the file gives the whole matrix
}

TEST_F(PhysicsTest, LeavingTheWorldSendsExitsAtOnce) {
  GameObject* ground = Ground();
  GameObject* plane = Ball("Plane", {0, 0.5f});
  GameObject* check = GameObject::Create("GroundCheck", plane->transform());
  check->transform()->set_localPosition({0, -0.5f, 0});
  check->AddComponent<BoxCollider2D>()->set_isTrigger(true);
  auto* log = check->AddComponent<ContactLog>();
  Steps(5);
  ASSERT_EQ(log->lines, (Lines{"trigger enter Ground"}));
  ground->SetActive(false);  // the exit comes now, not at the next step
  EXPECT_EQ(log->lines, (Lines{"trigger enter Ground", "trigger exit Ground"}));
  ground->SetActive(true);
  plane->transform()->set_position({0, 0.5f, 0});
  Steps(2);
  EXPECT_EQ(log->lines.back(), "trigger enter Ground");
  log->lines.clear();
  check->GetComponent<BoxCollider2D>()->set_enabled(false);  // this side's own collider: it is told too
  EXPECT_EQ(log->lines, (Lines{"trigger exit Ground"}));
  check->GetComponent<BoxCollider2D>()->set_enabled(true);
  Steps(2);
  log->lines.clear();
  Destroy(ground);  // at the end of the frame
  Steps(1);
  EXPECT_EQ(log->lines, (Lines{"trigger exit Ground"}));
}

TEST_F(PhysicsTest, CallbacksMayTakeTheOtherSideAway) {
  for (auto mode : {Remover::kDeactivate, Remover::kDestroyNow}) {
    GameObject* zone = Box("Zone", {0, 0}, {2, 2});
    zone->GetComponent<BoxCollider2D>()->set_isTrigger(true);
    auto* remover = zone->AddComponent<Remover>();
    remover->mode = mode;
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {  // all arrive in the same step
      GameObject* b = Ball("Ball" + std::to_string(i), {-0.6f + 0.6f * i, 1.3f}, 0.25f);
      b->AddComponent<ContactLog>();
      balls.push_back(b);
    }
    Steps(30);
    // An enter and, as each ball leaves the world, its exit; no stays for the departed.
    EXPECT_EQ(remover->calls, 6) << mode;
    if (mode == Remover::kDeactivate) {
      for (GameObject* b : balls) {
        EXPECT_FALSE(b->activeSelf());
        // Gone before its turn came: inactive components hear nothing.
        EXPECT_TRUE(b->GetComponent<ContactLog>()->lines.empty());
        Destroy(b);
      }
    }
    Destroy(zone);
    Steps(1);
  }
}

TEST_F(PhysicsTest, OverlapCircleFiltersByMaskInAStableOrder) {
  auto build = [this](std::vector<std::string>& names) {
    Layers::SetName(8, "Enemy");
    Layers::SetName(9, "Scenery");
    GameObject* ground = Ground(0, -100, 100, 2);
    ground->set_layer(9);
    const float xs[] = {6, -3, 2, 9, -8, 4};
    for (int i = 0; i < 6; ++i) {
      GameObject* g = Box("Enemy" + std::to_string(i), {xs[i], 1}, {1, 1});
      g->set_layer(i == 3 ? 9 : 8);
    }
    GameObject* flyer = Ball("Flyer", {1, 5});
    flyer->set_layer(8);
    flyer->GetComponent<Rigidbody2D>()->set_gravityScale(0);
    GameObject* off = Box("Disabled", {0, 1}, {1, 1});
    off->set_layer(8);
    off->GetComponent<BoxCollider2D>()->set_enabled(false);
    Steps(2);
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 1}, 8.6f, Layers::Mask({"Enemy"}))) names.push_back(c->gameObject()->name());
    // The ground chain is met once, however many edges the circle covers.
    auto all = Physics2D::OverlapCircleAll({0, 1}, 8.6f);
    int grounds = 0;
    for (Collider2D* c : all) grounds += c->gameObject()->name() == "Ground";
    EXPECT_EQ(grounds, 1);
  };
  std::vector<std::string> first, second;
  build(first);
  {
    Engine other;  // a second run from scratch
    build(second);
  }
  EXPECT_EQ(first, (Lines{"Enemy2", "Enemy1", "Enemy5", "Flyer", "Enemy0", "Enemy4"}));
  EXPECT_EQ(first, second);
  std::vector<Collider2D*> out;
  EXPECT_EQ(Physics2D::OverlapCircle({2, 1}, 0.1f, out, Layers::Mask({"Enemy"})), 1);
  EXPECT_EQ(out[0]->gameObject()->name(), "Enemy2");
  EXPECT_EQ(Physics2D::OverlapCircle({2, 1}, 0.1f, out, Layers::Mask({"Scenery"})), 0);
}
