// The mission controller and the stage with a real airplane on the shipped main scene: placing,
// refuel continuation, revive, end of war, take-off marks, ceilings, rewards and armour prices.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "mission/MissionRun.h"
#include "engine/serial/ComponentTypes.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"
#include "progression/ProgressionFixture.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/audio/AudioSource.h"
#include "foundation/SoundController.h"
#include "airplane/AirplaneTestAccess.h"
#include "mission/BulletBaseCtrl.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serial/Assets.h"
#include "engine/serial/Instantiate.h"
#include "foundation/Config.h"
#include "mission/EnemyBaseCtrl.h"

using namespace Quorvel;

namespace {

class MissionFlow : public missiontest::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    std::string err;
    ASSERT_TRUE(E().sceneManager().LoadScene("MainScene", err)) << err;
    sc = SceneController::instance.get();
    ASSERT_NE(sc, nullptr);
    ASSERT_FALSE(sc->AirplaneItems.empty());
    sc->session().resultDue.Add([this](const MissionSession::ResultDue& due) { results.push_back(due.victory); });
    Frames(1);
  }
  bool Playing(const char* sound) {
    engine::AudioSource* voice = SoundController::instance ? SoundController::instance->GetAudioSource(sound) : nullptr;
    return voice && voice->isPlaying();
  }
  RunwayCtrl& Runway(int i) { return *sc->stage->Runways[i]; }
  float StartX(int i) { return Runway(i).transform()->position().x - (Runway(i).range - 8); }
  SceneController* sc = nullptr;
  std::vector<bool> results;
};

TEST_F(MissionFlow, TheAirplaneStartsEightUnitsInsideTheStartingRunway) {
  for (int mission : {1, 2, 3}) {
    sc->LoadMission(mission, false);
    ASSERT_TRUE(sc->player);
    const int r = sc->GetMissionConfig(mission)->runwayIndex;
    EXPECT_EQ(sc->player->GetInitialRunwaIndex(), r);
    EXPECT_FLOAT_EQ(sc->player->transform()->position().x, StartX(r));
    EXPECT_EQ(sc->player->gameObject()->parent(), sc->PlayerContainer.get());
    sc->UnloadMission();
    // The unloaded airplane goes away by the end of a frame, so one frame has to pass before the
    // reference reads as empty.
    Frames(1);
    EXPECT_FALSE(sc->player);
  }
}

TEST_F(MissionFlow, TutorialPartsStartOnRunwaysZeroAndOne) {
  for (int part : {-1, -2}) {
    sc->LoadMission(part, false);
    ASSERT_TRUE(sc->stage);
    // rfind with position 0 can match only at the start of the name, which makes this a prefix
    // test.
    EXPECT_EQ(sc->stage->gameObject()->name().rfind("Stage_Tutorial", 0), 0u);
    const int r = part == -1 ? 0 : 1;
    EXPECT_EQ(sc->player->GetInitialRunwaIndex(), r);
    EXPECT_FLOAT_EQ(sc->player->transform()->position().x, StartX(r));
    sc->UnloadMission();
  }
}

TEST_F(MissionFlow, FuelStationStopKeepsKillsAndEnemiesAndGoesOnFromThatRunway) {
  store->selectedAirplane(135);
  sc->LoadMission(9, false);  // week 3: starts on runway 2, fuel station 3, ends on 4
  ASSERT_TRUE(sc->player);
  ASSERT_TRUE(sc->stage->IsRunwayFuelStation(3));
  sc->OnKilledEnemy(55);
  sc->OnKilledEnemy(55);
  // These references are taken before the stop so that the test can later tell the kept stage from
  // the replaced airplane.
  engine::Ref<StageItemCtrl> stage = sc->stage;
  engine::Ref<AirplaneCtrl> first = sc->player;
  // Sets the landed runway directly instead of flying there. Victory judges by this index whether
  // the landing is a refuel stop or the end of the mission.
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*first, 3);  // the landing on the fuel station
  sc->Victory();
  EXPECT_TRUE(sc->IsVictoryByFuelStation());
  // A refuel stop is reported as a victory but must not record the mission as won; the record
  // changes only after the landing on runway 4.
  EXPECT_EQ(kv.GetInt("wins", 0), 0);
  // The result comes two seconds after the end, which is 120 frames at 60 a second; 125 leaves a
  // small margin.
  Frames(125);
  ASSERT_EQ(results, std::vector<bool>{true});
  sc->LoadMissionAfterRefuel();
  Frames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(sc->player);
  EXPECT_TRUE(sc->missionStarted);
  EXPECT_EQ(sc->stage, stage);
  EXPECT_EQ(sc->stage->runwayIndex(), 3);
  EXPECT_FLOAT_EQ(sc->player->transform()->position().x, StartX(3));
  EXPECT_EQ(sc->GetKilledEnemies()->at(0), std::make_pair(55, 2));
  // Progress is measured again from the refuel runway: 0 at runway 3 and 100 at runway 4, not from
  // runway 2 where the mission began.
  EXPECT_FLOAT_EQ(sc->stage->GetCurrentMissionPercentage(Runway(3).transform()->position().x), 0);
  EXPECT_FLOAT_EQ(sc->stage->GetCurrentMissionPercentage(Runway(4).transform()->position().x), 100);
  EXPECT_FALSE(sc->isEndMission);
  // The final landing wins the mission.
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, 4);
  sc->Victory();
  EXPECT_FALSE(sc->IsVictoryByFuelStation());
  EXPECT_EQ(kv.GetInt("wins", 0), 9);
}

TEST_F(MissionFlow, TheTestPilotFliesThroughAFuelStationToTheEnd) {
  store->selectedAirplane(135);
  MissionRun run(9, true);
  for (int i = 0; i < 60 * 60 * 5 && !run.finished(); ++i) {
    Frames(1);
    run.Tick(SceneController::instance.get());
  }
  ASSERT_TRUE(run.finished());
  EXPECT_EQ(run.error(), "");
  EXPECT_TRUE(run.result().victory);
  EXPECT_EQ(run.result().refuels, 1);
  EXPECT_EQ(sc->player->GetInitialRunwaIndex(), 3);  // the airplane of the second leg
  EXPECT_EQ(kv.GetInt("wins", 0), 9);
  EXPECT_EQ(store->GetCoinCount(), run.result().coins);
  EXPECT_GT(run.result().coins, (40 + 20 * 9) * 9 / 10);  // about the whole distance reward of the last leg
}

TEST_F(MissionFlow, BattlefieldSoundInAMissionMenuMusicOutsideAndSirensTwentySecondsApart) {
  ASSERT_TRUE(SoundController::instance);
  sc->StartMenuBGM();
  EXPECT_TRUE(Playing("BGMSad"));
  EXPECT_TRUE(Playing("BGMFighter"));
  sc->LoadMission(1, false);
  EXPECT_TRUE(Playing("BattlefieldSound"));
  EXPECT_FALSE(Playing("BGMSad"));
  EXPECT_FALSE(Playing("BGMFighter"));
  sc->BlowDangerSiren();  // the first 20 s after the start: no siren
  EXPECT_FALSE(Playing("Siren"));
  // 1200 frames are the full 20 seconds, so the same call that was silent above now sounds.
  Frames(60 * 20);
  sc->BlowDangerSiren();
  EXPECT_TRUE(Playing("Siren"));
  sc->UnloadMission();
  EXPECT_FALSE(Playing("Siren"));
  EXPECT_FALSE(Playing("BattlefieldSound"));
  EXPECT_TRUE(Playing("BGMSad"));
}

TEST_F(MissionFlow, TheLookAheadCountsTheStagesLaunchersFromFiveSecondsOnEverySecond) {
  Frames(60 * 21);  // past the siren's quiet first 20 s
  sc->LoadMission(22, false);  // week 8, with rocket launchers
  ASSERT_TRUE(sc->player && sc->stage);
  const engine::Vec3 at = sc->player->transform()->position();
  std::vector<EnemyBaseCtrl*> launchers;
  for (auto& e : sc->stage->GetEnemies())
    if (e && e->configId == Data::SceneItemIDs::ROCKET_LAUNCHER_4) launchers.push_back(e.get());
  ASSERT_GE(launchers.size(), 3u);
  // Moves the stage's own launchers far out of reach, so that until the test brings three back
  // nothing of the stage can set off the siren.
  for (auto* e : launchers) e->transform()->set_position({at.x + 5000, at.y, 0});
  // Three set up elsewhere, no part of the stage, right ahead: not the look-ahead's business.
  std::string error;
  engine::GameObject* tmpl = engine::Assets::LoadPrefab("prefabs/enemies/rocket_launcher_4.json", error);
  ASSERT_TRUE(tmpl) << error;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* g = engine::Instantiate(*tmpl, nullptr, true);
    // The loose launchers stand 40, 60 and 80 units ahead, well within the 150 that counts. If the
    // look-ahead searched the whole scene instead of the stage's list, the siren would already
    // sound at five seconds.
    g->transform()->set_position({at.x + 40 + 20.0f * i, at.y, 0});
    g->GetComponent<EnemyBaseCtrl>()->Init();
  }
  // 306 frames are 5.1 seconds, just past the first look.
  Frames(60 * 5 + 6);
  EXPECT_FALSE(Playing("Siren"));
  Frames(24);  // 5.5 s: three of the stage's own come within 150 ahead, one just inside
  // The three land 50, 99.9 and 149.8 units ahead, so the last is barely inside the limit of 150.
  // If it were missed, only two would count.
  for (int i = 0; i < 3; ++i) launchers[i]->transform()->set_position({at.x + 50 + 49.9f * i, at.y, 0});
  // This brings the clock to 5.9 seconds, still before the next look; the 12 frames after it reach
  // 6.1.
  Frames(24);
  EXPECT_FALSE(Playing("Siren")) << "the next look is at 6 s";
  Frames(12);
  EXPECT_TRUE(Playing("Siren"));
}

TEST_F(MissionFlow, DevelopmentKeyMDropsAPlayerMissileAtThePointer) {
  engine::InputModule keys;
  E().AddModule(&keys);
  const Data::ENVIRONMENT env = __Config::env;
  sc->LoadMission(1, false);
  Frames(2);
  ASSERT_TRUE(sc->MainCamera && sc->PlayerMissile);
  // Searches the root objects of the active scene and keeps those with the player missile's id, so
  // other bullets do not disturb the count.
  auto missiles = [] {
    std::vector<BulletBaseCtrl*> found;
    for (auto& g : engine::Engine::Get().activeScene().roots())
      if (auto* b = g->GetComponent<BulletBaseCtrl>(); b && b->configId == Data::BulletsOrMissileItemIDs::PLAYER_MISSILE)
        found.push_back(b);
    return found;
  };
  const engine::Vec2 pointer{1500, 300};
  keys.PointerMove(pointer);
  // The key is pressed once in each environment and the missiles are counted once at the end. A
  // drop in production as well would make two.
  for (Data::ENVIRONMENT e : {Data::ENVIRONMENT::PRODUCTION, Data::ENVIRONMENT::DEVELOPMENT}) {
    __Config::env = e;
    keys.PressKey(engine::Key::M);
    Frames(1);
    keys.ReleaseKey(engine::Key::M);
    Frames(1);
  }
  // Put back before the ASSERT that follows, because a fatal failure returns at once and would
  // leave the changed environment to later tests.
  __Config::env = env;
  const std::vector<BulletBaseCtrl*> found = missiles();
  ASSERT_EQ(found.size(), 1u) << "none in a shipped build, one in development";
  const engine::Vec2 expected = sc->MainCamera->ScreenToWorldPoint(pointer);
  // The expected point uses the camera as it stands after the last frame, not as it was at the
  // drop, so the two are compared within 2 units.
  EXPECT_NEAR(found[0]->transform()->position().x, expected.x, 2.0f);
  EXPECT_GT(found[0]->hitPoints(), 0) << "fired as a player shot";
  E().RemoveModule(&keys);
}

TEST_F(MissionFlow, EndOfWarContinuationFillsTheFuelAndHardensTheWheels) {
  store->selectedAirplane(139);
  sc->LoadMission(21, false);
  // Mission 21 has its fuel station directly after the starting runway, and continuing from there
  // begins the end of the war.
  const int station = sc->GetMissionConfig(21)->runwayIndex + 1;
  ASSERT_TRUE(sc->stage->IsRunwayFuelStation(station));
  AirplaneCtrlTestAccess::SetCurrentRunwayIndex(*sc->player, station);
  sc->Victory();
  // Called straight after Victory, without waiting for the delayed result; the continuation does
  // not depend on the result having been reported.
  sc->LoadMissionAfterRefuel();
  ASSERT_TRUE(sc->player);
  EXPECT_TRUE(sc->isEndMission);
  EXPECT_TRUE(Playing("EndOfWar"));
  EXPECT_FALSE(Playing("BattlefieldSound"));
  EXPECT_FLOAT_EQ(AirplaneFuelCtrlTestAccess::maxFuel(*sc->player->Fuel), 110);
  // Every wheel joint must hold a thousand times the airplane's normal tyre force, so the loop
  // checks them all and not just the first.
  for (auto* joint : sc->player->gameObject()->GetComponents<engine::WheelJoint2D>())
    EXPECT_FLOAT_EQ(joint->breakForce(), sc->player->tyreBrakeForce * 1000);
}

TEST_F(MissionFlow, ReviveBeforeTheNextRunwayMovingWithKillsKept) {
  sc->LoadMission(1, false);
  sc->OnKilledEnemy(63);
  sc->Defeat();
  sc->Revive();
  ASSERT_TRUE(sc->player);
  EXPECT_TRUE(sc->isRevivedMission);
  // Position and speed are read before any frame runs. After a physics step gravity and motion
  // would have changed them, and the exact comparisons would fail.
  const engine::Vec3 p = sc->player->transform()->position();
  const engine::Vec3 next = Runway(1).transform()->position();
  EXPECT_FLOAT_EQ(p.x, next.x - 150);
  EXPECT_FLOAT_EQ(p.y, next.y + 30);
  EXPECT_FALSE(sc->player->IsBrakeActivated());
  const engine::Vec2 v = sc->player->GetRB()->velocity();
  EXPECT_FLOAT_EQ(v.x, 20);
  EXPECT_FLOAT_EQ(v.y, 5);
  ASSERT_NE(sc->GetKilledEnemies(), nullptr);
  EXPECT_EQ(sc->GetKilledEnemies()->at(0), std::make_pair(63, 1));
  EXPECT_TRUE(sc->missionStarted);
}

TEST_F(MissionFlow, TakeOffMarksRiseAlongTheCurveAfterTheStart) {
  sc->LoadMission(1, false);
  StageItemCtrl& stage = *sc->stage;
  const float s = StartX(0);
  // Finds the first mark ahead of the airplane's start. The marks run in rising x, so the first
  // one past s is the nearest.
  size_t a = 0;
  while (stage.HeightBenchMarks[a]->position().x <= s) ++a;
  const float ry = Runway(0).transform()->position().y;
  // Reading x0 after the load is sound because the first mark keeps its x: with t = 0 nothing is
  // added to it. Mark a + 5 is the fixed end of the curve, which is why a start needs six marks
  // ahead.
  const float x0 = stage.HeightBenchMarks[a]->position().x;
  const engine::Vec3 p5 = stage.HeightBenchMarks[a + 5]->position();
  for (int k = 0; k < 5; ++k) {
    const float t = k / 5.0f;
    const engine::Vec3 mark = stage.HeightBenchMarks[a + k]->position();
    // The five marks are drawn together towards the start. The last has t = 0.8 and stands at 0.8
    // * 0.75 = 0.6 of the way to mark a + 5.
    EXPECT_NEAR(mark.x, x0 + (p5.x - x0) * t * 0.75f, 1e-3) << k;
    // Height runs from 2 above the runway up to the sixth mark, with the curve giving the share of
    // the climb at t.
    EXPECT_NEAR(mark.y, ry + 2 + (p5.y - ry - 2) * sc->TakeOffCurve.Evaluate(t), 1e-3) << k;
  }
  // At once the ceiling is the first mark ahead of the airplane.
  EXPECT_NEAR(stage.GetMaxHeight(), ry + 2 + 10, 1e-3);
}

TEST_F(MissionFlow, CeilingFollowsTheMarksAndStaysPastTheLast) {
  sc->LoadMission(1, false);
  StageItemCtrl& stage = *sc->stage;
  auto* rb = sc->player->GetRB();
  const auto& marks = stage.HeightBenchMarks;
  auto moveTo = [&](float x) {
    // A kinematic body is not pulled down by gravity, so the airplane stays where it is put while
    // the frames run.
    rb->set_bodyType(engine::RigidbodyType2D::Kinematic);
    sc->player->transform()->set_position({x, 60, 0});
    // A little over half a second passes before the ceiling is read, which gives the stage time to
    // take in the new position.
    Frames(31);
  };
  // One unit short of mark 10 makes it the next mark ahead, although mark 9 may be the last one
  // passed.
  moveTo(marks[10]->position().x - 1);
  EXPECT_FLOAT_EQ(stage.GetMaxHeight(), marks[10]->position().y + 10);
  moveTo(marks.back()->position().x - 1);
  EXPECT_FLOAT_EQ(stage.GetMaxHeight(), marks.back()->position().y + 10);
  // With no mark ahead the last one goes on setting the ceiling; it neither vanishes nor jumps.
  moveTo(marks.back()->position().x + 500);
  EXPECT_FLOAT_EQ(stage.GetMaxHeight(), marks.back()->position().y + 10);
}

TEST_F(MissionFlow, DistanceRewardIsTheCoveredShareRoundedUp) {
  // The shipped reward for mission 1 is 60. With 45 a third of the way gives a fraction just below
  // 15, which shows the rounding up.
  sc->missionConfigs[0].rewards[0].count = 45;
  sc->LoadMission(1, false);
  const float a = Runway(0).transform()->position().x, b = Runway(1).transform()->position().x;
  sc->player->transform()->set_position({a + (b - a) * 0.333f, 50, 0});
  EXPECT_EQ(sc->stage->GetEarnedRewardsCount(), 15);  // 14.985
  // Distance counts from the middle of the starting runway, so an airplane behind it has covered a
  // negative share. The reward stops at 0 then.
  sc->player->transform()->set_position({a - 10, 50, 0});
  EXPECT_EQ(sc->stage->GetEarnedRewardsCount(), 0);
}

// A landing pays the whole leg; a defeat pays the way up to the next runway's landing zone and
// nothing for flying past it, so losing never pays more than winning the same mission.
TEST_F(MissionFlow, AVictoryPaysMoreThanADefeatWhereverTheFlightEnds) {
  struct Case {
    float share;  // of the leg, where the flight ends
    bool victory;
    int pay;
  } cases[] = {
      {0.985f, true, 100}, {1.015f, true, 100},   // stopped anywhere in the landing zone
      {0.5f, false, 50},   {0.99f, false, 98},    // short of it; inside the zone (range 50 of 2500)
      {1.2f, false, 98},   {2.0f, false, 98},     // past the runway, on until the fuel runs out
  };
  for (const Case& c : cases) {
    sc->missionConfigs[0].rewards[0].count = 100;
    sc->LoadMission(1, false);
    const float a = Runway(0).transform()->position().x, b = Runway(1).transform()->position().x;
    const int before = store->GetCoinCount();
    sc->player->GetRB()->set_bodyType(engine::RigidbodyType2D::Static);  // held where the flight ends
    sc->player->transform()->set_position({a + (b - a) * c.share, 1, 0});
    if (c.victory) sc->Victory();
    else sc->Defeat();
    Frames(125);  // past the result window's two seconds, when what came after the end is paid
    EXPECT_EQ(store->GetCoinCount() - before, c.pay) << c.share << (c.victory ? " victory" : " defeat");
    sc->UnloadMission();
    Frames(1);
  }
}

TEST_F(MissionFlow, ArmourPricesGrowWithTheAirplanesPlaceInTheHangar) {
  ASSERT_EQ(sc->GetAirplaneIndex(88), 0);
  EXPECT_EQ(sc->GetArmorUpdateCost(88, 3), 55);
  const int second = static_cast<int>(sc->AirplaneItems[1]->itemId);
  const int third = static_cast<int>(sc->AirplaneItems[2]->itemId);
  // Each place in the hangar triples the base price of 55: 165 for the second airplane and 55 * 3
  // * 3 = 495 for the third.
  EXPECT_EQ(sc->GetArmorUpdateCost(second, 3), 165);
  EXPECT_EQ(sc->GetArmorUpdateCost(third, 3), 495);
  // Level 1 costs nothing, level 8 is the last with a price, and -1 says that there is no level 9
  // to buy.
  EXPECT_EQ(sc->GetArmorUpdateCost(88, 1), 0);
  EXPECT_EQ(sc->GetArmorUpdateCost(88, 8), 705);
  EXPECT_EQ(sc->GetArmorUpdateCost(88, 9), -1);
  EXPECT_EQ(sc->GetArmorUpdateCost(4242, 3), 55);  // not listed: the base
  // The last airplane's price follows the week of the next mission.
  kv.SetInt("wins", 3);  // mission 4 is in week 2
  // Here the week takes the role of the hangar place. Week 2 gives 3 * 3 = 9 times the base, the
  // same factor as the third airplane.
  EXPECT_EQ(sc->GetArmorUpdateCost(140, 3), 55 * 9);
}

}  // namespace

namespace {

// A retry in the frame the last flight unloads: the old airplane and stage are still there until
// the end of that frame and must not end the new flight.
TEST_F(MissionFlow, AMissionLoadedAsTheLastUnloadsFliesOn) {
  sc->LoadMission(1, false);
  ASSERT_TRUE(sc->player);
  sc->player->isTookOff = true;  // stopped on the ground past the start: a defeat every frame
  // The flag drops in the frame that reports the defeat, so the loop ends there; the limit of 200
  // keeps it from running on if no defeat comes.
  for (int i = 0; i < 200 && sc->missionStarted; ++i) Frames(1);
  ASSERT_FALSE(sc->missionStarted) << "the stopped airplane reports its defeat";
  AirplaneCtrl* old = sc->player.get();
  Frames(150);  // the result is due
  // The first flight's defeat is already in the list and has to go, or the last check would take
  // it for a result of the new flight.
  results.clear();

  sc->UnloadMission();
  // No frame may run between the unload and this load, because the overlap of old and new objects
  // in one frame is what the test is about.
  sc->LoadMission(1, false);
  ASSERT_TRUE(sc->player);
  // The old airplane still exists at this point, so a new one cannot have been given the same
  // address and comparing pointers is reliable.
  ASSERT_NE(sc->player.get(), old);
  // 150 frames outlast the two-second result delay, so a defeat wrongly passed on by the old
  // airplane would show in the list as well as in the flag.
  Frames(150);
  EXPECT_TRUE(sc->missionStarted);
  EXPECT_TRUE(results.empty()) << "no result for the new flight";
}

}  // namespace
