/*
 * Exercises an object pool that hands out prebuilt copies of a template in rotation, plus the
 * helpers that create and clear child objects. The fixture registers the component types, then
 * sets up a pooler with a ring of three and a ring of two, both filled from one template. The
 * rings are filled only when a frame runs, so a test can still edit the pool list before its first
 * Frames call. Spawned objects move under the parent given and return under the pooler when handed
 * back.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/serial/Registry.h"
#include "foundation/ObjectPooler.h"
#include "foundation/SceneUtils.h"

using namespace engine;
using namespace Quorvel;

namespace {
// Counts how often the pool hands it out, and its Destroy hands it back instead of deleting it.
// Destroy goes through ObjectPooler::instance, so a pooler must be alive when it is called.
struct Spark : Component, IPooledObject {
  int spawns = 0;
  void OnObjectSpawn() override { ++spawns; }
  void Destroy() override { ObjectPooler::instance->ReturnToPool(gameObject()); }
  template <class T>
  static void Fields(FieldTable<T>&) {}
};

class PoolTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterComponent<Spark>("TestSpark");
    RegisterComponent<ObjectPooler>("ObjectPooler");
    tmpl = GameObject::CreateTemplate("Spark");
    tmpl->AddComponent<Spark>();
    GameObject* host = GameObject::Create("Pooler");
    pooler = host->AddComponent<ObjectPooler>();
    pooler->pools.push_back({"spark", Ref<GameObject>(tmpl.get()), 3});
    pooler->pools.push_back({"smoke", Ref<GameObject>(tmpl.get()), 2});
    world = GameObject::Create("World");
  }
  // Owns the template; the pools only hold references to it, so it has to outlive the filling in
  // the first frame.
  std::unique_ptr<GameObject> tmpl;
  ObjectPooler* pooler = nullptr;
  GameObject* world = nullptr;
};
}  // namespace

TEST_F(PoolTest, RingOfThreeAskedForFourReusesTheFirst) {
  EXPECT_EQ(pooler->SpawnFromPool("spark", {0, 0, 0}, world->transform()), nullptr);  // not built yet
  Frames(1);
  ASSERT_TRUE(pooler->built());
  // Both rings rest under the pooler: 3 sparks and 2 smokes.
  EXPECT_EQ(pooler->transform()->childCount(), 5);
  GameObject* first = pooler->SpawnFromPool("spark", {1, 0, 0}, world->transform());
  pooler->SpawnFromPool("spark", {2, 0, 0}, world->transform());
  pooler->SpawnFromPool("spark", {3, 0, 0}, world->transform());
  GameObject* fourth = pooler->SpawnFromPool("spark", {9, 5, 0}, world->transform());
  EXPECT_EQ(fourth, first);
  EXPECT_FLOAT_EQ(first->transform()->position().x, 9);
  // One for the first request and one for the fourth, so a reused object is told of its new spawn
  // as well.
  EXPECT_EQ(first->GetComponent<Spark>()->spawns, 2);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->parent(), world);
  EXPECT_EQ(pooler->SpawnFromPool("missing", {}, nullptr), nullptr);
}

TEST_F(PoolTest, ReturnAllKeepsOrderAndDropsDestroyed) {
  Frames(1);
  GameObject* a = pooler->SpawnFromPool("spark", {}, world->transform());
  GameObject* b = pooler->SpawnFromPool("spark", {}, world->transform());
  b->GetComponent<Spark>()->Destroy();  // gives itself back
  pooler->ReturnToPool(b);              // resting already: nothing changes
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(b->parent(), pooler->gameObject());
  engine::Destroy(a);
  Frames(1);
  pooler->ReturnAllToPool();
  auto q = pooler->poolDictionary["spark"].InOrder();
  ASSERT_EQ(q.size(), 2u);  // the destroyed one dropped out
  for (auto& r : q) {
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->parent(), pooler->gameObject());
  }
  // Two of the three were taken, so the one never asked for is now the oldest and must be next
  // out.
  GameObject* third = q.front().get();
  EXPECT_EQ(q.back().get(), b);  // rotation order kept: the third, then b
  EXPECT_EQ(pooler->SpawnFromPool("spark", {}, nullptr), third);
}

TEST_F(PoolTest, DuplicateTagStopsFilling) {
  // The list becomes spark, spark, smoke. Filling stops at the second entry, so smoke behind it
  // never gets a ring.
  pooler->pools.insert(pooler->pools.begin() + 1, {"spark", Ref<GameObject>(tmpl.get()), 1});
  Frames(1);
  EXPECT_EQ(pooler->poolDictionary.count("smoke"), 0u);
  EXPECT_FALSE(errors.empty());
}

TEST_F(PoolTest, CreateInstanceAndClearAllChildren) {
  GameObject* parent = GameObject::Create("List");
  tmpl->transform()->set_localPosition({2, 3, 0});
  GameObject* item = Utils::CreateInstance(*tmpl, parent, false);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 3);
  Utils::CreateInstance(*tmpl, parent, true);
  EXPECT_EQ(parent->transform()->childCount(), 2);
  Utils::ClearAllChildren(parent->transform());
  Frames(1);
  EXPECT_EQ(parent->transform()->childCount(), 0);
}
