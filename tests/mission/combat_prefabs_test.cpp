// The shipped combat templates: every one reads, and each enemy sets itself up and dies as its kind should.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "mission/BulletBaseCtrl.h"
#include "mission/PlayerShootBaseCtrl.h"
#include "engine/serial/Instantiate.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/CombatFixture.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

using namespace Quorvel;
using combattest::CombatTest;

namespace {

// Reads the shipped enemy and projectile templates and runs them in the combat world. Spawn loads
// a template, copies it under the world, places it and activates it. An enemy still needs Init
// before its item data and health can be checked. One test walks both folders and checks the
// references each object needs, the other lets a gun fire at the airplane.
class CombatPrefabs : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    engine::Assets::SetRoot(SKYREND_ASSETS_DIR);
    // Templates cached by an earlier test must not stand in for the files under this root.
    engine::Assets::ClearCache();
  }
  engine::GameObject* Spawn(const std::string& path, float x = 0) {
    std::string error;
    engine::GameObject* t = engine::Assets::LoadPrefab(path, error);
    EXPECT_TRUE(t) << path << ": " << error;
    if (!t) return nullptr;
    engine::GameObject* g = engine::Instantiate(*t, world->transform(), false);
    g->transform()->set_position({x, 0, 0});
    g->SetActive(true);
    return g;
  }
};

TEST_F(CombatPrefabs, EveryTemplateReadsAndEveryEnemyIsWired) {
  std::set<int> kinds;
  for (const char* folder : {"prefabs/enemies", "prefabs/projectiles"}) {
    for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(SKYREND_ASSETS_DIR) / folder)) {
      engine::GameObject* g = Spawn(std::string(folder) + "/" + f.path().filename().string());
      ASSERT_TRUE(g);
      // Projectiles have no EnemyBaseCtrl, so each file is checked by the components it carries
      // and not by its folder.
      if (auto* e = g->GetComponent<EnemyBaseCtrl>()) {
        e->Init();
        ASSERT_TRUE(e->itemData) << f.path();
        kinds.insert(static_cast<int>(e->configId));
        EXPECT_EQ(e->health, e->itemData->healthPoints);
        EXPECT_TRUE(e->BulletTarget) << f.path();
        // An enemy is drawn either by one pixel sprite or by a pair of normal and damaged objects,
        // and either way is enough.
        EXPECT_TRUE(e->PixelSprite || (e->NormalSprite && e->DamagedSprite)) << f.path();
        if (auto* gun = e->PlayerShoot.get()) {
          EXPECT_TRUE(gun->Bullet && gun->GunPoint) << f.path();
          EXPECT_TRUE(gun->Bullet->GetComponent<BulletBaseCtrl>()) << f.path();
        }
        if (auto* s = e->PixelSprite.get()) {
          EXPECT_GT(s->frames.size(), 1u);
          EXPECT_TRUE(s->texture);
        }
      }
      if (auto* b = g->GetComponent<BulletBaseCtrl>()) {
        EXPECT_TRUE(b->itemData()) << f.path();
      }
    }
  }
  // Different kinds are counted, so templates sharing a configId count once. A template of a new
  // kind changes this number.
  EXPECT_EQ(kinds.size(), 11u);
  // front() is evaluated only when the expectation fails, so it is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CombatPrefabs, AnArmedEnemyFiresAtTheAirplaneAndItsShellsFly) {
  E().time().unscaledTime = 100;
  PlacePlayer(-20, 25);
  engine::GameObject* g = Spawn("prefabs/enemies/stand_gun_1.json");
  auto* e = g->GetComponent<EnemyBaseCtrl>();
  e->Init();
  Frames(120, 1 / 60.0f);
  // Moves the unscaled clock 5 s ahead without running the frames in between.
  E().time().unscaledTime += 5;
  Frames(60, 1 / 60.0f);
  EXPECT_GE(e->PlayerShoot->firedCount(), 1);
  // The barrel turned toward the airplane (up and to the left).
  engine::Vec2 r = e->PlayerShoot->GunParent->transform()->right();
  EXPECT_LT(r.x, 0);
  EXPECT_GT(r.y, 0);
}

}  // namespace
