// Hit targets, explosive targets and ground enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "mission/PlayerShootBaseCtrl.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/CombatFixture.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneItemPixelSpriteCtrl.h"

using namespace Quorvel;
using combattest::CombatTest;

namespace {

// Checks the chain from a hit to its result: a target decides whether damage counts, its
// subscribers receive it, and an enemy or a depot then changes state. Target builds a bare target
// that adds up what gets through, and Enemy builds on the same fixture with a record id, a finder
// and an optional gun. An enemy is wired by hand first and then started with Init. The fixture's
// defeats, altitude and tookOff values stand for the game's state and are changed between steps.
class TargetTest : public CombatTest {
 protected:
  // A target with a collider at (x, y) counting what reaches its owner.
  BulletTargetCtrl* Target(float x, float y, bool isEnemy, int* taken, bool exclude = false) {
    auto* g = Box("Target", {x, y}, {1, 1});
    auto* t = g->AddComponent<BulletTargetCtrl>();
    t->isEnemy = isEnemy;
    t->excludeSplashAttack = exclude;
    // With a null taken the target gets no subscriber at all, which one test below uses on
    // purpose.
    if (taken) t->OnHitDamage.Add([taken](int hp) { *taken += hp; });
    return t;
  }
};

TEST(SplashDamage, FallsOffLinearlyToTheRadius) {
  // Damage is hp * (1 - d / r) inside the radius and 0 from the radius on: 100 at 5 of 10 gives
  // 50. With exclude set, the full amount arrives anywhere inside, so 9.9 of 10 still gives 100.
  struct Case {
    int hp;
    float d, r;
    bool exclude;
    int expected;
  } cases[] = {{100, 0, 10, false, 100}, {100, 5, 10, false, 50}, {100, 9, 10, false, 10},
               {100, 10, 10, false, 0},  {100, 12, 10, false, 0}, {100, 9.9f, 10, true, 100},
               {40, 5, 10, false, 20},   {40, 10, 10, false, 0},  {40, 9.99f, 10, true, 40}};
  for (auto& c : cases)
    EXPECT_EQ(SplashDamage(c.hp, c.d, c.r, c.exclude), c.expected) << c.hp << " at " << c.d << " of " << c.r;
}

TEST_F(TargetTest, SidesAndSubscribersDecideWhetherAHitCounts) {
  int enemyTaken = 0, partTaken = 0;
  auto* enemy = Target(0, 0, true, &enemyTaken);
  auto* part = Target(5, 0, false, &partTaken);
  auto* nobody = Target(10, 0, true, nullptr);
  enemy->Damage(5, true);  // enemy fire on an enemy
  EXPECT_EQ(enemyTaken, 0);
  enemy->Damage(5, false);
  EXPECT_EQ(enemyTaken, 5);
  part->Damage(3, false);  // a player shot on the player's own part is this layer's business to accept
  EXPECT_EQ(partTaken, 3);
  nobody->Damage(5, false);  // no subscriber: nothing, no crash
}

TEST_F(TargetTest, MercyRollAfterDefeats) {
  int taken = 0, enemyTaken = 0;
  auto* part = Target(0, 0, false, &taken);
  auto* enemy = Target(3, 0, true, &enemyTaken);
  // The roll is random, so many hits are needed for a stable share.
  const int n = 8000;
  for (int d : {0, 3, 8}) {
    defeats = d;
    taken = enemyTaken = 0;
    for (int i = 0; i < n; ++i) {
      part->Damage(1, true);
      enemy->Damage(1, false);
    }
    // Each defeat takes an eighth off the chance of a hit on the player's side: 3 defeats let
    // through about 5000 of 8000. The margin of 160 is more than three standard deviations.
    EXPECT_NEAR(taken, n * (8 - d) / 8.0, n * 0.02) << d << " defeats";
    // Hits on enemies are not rolled, so every one counts whatever the number of defeats.
    EXPECT_EQ(enemyTaken, n);
  }
}

TEST_F(TargetTest, ExplosiveDepotBlastsOnceAndHurtsOnlyThePlayerSide) {
  auto* g = Box("Depot", {0, 0}, {2, 2});
  auto* intact = engine::GameObject::Create("Intact", g->transform());
  auto* wreck = engine::GameObject::Create("Wreck", g->transform());
  wreck->SetActive(false);
  auto* depot = g->AddComponent<ExplosiveBulletTargetCtrl>();
  depot->Graphics = intact;
  depot->GraphicsDamaged = wreck;
  depot->splashAttackRadius = 10;
  depot->hitPoints = 100;
  int near = 0, far = 0, enemy = 0, excluded = 0;
  Target(5, 0, false, &near);
  Target(12, 0, false, &far);
  Target(-5, 0, true, &enemy);
  // At 9.9 the linear fall-off would leave almost nothing, so the full 100 expected below shows
  // that the exclusion works.
  Target(0, 9.9f, false, &excluded, true);

  depot->Damage(1, true);  // enemy fire sets nothing off
  // Waiting after the enemy's hit rules out a blast that is merely delayed.
  Frames(40);
  EXPECT_FALSE(depot->exploded());

  depot->Damage(1, false);
  Frames(3, 0.05f);
  // A second hit 0.15 s after the first must not set off another blast, or near would receive 100
  // instead of 50.
  depot->Damage(1, false);
  Frames(20, 0.05f);
  EXPECT_TRUE(depot->exploded());
  EXPECT_EQ(near, 50);
  EXPECT_EQ(far, 0);
  // This target is as close as near, 5 away, so only its side keeps the damage at zero.
  EXPECT_EQ(enemy, 0);
  EXPECT_EQ(excluded, 100);
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
}

// ---- Enemies ----

class EnemyTest : public TargetTest {
 protected:
  // Returns the enemy wired but not started, so that a test can add sprites or callbacks before it
  // calls Init.
  EnemyBaseCtrl* Enemy(Data::SceneItemIDs id, float x, bool withGun = true) {
    auto* g = Box(std::string(Data::ToString(id)), {x, 0}, {1, 1});
    auto* e = g->AddComponent<EnemyBaseCtrl>();
    e->configId = id;
    e->BulletTarget = g->AddComponent<BulletTargetCtrl>();
    e->BulletTarget->isEnemy = true;
    e->EnemyFinder = g->AddComponent<EnemyFinderCtrl>();
    if (withGun) e->PlayerShoot = g->AddComponent<PlayerShootBaseCtrl>();
    return e;
  }
};

TEST_F(EnemyTest, FinderRangeConeAndCeiling) {
  auto* e = Enemy(Data::SceneItemIDs::SOLDIER, 0, false);  // range 38, fov 70
  e->Init();
  auto* f = e->EnemyFinder.get();
  ASSERT_FLOAT_EQ(f->range, 38);
  // Range is measured along x alone: 37.99 is seen although the airplane is 200 up. The cone is
  // measured from straight up, where (10, 1) lies about 84 degrees off and so outside 70.
  struct Case {
    float x, y, altitude;
    bool seen;
  } cases[] = {
      {37.99f, 200, 150, true},   // far above but inside the range and the cone
      {38, 200, 150, false},      // exactly at the range
      {-37.99f, 200, 150, true},  // behind counts the same
      {10, 1, 1, false},          // almost level: outside the 70 degree cone
      {37.99f, 200, 203, false},  // above the ceiling (maxHeight 2 + 200)
  };
  for (auto& c : cases) {
    PlacePlayer(c.x, c.y);
    altitude = c.altitude;
    EXPECT_EQ(f->CheckFieldOfView(), c.seen) << c.x << ", " << c.y << " altitude " << c.altitude;
  }
  // A stand gun with a 60 degree cone (set by hand) ignores an airplane 61 degrees off its up axis.
  f->fov = 60;
  altitude = 1;
  // The angle is taken from the up axis, hence sine for x and cosine for y. Since 59 is seen and
  // 61 is not, fov is the limit to each side, not the full opening.
  float a = 61 * 3.14159265f / 180;
  PlacePlayer(20 * std::sin(a), 20 * std::cos(a));
  EXPECT_FALSE(f->CheckFieldOfView());
  a = 59 * 3.14159265f / 180;
  PlacePlayer(20 * std::sin(a), 20 * std::cos(a));
  EXPECT_TRUE(f->CheckFieldOfView());
}

TEST_F(EnemyTest, AKillIsCountedOnceAndTheWreckStaysTenSeconds) {
  auto* e = Enemy(Data::SceneItemIDs::STAND_GUN_1, 0, false);  // 30 health
  auto* g = e->gameObject();
  auto* normal = engine::GameObject::Create("Normal", g->transform());
  auto* damaged = engine::GameObject::Create("Damaged", g->transform());
  e->NormalSprite = normal;
  e->DamagedSprite = damaged;
  int onKilled = 0;
  e->OnKilledEvent = [&] { ++onKilled; };
  e->Init();
  EXPECT_EQ(e->health, 30);
  EXPECT_FALSE(damaged->activeSelf());
  // A Ref turns false once its object is destroyed, so it can be asked after the wreck is gone,
  // when g and e must no longer be used.
  engine::Ref<engine::GameObject> ref(g);
  // Two hits of 10 leave 10 of the 30 health; the third one kills.
  for (int i = 0; i < 2; ++i) e->BulletTarget->Damage(10, false);
  EXPECT_FALSE(e->isKilled());
  e->BulletTarget->Damage(10, false);
  EXPECT_TRUE(e->isKilled());
  // Another hit and a collision with the airplane both reach the wreck, and neither may count as a
  // second kill.
  e->BulletTarget->Damage(10, false);
  e->OnTriggerEnter2D(*player->AddComponent<engine::BoxCollider2D>());
  EXPECT_EQ(killsReported, 1);
  EXPECT_EQ(onKilled, 1);
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(damaged->activeSelf());
  EXPECT_FALSE(e->BulletTarget->enabled());
  // 99 frames make 9.9 s, just short of the ten. Three more pass the limit.
  Frames(99, 0.1f);
  EXPECT_TRUE(ref);
  Frames(3, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, SoldierDiesAnimatedLosesItsCollidersAndGoesAfterEightSeconds) {
  auto* e = Enemy(Data::SceneItemIDs::SOLDIER, 0, false);
  WriteAsset("s.json", R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 8, "h": 8}}, {"frame": {"x": 8, "y": 0, "w": 8, "h": 8}}],
    "meta": {"size": {"w": 16, "h": 8}, "frameTags": [{"name": "Idle", "from": 0, "to": 0}, {"name": "Die", "from": 1, "to": 1}, {"name": "DieBack", "from": 1, "to": 1}]}})");
  auto* fig = engine::GameObject::Create("Figure", e->transform());
  fig->SetActive(false);
  e->PixelSprite = fig->AddComponent<SceneItemPixelSpriteCtrl>();
  // The sheet name is set while the figure is inactive, because activation reads the file.
  e->PixelSprite->SpriteSheetData = "s.json";
  fig->SetActive(true);
  e->Init();
  engine::Ref<engine::GameObject> ref(e->gameObject());
  e->BulletTarget->Damage(100, false);
  EXPECT_EQ(e->PixelSprite->GetCurrentState(), Data::AnimationState::DESTROYED);
  // The falling soldier stays visible, but its collider is off, so it no longer takes part in
  // collisions.
  EXPECT_FALSE(e->GetComponent<engine::BoxCollider2D>()->enabled());
  // 7.9 s have passed here and 8.2 s after the next frames, on either side of the eight.
  Frames(79, 0.1f);
  EXPECT_TRUE(ref);
  Frames(3, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(EnemyTest, ShootsOnlyAfterTakeOffAndWithIndependentHitTimes) {
  auto* a = Enemy(Data::SceneItemIDs::ROCKET_LAUNCHER_1, 0);  // hitTime 2.5
  auto* b = Enemy(Data::SceneItemIDs::ROCKET_LAUNCHER_1, 5);
  a->Init();
  b->Init();
  for (auto* e : {a, b}) {
    // The record's 2.5 s is varied by up to half either way, which gives 1.25 to 3.75.
    EXPECT_GE(e->PlayerShoot->hitTime(), 1.25f);
    EXPECT_LE(e->PlayerShoot->hitTime(), 3.75f);
    EXPECT_TRUE(e->PlayerShoot->isEnemyShoot());
  }
  // Each enemy draws its own time, so two launchers of one kind do not fire in step.
  EXPECT_NE(a->PlayerShoot->hitTime(), b->PlayerShoot->hitTime());
  tookOff = false;
  // The direction passed in points straight up, so a y of 0 afterwards shows that the call was
  // ignored before take-off.
  a->OnFoundAirplane({0, 1});
  EXPECT_EQ(a->PlayerShoot->targetDir().y, 0);  // not even aimed
  tookOff = true;
  a->OnFoundAirplane({0, 1});
  EXPECT_NE(a->PlayerShoot->targetDir().y, 0);
}

}  // namespace
