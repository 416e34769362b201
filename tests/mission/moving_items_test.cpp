// Trains, drifting scenery, searchlights and week pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "mission/BulletTargetCtrl.h"
#include "mission/CombatFixture.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/MovingWorldItems.h"

using namespace Quorvel;
using combattest::CombatTest;

namespace {

// Runs moving world items against a placed airplane and checks where they end up. Train builds an
// engine with its enemy and target parts, and the train tests use it for the start distance, the
// length of the run and the stop on destruction. The other tests cover the choice of a week's
// picture, cloud drift and the turning of a searchlight.
class MovingTest : public CombatTest {
 protected:
  TrainItemCtrl* Train(float x) {
    auto* g = InWorld("Train");
    g->transform()->set_position({x, 0, 0});
    auto* e = g->AddComponent<EnemyBaseCtrl>();
    e->configId = Data::SceneItemIDs::TRAIN_ENGINE;
    e->BulletTarget = g->AddComponent<BulletTargetCtrl>();
    e->BulletTarget->isEnemy = true;
    auto* t = g->AddComponent<TrainItemCtrl>();
    // Init runs last, once the kind and the target are set and the train part is on the object.
    e->Init();
    return t;
  }
};

TEST_F(MovingTest, TrainStartsWithinEightyAndStopsAfterItsRun) {
  PlacePlayer(0, 10);
  // The limit includes 80 itself: the train at 80 starts and the one at 81 does not.
  auto* far = Train(81);
  auto* near = Train(80);
  Frames(90, 1 / 30.0f);  // 3 s: checks at 1, 1.5, 2 ...
  EXPECT_FALSE(far->moving());
  ASSERT_TRUE(near->moving());
  float x0 = near->transform()->position().x;
  EXPECT_GT(x0, 80);
  // 40 seconds is more than the run needs, so the train must have stopped by itself.
  Frames(30 * 40, 1 / 30.0f);
  EXPECT_FALSE(near->moving());
  float run = near->transform()->position().x - 80;
  EXPECT_GE(run, 200 - 6 * 1.5f);  // it began moving between two checks
  EXPECT_LE(run, 200 + 6 * 1.5f);
  float stopped = near->transform()->position().x;
  Frames(60, 1 / 30.0f);
  EXPECT_FLOAT_EQ(near->transform()->position().x, stopped);
}

TEST_F(MovingTest, DestroyedEngineStopsTheTrainUnlessTheAirplaneFailed) {
  PlacePlayer(0, 10);
  auto* a = Train(50);
  auto* b = Train(60);
  Frames(60, 1 / 30.0f);
  ASSERT_TRUE(a->moving());
  ASSERT_TRUE(b->moving());
  a->GetComponent<EnemyBaseCtrl>()->Kill();
  EXPECT_FALSE(a->moving());
  // Once the airplane has failed, a destroyed engine no longer stops its train, yet the kill is
  // still reported.
  failed = true;
  b->GetComponent<EnemyBaseCtrl>()->Kill();
  EXPECT_TRUE(b->moving());
  EXPECT_EQ(killsReported, 2);
}

// The index is the week less one, held between 0 and count - 1: week 7 of 4 pictures gives 3, and
// week -2 gives 0. With no pictures it is -1.
TEST_F(MovingTest, WeekPictureIndex) {
  struct Case {
    int week, count, index;
  } cases[] = {{0, 4, 0}, {-2, 4, 0}, {1, 4, 0}, {3, 4, 2}, {4, 4, 3}, {7, 4, 3}, {13, 13, 12}, {2, 0, -1}};
  for (auto& c : cases) EXPECT_EQ(TextureChangerOnWeeksCtrl::IndexForWeek(c.week, c.count), c.index) << c.week;
}

TEST_F(MovingTest, DriftingSceneryAndSearchlight) {
  auto* g = InWorld("Cloud");
  auto* m = g->AddComponent<MovingItemCtrl>();
  m->velocityMin = 2;
  m->velocityMax = 3;
  m->sizeMin = 0.5f;
  m->sizeMax = 0.8f;
  // 31 frames is one more than a second. At the top speed of 3 that frame is worth 0.1, which is
  // the tolerance below.
  Frames(31, 1 / 30.0f);
  EXPECT_GE(m->velocity(), 2);
  EXPECT_LE(m->velocity(), 3);
  EXPECT_NEAR(g->transform()->position().x, m->velocity() * 1.0f, 0.1f);
  float s = g->transform()->localScale().x;
  EXPECT_TRUE(s >= 0.5f && s <= 0.8f);

  auto* light = InWorld("Light");
  light->AddComponent<LookingLightCtrl>();
  PlacePlayer(-20, 20);  // up and to the left: the right axis turns to point away, down-right
  // Four seconds let the light finish turning. From the origin, away from (-20, 20) is (1, -1)
  // divided by the root of 2.
  Frames(120, 1 / 30.0f);
  engine::Vec2 r = light->transform()->right();
  EXPECT_NEAR(r.x, std::sqrt(0.5f), 0.02f);
  EXPECT_NEAR(r.y, -std::sqrt(0.5f), 0.02f);
}

}  // namespace
