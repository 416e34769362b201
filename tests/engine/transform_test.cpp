/*
 * Checks how a transform's local and world placement follow from each other through parents that
 * are moved, turned and scaled, and how objects are ordered and found in the tree. Expected
 * positions come from applying the parent's scale first, then its rotation, then its position. The
 * last test changes ancestors step by step and reads the lowest object after each change, so its
 * expected values build on one another.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Compares x and y only. Callers pass 0 for z even where the real z differs, and check z
// separately when it matters.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPlacementThroughRotatedScaledParent) {
  GameObject* p = GameObject::Create("P");
  p->transform()->set_localPosition({10, 0, 0});
  p->transform()->set_localRotation(90);
  p->transform()->set_localScale({2, 2, 1});
  GameObject* c = GameObject::Create("C", p->transform());
  c->transform()->set_localPosition({1, 0, 0});
  // Scale turns (1, 0) into (2, 0), the quarter turn makes that (0, 2), and the parent's position
  // gives (10, 2).
  ExpectNear(c->transform()->position(), {10, 2, 0});
  EXPECT_NEAR(c->transform()->rotation(), 90, 1e-4);
  EXPECT_NEAR(c->transform()->right().y, 1, 1e-4);
  EXPECT_NEAR(c->transform()->up().x, -1, 1e-4);
  // The same steps backwards: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), halved (2, 0).
  c->transform()->set_position({10, 4, 0});
  ExpectNear(c->transform()->localPosition(), {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocal) {
  GameObject* a = GameObject::Create("A");
  a->transform()->set_localPosition({5, 5, 0});
  GameObject* b = GameObject::Create("B");
  b->transform()->set_localPosition({1, 2, 0});
  // With true the world place stays and the local one is recomputed: (1, 2) - (5, 5) = (-4, -3).
  // With false, as for C below, the local values stay and the object moves to (6, 7).
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {1, 2, 0});
  ExpectNear(b->transform()->localPosition(), {-4, -3, 0});
  GameObject* c = GameObject::Create("C");
  c->transform()->set_localPosition({1, 2, 0});
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->position(), {6, 7, 0});
  // Back to the root, keeping the world place.
  c->transform()->SetParent(nullptr, true);
  ExpectNear(c->transform()->localPosition(), {6, 7, 0});
  EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
  GameObject* root = GameObject::Create("Root");
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
  GameObject* deep = GameObject::Create("Deep", root->transform()->Find("b"));
  EXPECT_EQ(root->transform()->Find("b/Deep"), deep->transform());
  EXPECT_EQ(root->transform()->Find("b/Missing"), nullptr);
  Transform* c = root->transform()->Find("c");
  c->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), c);
  c->SetAsLastSibling();
  EXPECT_EQ(root->transform()->GetChild(2), c);
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // path() includes the root's name, whereas Find starts below the object it's called on.
  EXPECT_EQ(deep->path(), "Root/b/Deep");
}

TEST_F(TransformTest, ActiveComponentQueryBelowAnObject) {
  struct Marker : Component {};
  GameObject* stage = GameObject::Create("Stage");
  GameObject* on = GameObject::Create("On", stage->transform());
  GameObject* off = GameObject::Create("Off", stage->transform());
  on->AddComponent<Marker>();
  off->AddComponent<Marker>();
  GameObject::Create("Deeper", on->transform())->AddComponent<Marker>();
  off->SetActive(false);
  // Deeper is counted, so the search goes below direct children. Off is skipped unless true is
  // passed.
  EXPECT_EQ(stage->GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(stage->GetComponentsInChildren<Marker>(true).size(), 3u);
}

// World placements are cached: every change above a transform must reach it, however deep, and
// however the change is made (moving, turning, scaling or reparenting an ancestor).
TEST_F(TransformTest, CachedWorldPlacementFollowsChangesAbove) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
  b->transform()->set_localPosition({1, 0, 1});
  c->transform()->set_localPosition({1, 0, 1});
  ExpectNear(c->transform()->position(), {2, 0, 0});
  EXPECT_FLOAT_EQ(c->transform()->position().z, 2);

  a->transform()->set_localPosition({10, 0, 5});
  ExpectNear(c->transform()->position(), {12, 0, 0});
  EXPECT_FLOAT_EQ(c->transform()->position().z, 7);
  // C lies 2 to the right of A, so the quarter turn puts it 2 above: (10, 2).
  a->transform()->set_localRotation(90);
  ExpectNear(c->transform()->position(), {10, 2, 0});
  EXPECT_NEAR(c->transform()->rotation(), 90, 1e-4);
  // B's scale stretches only C's offset from B, from 1 to 3; with B's own offset of 1 that makes
  // 4.
  b->transform()->set_localScale({3, 3, 1});
  ExpectNear(c->transform()->position(), {10, 4, 0});
  EXPECT_NEAR(c->transform()->lossyScale().x, 3, 1e-5);

  // Read the middle only, then change the top: the bottom must not keep its old value.
  (void)b->transform()->position();
  a->transform()->set_localPosition({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 4, 0});

  GameObject* d = GameObject::Create("D");
  d->transform()->set_localPosition({-100, 0, 0});
  b->transform()->SetParent(d->transform(), false);  // keeps local values: the world moves
  // A's rotation no longer applies, so the 4 units lie along x again: -100 + 1 + 3 = -96. At the
  // root, only the 4 remains.
  ExpectNear(c->transform()->position(), {-96, 0, 0});
  b->transform()->SetParent(nullptr, false);
  ExpectNear(c->transform()->position(), {4, 0, 0});
}
