/*
 * Gives combat tests a physics world in which the airplane and mission are fakes answering from
 * plain fields of the fixture. A test changes a field such as tookOff or altitude, and the next
 * query through Airplane or Context returns the new value. Calls in the other direction, such as
 * KillAirplane or ShowInstantMessage, only raise a counter or store the text for the test to
 * check. The item catalogue is shared by the whole suite, while the player, the world object and
 * the fake mission are set up again for each test.
 */
#pragma once
#include <memory>
#include <string>

#include "data/Items.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/serial/Assets.h"
#include "support/FakeMission.h"

namespace combattest {

// A physics world, the shipped catalogue, and a fake mission with a player airplane object that
// the test moves by hand.
class CombatTest : public enginetest::PhysicsTest {
 protected:
  // Runs once per suite, so the tests share one loaded catalogue and must not leave changes in it.
  // The asset root is global, so it is switched only for the load and then put back for whatever
  // runs next.
  static void SetUpTestSuite() {
    const auto previous = engine::Assets::Root();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    items = new Quorvel::Items();
    items->LoadConfigsNow();
    engine::Assets::SetRoot(previous);
  }
  static void TearDownTestSuite() {
    delete items;
    items = nullptr;
  }
  void SetUp() override {
    PhysicsTest::SetUp();
    // SetUp registers the shared catalogue again for each test because TearDown clears the
    // pointer.
    Quorvel::Items::instance = items;
    // Without gravity, bodies do not fall, so positions set by a test are not disturbed by it.
    engine::Physics2D::set_gravity({0, 0});
    player = engine::GameObject::Create("Player");
    playerRef = player;
    auto plane = std::make_unique<Airplane>();
    // The fakes hold plain back pointers to the fixture, which must be set before anything queries
    // them.
    plane->test = this;
    context.test = this;
    context.airplanes.clear();
    context.airplanes.push_back(std::move(plane));
    // Player and world sit in separate trees, so each gets its own holder for the same context.
    player->AddComponent<fakemission::FakeContextHolder>()->context = &context;
    world = engine::GameObject::Create("Mission");
    world->AddComponent<fakemission::FakeContextHolder>()->context = &context;
  }
  void TearDown() override {
    // The base teardown goes first, while the catalogue is still registered; only the pointer is
    // cleared here, as the suite still owns the items.
    PhysicsTest::TearDown();
    Quorvel::Items::instance = nullptr;
  }
  void PlacePlayer(float x, float y) { player->transform()->set_position({x, y, 0}); }
  // A box collider's object in the fake mission.
  engine::GameObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* g = PhysicsTest::Box(name, at, size);
    g->transform()->SetParent(world->transform());
    return g;
  }
  engine::GameObject* InWorld(const std::string& name) { return engine::GameObject::Create(name, world->transform()); }

  // The airplane and mission the fighting parts see: the fields below.
  struct Airplane final : Quorvel::MissionAirplane {
    CombatTest* test = nullptr;
    engine::GameObject* AirplaneObject() override { return test->playerRef.get(); }
    bool HasTookOff() const override { return test->tookOff; }
    bool HasFailed() const override { return test->failed; }
    float Altitude() const override { return test->altitude; }
    engine::Vec2 Velocity() const override { return {0, 0}; }
    int GunMachineAmount() const override { return test->gunMachineAmount; }
    void KillAirplane() override { ++test->playerKills; }
    void ShakeCamera(float, float) override { ++test->shakes; }
    void ShowEngineFire() override {}
    int UpgradeLevel(int) const override { return test->level; }
    int MaxUpgradeLevel(int) const override { return test->maxLevel; }
  };
  struct Context final : Quorvel::MissionContext {
    CombatTest* test = nullptr;
    float maxHeight() const override { return 2.0f; }
    int currentMission() const override { return test->mission; }
    int weekIndex() const override { return test->week; }
    int defeatCount() const override { return test->defeats; }
    void OnKilledEnemy(int) override { ++test->killsReported; }
    void ShowInstantMessage(const std::string& t, float) override { test->messages.push_back(t); }
  };

  Context context;
  // Objects made below it reach the fake mission, as those on a stage reach theirs.
  engine::GameObject* world = nullptr;
  static inline Quorvel::Items* items = nullptr;
  engine::GameObject* player = nullptr;
  engine::Ref<engine::GameObject> playerRef;
  bool tookOff = true, failed = false;
  float altitude = 1;
  // The defaults agree with each other: with three missions to a week, week 2 begins at mission 4,
  // so mission 5 lies in it.
  int gunMachineAmount = 1, defeats = 0, mission = 5, week = 2, level = 1, maxLevel = 5;
  int playerKills = 0, killsReported = 0, shakes = 0;
  std::vector<std::string> messages;
};

}  // namespace combattest
