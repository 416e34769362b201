/*
 * Lets combat code run without a real mission by answering CombatWorld's hooks from plain fields.
 * A test sets fields such as altitude or failed, and the next hook call sees the new value; kills,
 * shakes and messages come back through other hooks into counters and a list. The catalogue is
 * loaded once per suite and lent to each test through Items::instance, while the player and the
 * hooks are set up anew every time.
 */
#pragma once
#include <memory>
#include <string>

#include "data/Items.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/serial/Assets.h"
#include "mission/CombatWorld.h"

namespace combattest {

// A physics world, the shipped catalogue, and a fake mission with a player airplane object that
// the test moves by hand.
class CombatTest : public enginetest::PhysicsTest {
 protected:
  static void SetUpTestSuite() {
    // The asset root is shared by the whole program, so it is put back once the catalogue is
    // loaded.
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
    Quorvel::Items::instance = items;
    engine::Physics2D::set_gravity({0, 0});
    player = engine::GameObject::Create("Player");
    playerRef = player;
    auto& w = Quorvel::CombatWorld::Get();
    w.Reset();
    w.player = [this] { return playerRef.get(); };
    w.playerTookOff = [this] { return tookOff; };
    w.playerFailed = [this] { return failed; };
    w.playerAltitude = [this] { return altitude; };
    w.playerVelocity = [] { return engine::Vec2{0, 0}; };
    w.gunMachineAmount = [this] { return gunMachineAmount; };
    w.killPlayer = [this] { ++playerKills; };
    w.missionExists = [] { return true; };
    w.maxHeight = [] { return 2.0f; };
    w.defeatCount = [this] { return defeats; };
    w.currentMission = [this] { return mission; };
    w.weekIndex = [this] { return week; };
    w.onKilledEnemy = [this](Quorvel::EnemyBaseCtrl*) { ++killsReported; };
    // Ignores the upgrade type: one level stands for all of them.
    w.upgradeLevel = [this](int) { return level; };
    w.maxUpgradeLevel = [this](int) { return maxLevel; };
    w.showInstantMessage = [this](const std::string& t, float) { messages.push_back(t); };
    w.shakeCamera = [this](float, float) { ++shakes; };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    Quorvel::CombatWorld::Get().Reset();
    Quorvel::CombatWorld::InstallGameHooks();  // back to the game's own for the tests that follow
    PhysicsTest::TearDown();
    // Only the pointer is cleared; the suite still owns the catalogue and deletes it at its end.
    Quorvel::Items::instance = nullptr;
  }
  void PlacePlayer(float x, float y) { player->transform()->set_position({x, y, 0}); }

  static inline Quorvel::Items* items = nullptr;
  engine::GameObject* player = nullptr;
  engine::Ref<engine::GameObject> playerRef;
  bool tookOff = true, failed = false;
  float altitude = 1;
  int gunMachineAmount = 1, defeats = 0, mission = 5, week = 2, level = 1, maxLevel = 5;
  int playerKills = 0, killsReported = 0, shakes = 0;
  std::vector<std::string> messages;
};

}  // namespace combattest
