// Stage set-up and the questions the rest of the game asks it.
#include <gtest/gtest.h>

#include <cmath>

#include "mission/MissionFixture.h"
#include "mission/EnemyBaseCtrl.h"
#include "engine/physics/Collider2D.h"
#include "mission/ParallaxBackgroundCtrl.h"
#include "mission/SegmentCopierCtrl.h"
#include "engine/render/SpriteRenderer.h"

using namespace Quorvel;

namespace {

// Loads mission stages and checks what other code reads from them: progress along a leg, fuel
// stations, the revive place, scenery, enemies and background. Tests that need special content
// change stageTemplate or missionConfigs first and then call Loaded, because the stage takes these
// in at load time. The pointer comes from sc->stage, so it is fetched again after every further
// load. The parallax and segment copier tests build their objects by hand and load no mission.
class Stage : public missiontest::MissionTest {
 protected:
  StageItemCtrl* Loaded(int mission) {
    sc->LoadMission(mission, false);
    return sc->stage.get();
  }
};

TEST_F(Stage, LegPercentageFromTheReferenceRunway) {
  StageItemCtrl* stage = Loaded(1);
  ASSERT_NE(stage, nullptr);
  struct Case {
    float x, expected;
  };
  // Mission 1 measures from runway 0 at x 0 to runway 1 at x 2000, so 1000 gives 50 and 2500 gives
  // 125. The result is held between 0 and 200: 5000 would be 250 but stays at 200, and -50 stays
  // at 0.
  for (Case c : {Case{-50, 0}, Case{0, 0}, Case{1000, 50}, Case{2500, 125}, Case{5000, 200}, Case{9000, 200}})
    EXPECT_FLOAT_EQ(stage->GetCurrentMissionPercentage(c.x), c.expected) << c.x;
  // Mission 2 starts on runway 1: its leg runs from 2000 to 4000.
  stage = Loaded(2);
  EXPECT_EQ(stage->runwayIndex(), 1);
  // Measured from the start of the leg: (3000 - 2000) / 2000 is 50 percent.
  EXPECT_FLOAT_EQ(stage->GetCurrentMissionPercentage(3000), 50);
  // This lies before the reference runway and would be -50 percent, so it is held at 0.
  EXPECT_FLOAT_EQ(stage->GetCurrentMissionPercentage(1000), 0);
  // The whole stage for the roadmap.
  EXPECT_FLOAT_EQ(stage->GetPositionNormalised(1000), 0.25f);
  // The whole stage runs from 0 to 4000, which made 1000 a quarter above. Unlike the leg
  // percentage, this value stops at 1 past the end.
  EXPECT_FLOAT_EQ(stage->GetPositionNormalised(-10), 0);
  EXPECT_FLOAT_EQ(stage->GetPositionNormalised(5000), 1);
}

TEST_F(Stage, TheLastRunwayHasNoLegToMeasure) {
  StageItemCtrl* stage = Loaded(1);
  // With the record still in order, 500 of 2000 gives 25, so the zeros below come from the changed
  // record.
  EXPECT_FLOAT_EQ(stage->GetCurrentMissionPercentage(500), 25);
  // The record must be changed before the load. Runway 2 has no runway after it, hence no leg
  // length to divide by.
  sc->missionConfigs[0].runwayIndex = 2;  // a bad record: it starts on the last runway
  stage = Loaded(1);
  EXPECT_EQ(stage->GetCurrentMissionPercentage(4500), 0);
  // Exactly on the runway both the distance and the leg length would be zero, and 0 / 0 in floats
  // is NaN, which would spread into whatever uses the percentage.
  EXPECT_FALSE(std::isnan(stage->GetCurrentMissionPercentage(4000)));
  sc->missionConfigs[0].runwayIndex = 7;  // beyond the list
  stage = Loaded(1);
  EXPECT_EQ(stage->GetCurrentMissionPercentage(4500), 0);
}

TEST_F(Stage, FuelStationsAndRevivePlace) {
  StageItemCtrl* stage = Loaded(1);
  EXPECT_FALSE(stage->IsRunwayFuelStation(0));
  EXPECT_TRUE(stage->IsRunwayFuelStation(1));
  EXPECT_FALSE(stage->IsRunwayFuelStation(2));
  // The stage has runways 0 to 2, so 3 and -1 fall just outside the list at either end and must
  // answer false instead of reading past it.
  EXPECT_FALSE(stage->IsRunwayFuelStation(3));
  EXPECT_FALSE(stage->IsRunwayFuelStation(-1));
  // An emptied entry keeps its index, so the lookup must cope with an empty reference as well as
  // with a bad index.
  stage->Runways[2].reset();
  EXPECT_FALSE(stage->IsRunwayFuelStation(2));
  const engine::Vec3 revive = stage->GetRevivePosition(0);
  // Index 0 gives a place before the next runway: 150 short of runway 1 at x 2000, and 30 up.
  EXPECT_FLOAT_EQ(revive.x, 2000 - 150);
  EXPECT_FLOAT_EQ(revive.y, 30);
  // Height plays no part, as y 500 is still inside. Along x, 40 from the runway's place is inside
  // and 40.1 is outside.
  EXPECT_TRUE(stage->Runways[1]->IsPointInsideRange({2040, 500, 0}));
  EXPECT_FALSE(stage->Runways[1]->IsPointInsideRange({1959.9f, 0, 0}));
}

TEST_F(Stage, WithoutAnAirplaneNoDistanceIsCovered) {
  // Without an airplane nothing is covered.
  StageItemCtrl* stage = Loaded(1);
  EXPECT_EQ(stage->GetEarnedRewardsCount(), 0);
}

TEST_F(Stage, MovingSceneryZeroToFourPerRunway) {
  // The template list receives a Ref, which does not keep its object alive, so cloud has to stay
  // in scope through all the loads.
  auto cloud = engine::GameObject::CreateTemplate("Cloud");
  StageItemCtrl* tmpl = stageTemplate->GetComponent<StageItemCtrl>();
  tmpl->MovingObjectsTemplates.push_back(engine::Ref<engine::GameObject>(cloud.get()));
  // Runways at x 0, 2000 and 4000: 180 draws of a count from 0 to 4.
  int least = 99, most = -1;
  // One load could not show the limits of a random count. If the five counts are equally likely,
  // the chance that 0 or 4 is missing from 180 draws is about 0.8 to the power 180, which is
  // negligible.
  for (int i = 0; i < 60; ++i) {
    StageItemCtrl* stage = Loaded(1);
    int perRunway[3] = {0, 0, 0};
    for (auto& child : stage->gameObject()->children()) {
      if (child->name() != "Cloud") continue;
      const engine::Vec3 p = child->transform()->position();
      // Above one of the runways (y 0): within 15 across and 25 +- 2 up.
      const int r = static_cast<int>(std::lround(p.x / 2000));
      // x is rounded to the nearest runway, so 2012 / 2000 gives 1. These two checks must stop the
      // test, because r is the index into perRunway on the next step.
      ASSERT_GE(r, 0);
      ASSERT_LE(r, 2);
      ++perRunway[r];
      EXPECT_LE(std::fabs(p.x - r * 2000.0f), 15.0f);
      EXPECT_GE(p.y, 23.0f);
      EXPECT_LE(p.y, 27.0f);
    }
    for (int n : perRunway) {
      least = std::min(least, n);
      most = std::max(most, n);
    }
    // The stage pointer must not be used after this; the next round loads its own stage and starts
    // its counts from zero.
    sc->UnloadMission();
    Frames(1);
  }
  // Equality checks two things at once: no draw left the range, and both ends of it were reached.
  EXPECT_EQ(least, 0);
  EXPECT_EQ(most, 4);
}

TEST_F(Stage, OnlyActiveEnemiesAreSetUp) {
  for (bool active : {true, false}) {
    auto enemy = engine::GameObject::CreateTemplate(active ? "Awake" : "Asleep");
    // The active state is set on the template, before the stage is loaded, since set-up picks its
    // enemies by it.
    enemy->SetActive(active);
    auto* e = enemy->AddComponent<EnemyBaseCtrl>();
    e->configId = Data::SceneItemIDs::ROCKET_LAUNCHER_4;
    e->health = -7;  // what Init replaces by the record's
    stageTemplate->AdoptChild(std::move(enemy));
  }
  StageItemCtrl* stage = Loaded(1);
  ASSERT_TRUE(stage);
  // This must stop the test on failure, as the next lines read entry 0.
  ASSERT_EQ(stage->GetEnemies().size(), 1u);
  EXPECT_EQ(stage->GetEnemies()[0]->gameObject()->name(), "Awake");
  EXPECT_NE(stage->GetEnemies()[0]->health, -7);
  // The inactive enemy is missing from GetEnemies, so it has to be looked up by name among the
  // children.
  engine::Transform* asleep = stage->transform()->Find("Asleep");
  ASSERT_TRUE(asleep);
  EXPECT_EQ(asleep->GetComponent<EnemyBaseCtrl>()->health, -7) << "an inactive enemy is left as it was placed";
}

TEST_F(Stage, BackgroundAndCloudsGoToTheReferenceRunway) {
  StageItemCtrl* tmpl = stageTemplate->GetComponent<StageItemCtrl>();
  auto bg = engine::GameObject::CreateTemplate("BG");
  // The depth of 7 is there to show that placing the background changes x and y but keeps z.
  bg->transform()->set_localPosition({0, 0, 7});
  auto layer = engine::GameObject::CreateTemplate("Hills");
  layer->AddComponent<ParallaxBackgroundCtrl>();
  bg->AdoptChild(std::move(layer));
  auto clouds = engine::GameObject::CreateTemplate("Clouds");
  // AdoptChild takes over the object, so bg is empty from here on, and the returned pointer is
  // what the template's field refers to.
  tmpl->BG = engine::Ref<engine::GameObject>(stageTemplate->AdoptChild(std::move(bg)));
  tmpl->Clouds = engine::Ref<engine::GameObject>(stageTemplate->AdoptChild(std::move(clouds)));
  StageItemCtrl* stage = Loaded(2);  // reference runway 1 at x 2000
  ASSERT_TRUE(stage->BG);
  EXPECT_TRUE(stage->BG->activeSelf());
  const engine::Vec3 p = stage->BG->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 2000);
  // The height may lie anywhere from -0.5 to -0.1, so a range is checked, not one value.
  EXPECT_GE(p.y, -0.5f);
  EXPECT_LE(p.y, -0.1f);
  EXPECT_FLOAT_EQ(p.z, 7);
  // The clouds start 24 to the left of the reference runway, at a fixed height.
  EXPECT_FLOAT_EQ(stage->Clouds->transform()->position().x, 2000 - 24);
  EXPECT_FLOAT_EQ(stage->Clouds->transform()->position().y, -2.53f);

  // The layers start half a second later; without a picture a layer switches itself off.
  auto* hills = stage->BG->transform()->Find("Hills")->GetComponent<ParallaxBackgroundCtrl>();
  // 20 frames must end before the half second is over, and the 15 after them must pass it. A
  // different frame length in the fixture would need new counts.
  Frames(20);
  EXPECT_TRUE(hills->gameObject()->activeSelf());
  Frames(15);
  EXPECT_FALSE(hills->gameObject()->activeSelf());
  EXPECT_FALSE(hills->isInitialised());
}

TEST_F(Stage, ParallaxLayerFollowsItsShareOfTheCameraAndWraps) {
  auto* camera = engine::GameObject::Create("Camera");
  auto* layer = engine::GameObject::Create("Hills");
  layer->transform()->set_localScale({2, 2, 1});
  auto* renderer = layer->AddComponent<engine::SpriteRenderer>();
  // 512 x 96 pixels at 16 per unit: 32 units wide, 64 at the layer's scale.
  renderer->sprite = engine::Sprite::FromTexture(engine::Texture::Solid(512, 96, {10, 80, 20, 255}), 16);
  auto* parallax = layer->AddComponent<ParallaxBackgroundCtrl>();
  parallax->parallaxEffectMultiplier = {0.5f, 0.25f};
  parallax->cameraTransform = engine::Ref<engine::Transform>(camera->transform());
  // The camera still stands at the origin here, and later shifts are measured from that place.
  parallax->Init();
  ASSERT_TRUE(parallax->isInitialised());
  EXPECT_FLOAT_EQ(parallax->textureUnitSizeX, 64);
  // 96 pixels at 16 per unit are 6 units. The layer's scale of 2 enters the width but not this
  // height.
  EXPECT_FLOAT_EQ(parallax->textureUnitSizeY, 6);
  camera->transform()->set_position({10, 4, -10});
  Frames(1);
  // The layer moves by its share of the camera's way: 10 * 0.5 is 5 across and 4 * 0.25 is 1 up.
  EXPECT_FLOAT_EQ(layer->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(layer->transform()->position().y, 1);
  // A whole picture away: x = camera x + the remainder, keeping its sign.
  camera->transform()->set_position({210, 4, -10});
  Frames(1);
  const engine::Vec3 wrapped = layer->transform()->position();
  // The camera went 200 further, which takes the layer from 5 to 105. The gap of 105 exceeds the
  // width of 64, so the layer jumps to 210 + 41 = 251.
  EXPECT_FLOAT_EQ(wrapped.x, 210 + std::fmod(210.0f - 105.0f, 64.0f));
  EXPECT_FLOAT_EQ(wrapped.z, 0);
  camera->transform()->set_position({-400, 4, -10});
  Frames(1);
  // The camera moves by -610, so the layer goes from 251 to -54. The gap is -346, its remainder by
  // 64 is -26, and the layer lands at -426, left of the camera.
  EXPECT_LT(layer->transform()->position().x, -400.0f + 1e-3f);  // the remainder is negative here
}

TEST_F(Stage, ParallaxLayerWithoutAPictureSwitchesOff) {
  auto* layer = engine::GameObject::Create("Layer");
  auto* parallax = layer->AddComponent<ParallaxBackgroundCtrl>();
  // Calling Init directly skips the half-second wait. The object has no SpriteRenderer at all, and
  // Init answers by switching the object off.
  parallax->Init();
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_FALSE(parallax->isInitialised());
}

}  // namespace

namespace {

TEST_F(Stage, SegmentCopierGathersWhatLiesStrictlyInsideItsBox) {
  auto* root = engine::GameObject::Create("Stage");
  root->AddComponent<StageItemCtrl>();
  auto* platform = engine::GameObject::Create("Platform", root->transform());
  // The platform has points at x 0, 10, 20, 30 and 40, so two of them fall exactly on the edges of
  // the box used below.
  platform->AddComponent<engine::EdgeCollider2D>()->set_points({{0, 0}, {10, 1}, {20, 0}, {30, 2}, {40, 0}});
  auto* obstacles = engine::GameObject::Create("Obstacles", root->transform());
  auto* enemies = engine::GameObject::Create("Enemies", root->transform());
  for (float x : {5.0f, 10.0f, 25.0f}) engine::GameObject::Create("rock", obstacles->transform())->transform()->set_position({x, 0, 0});
  engine::GameObject::Create("gun", enemies->transform())->transform()->set_position({29, 0, 0});
  auto* section = engine::GameObject::Create("Section", root->transform());
  section->transform()->set_position({20, 5, 0});
  auto* copier = section->AddComponent<SegmentCopierCtrl>();
  copier->Copy();
  EXPECT_TRUE(copier->copiedIndices.empty());  // no box: nothing
  // The box is centred on the section at (20, 5) and spans y 3 to 7, while the points and objects
  // lie between y 0 and 2. They are still gathered, so x alone decides.
  section->AddComponent<engine::BoxCollider2D>()->set_size({20, 4});  // x from 10 to 30
  copier->Copy();
  EXPECT_EQ(copier->copiedIndices, (std::vector<int>{2}));  // 10 and 30 are on the edges
  // The rocks at 5 and 10 drop out. Obstacles come before enemies in the list, which gives the
  // rock at 25 and then the gun at 29.
  ASSERT_EQ(copier->copiedTransforms.size(), 2u);
  EXPECT_FLOAT_EQ(copier->copiedTransforms[0]->position().x, 25);
  EXPECT_FLOAT_EQ(copier->copiedTransforms[1]->position().x, 29);
}

}  // namespace
