// Mission lifecycle (records, loads, ends, defeat counter, siren) and the mission economy.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "foundation/Config.h"
#include "mission/MissionFixture.h"

using namespace Quorvel;

namespace {

// Drives a SceneController through loads, ends, unloads and purchases while Frames moves game time
// on. The lifecycle tests follow one mission from LoadMission to its first end, the delayed result
// and the unload, together with the defeat counter, the siren and the key shortcuts. The economy
// tests follow kills from the tally to the pay, and coins and boosters into the store. A load is
// what starts a fresh tally and an empty booster list, so most tests begin with one. Results, the
// key-value store and the item records come from the fixture.
class MissionLifecycle : public missiontest::MissionTest {};

// Positive numbers look for a matching record and fall back to the last one. Negative numbers
// share the tutorial record, whose runwayIndex is set for the part asked for: 0 for -1 and 1 for
// -2.
TEST_F(MissionLifecycle, MissionRecordsAndTheTutorialsSharedRecord) {
  EXPECT_EQ(sc->GetMissionConfig(5)->mission, 5);
  EXPECT_EQ(sc->GetMissionConfig(40)->mission, 12);  // none matches: the last record
  EXPECT_EQ(sc->GetMissionConfig(-1)->runwayIndex, 0);
  EXPECT_EQ(sc->GetMissionConfig(-2)->runwayIndex, 1);
  EXPECT_EQ(&sc->tutorialMissionConfig, sc->GetMissionConfig(-7));
  EXPECT_EQ(sc->tutorialMissionConfig.runwayIndex, 1);  // the shared record keeps the last part's runway
  EXPECT_FLOAT_EQ(sc->GetDistanceOfMission(1), 2000);
  EXPECT_FLOAT_EQ(sc->GetDistanceOfMission(2), 2000);
  EXPECT_FLOAT_EQ(sc->GetDistanceOfMission(12), 100);  // no stage template for week 5
  EXPECT_FLOAT_EQ(sc->GetDistanceOfMission(-1), 100);  // the tutorial record has no week
  // With no records there is no last one to fall back on, so the lookup gives null and the
  // distance its default of 100.
  sc->missionConfigs.clear();
  EXPECT_EQ(sc->GetMissionConfig(3), nullptr);
  EXPECT_FLOAT_EQ(sc->GetDistanceOfMission(3), 100);
}

TEST_F(MissionLifecycle, LoadCopiesTheWeeksStageAndOnlyTheFirstEndCounts) {
  sc->LoadMission(1, false);
  ASSERT_TRUE(sc->stage);
  EXPECT_TRUE(sc->missionStarted);
  EXPECT_EQ(sc->stage->gameObject()->parent(), sc->StageContainer.get());
  // The loaded stage must be a copy, since the template has to serve later loads.
  EXPECT_NE(sc->stage->gameObject(), stageTemplate);
  // After a load the list exists and is empty, while before the first load it is null.
  ASSERT_NE(sc->GetKilledEnemies(), nullptr);
  EXPECT_TRUE(sc->GetKilledEnemies()->empty());

  sc->Victory();
  EXPECT_FALSE(sc->missionStarted);
  // The first Victory has already ended the mission, so this second one and the Defeat after it
  // must change nothing.
  sc->Victory();
  sc->Defeat();
  // The result is reported two seconds after the end. At 60 frames a second, 119 frames fall just
  // short and the next 2 pass it.
  Frames(119);  // not yet two seconds
  EXPECT_TRUE(results.empty());
  Frames(2);
  ASSERT_EQ(results, std::vector<bool>{true});
  // A long wait would bring out a late second result from the ignored ends.
  Frames(200);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(kv.GetInt("wins", 0), 1);
  EXPECT_TRUE(sc->stage);  // the stage stays for the result window

  // This Ref is taken before the unload because sc->stage is emptied by it. It turns false once
  // the object is destroyed.
  engine::Ref<engine::GameObject> copy(sc->stage->gameObject());
  sc->UnloadMission();
  Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(sc->stage);
  EXPECT_FALSE(sc->missionStarted);
}

TEST_F(MissionLifecycle, WinsHoldsTheHighestMissionWon) {
  for (int m : {3, 2, 4, -1}) {
    // Each load replaces the mission before it without an unload. The stored value runs 3, 3, 4,
    // 4.
    sc->LoadMission(m, false);
    sc->Victory();
  }
  EXPECT_EQ(kv.GetInt("wins", 0), 4);  // replaying 2 does not lower it; the tutorial does not count
}

TEST_F(MissionLifecycle, WithoutAStageTemplateTheEndsAreIgnored) {
  sc->LoadMission(12, false);  // week 5 has no template
  EXPECT_FALSE(sc->stage);
  EXPECT_FALSE(sc->missionStarted);
  sc->Victory();
  sc->Defeat();
  Frames(200);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(kv.GetInt("wins", 0), 0);
  sc->LoadMissionAfterRefuel();  // ignored without a stage
  EXPECT_FALSE(sc->missionStarted);
}

// The counter belongs to one mission number: loading another number sets it to 0, reloading the
// same number keeps it, and it stops at 8.
TEST_F(MissionLifecycle, ConsecutiveDefeatsOnOneMissionNumber) {
  auto lose = [&](int mission, int times) {
    for (int i = 0; i < times; ++i) {
      // Only the first end of a load counts, so every defeat needs its own load.
      sc->UnloadMission();
      sc->LoadMission(mission, false);
      sc->Defeat();
    }
  };
  lose(7, 5);
  EXPECT_EQ(sc->GetDefeatCount(), 5);
  sc->LoadMission(8, false);
  EXPECT_EQ(sc->GetDefeatCount(), 0);
  // Mission 8 has just cleared the counter, so these 12 defeats count up from 0 and stop at 8.
  lose(7, 12);
  EXPECT_EQ(sc->GetDefeatCount(), 8);
  sc->UnloadMission();
  sc->LoadMission(7, false);
  sc->Victory();
  sc->RestartMission();  // a victory does not reset it; the same number reloads
  EXPECT_EQ(sc->GetDefeatCount(), 8);
  sc->Defeat();
  EXPECT_EQ(sc->GetDefeatCount(), 8);
}

TEST_F(MissionLifecycle, DangerSirensAreTwentyGameSecondsApart) {
  // The gap is measured from game time 0 at first, so 21 seconds must pass before a siren can
  // sound at all.
  Frames(60 * 21);
  sc->BlowDangerSiren();
  const float first = sc->lastSirenBlowedTime();
  EXPECT_GE(first, 20.0f);
  // With the first siren at about 21 s, the call at 40 s is too early and the one at 41 s is 20 s
  // later and sounds.
  Frames(60 * 19);
  sc->BlowDangerSiren();
  EXPECT_EQ(sc->lastSirenBlowedTime(), first);  // 19 s later: no second sound
  Frames(60);
  sc->BlowDangerSiren();
  EXPECT_GE(sc->lastSirenBlowedTime(), first + 20.0f);
}

// The last siren time starts at 0, which blocks a call at 19 s just as a real siren at 0 would.
TEST_F(MissionLifecycle, NoSirenInTheFirstTwentySeconds) {
  Frames(60 * 19);
  sc->BlowDangerSiren();
  EXPECT_EQ(sc->lastSirenBlowedTime(), 0.0f);
}

TEST_F(MissionLifecycle, DevelopmentShortcutsOnlyOutsideAShippedBuild) {
  engine::InputModule input;
  // The module is a local object, so it has to be removed from the engine before the test returns.
  E().AddModule(&input);
  // The environment is a global setting, so the old value is put back at the end for the tests
  // that follow.
  const auto saved = __Config::env;
  struct Case {
    Data::ENVIRONMENT env;
    bool victory;
  };
  // Of these three, V wins the mission only in DEVELOPMENT. VIDEO_RECORDING ignores it, although R
  // works there further down.
  for (Case c : {Case{Data::ENVIRONMENT::PRODUCTION, false}, Case{Data::ENVIRONMENT::VIDEO_RECORDING, false},
                 Case{Data::ENVIRONMENT::DEVELOPMENT, true}}) {
    __Config::env = c.env;
    results.clear();
    sc->LoadMission(3, false);
    input.PressKey(engine::Key::V);
    // The key stays down for one whole frame so that the controller's update can see it.
    Frames(1);
    input.ReleaseKey(engine::Key::V);
    // 130 frames is longer than the two-second wait for the result, so an empty list means that no
    // victory happened.
    Frames(130);
    EXPECT_EQ(results, c.victory ? std::vector<bool>{true} : std::vector<bool>{}) << static_cast<int>(c.env);
    sc->UnloadMission();
  }
  // R revives outside a shipped build: the same mission loads again, as a revive.
  __Config::env = Data::ENVIRONMENT::VIDEO_RECORDING;
  sc->LoadMission(3, false);
  sc->Defeat();
  input.PressKey(engine::Key::R);
  Frames(1);
  EXPECT_TRUE(sc->isRevivedMission);
  EXPECT_TRUE(sc->missionStarted);
  __Config::env = saved;
  E().RemoveModule(&input);
}

class MissionEconomy : public missiontest::MissionTest {};

TEST_F(MissionEconomy, KillsPayTheirRewardTimesTheMissionNumber) {
  sc->LoadMission(12, false);
  const int soldier = static_cast<int>(Data::SceneItemIDs::SOLDIER);
  const int launcher = static_cast<int>(Data::SceneItemIDs::ROCKET_LAUNCHER_4);
  // Rewards are read from the records, so the expected pay follows the data. With rewards of 2 and
  // 10, for example, it would be (3 * 2 + 10) * 12 = 192.
  const int perSoldier = items->GetSceneItemById(soldier)->rewardOnDestroy;
  const int perLauncher = items->GetSceneItemById(launcher)->rewardOnDestroy;
  for (int i = 0; i < 3; ++i) sc->OnKilledEnemy(soldier);
  sc->OnKilledEnemy(launcher);
  sc->OnKilledEnemy(9999);  // a kind without a record pays nothing
  EXPECT_EQ(sc->GetEarnedRewardsCountFromKills(), (3 * perSoldier + perLauncher) * 12);
  const auto& kills = *sc->GetKilledEnemies();
  // The unknown kind 9999 still gets its own entry in the tally, it only adds nothing to the pay.
  ASSERT_EQ(kills.size(), 3u);
  EXPECT_EQ(kills[0], std::make_pair(soldier, 3));  // in the order first killed
  EXPECT_EQ(kills[1], std::make_pair(launcher, 1));
  // The same kills in the tutorial pay nothing.
  sc->currentMission = -1;
  EXPECT_EQ(sc->GetEarnedRewardsCountFromKills(), 0);
  // A fresh load starts an empty tally.
  sc->LoadMission(3, false);
  EXPECT_TRUE(sc->GetKilledEnemies()->empty());
}

// The end's event carries what the store was paid; a defeat is no refuel stop.
TEST_F(MissionEconomy, TheSessionTellsTheEndWithWhatItPaid) {
  std::vector<std::pair<bool, int>> ended;
  int destroyed = 0, stops = 0;
  sc->session().missionEnded.Add([&](const MissionSession::MissionEnded& e) { ended.emplace_back(e.victory, e.pay.total()); });
  sc->session().enemyDestroyed.Add([&](const MissionSession::EnemyDestroyed&) { ++destroyed; });
  sc->session().refuelStop.Add([&](const MissionSession::RefuelStop&) { ++stops; });
  const int soldier = static_cast<int>(Data::SceneItemIDs::SOLDIER);
  sc->LoadMission(3, false);
  sc->OnKilledEnemy(soldier);
  // Read after the kill and just before the end, so the difference is exactly what Defeat added.
  const int before = store->GetCoinCount();
  sc->Defeat();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(ended[0].first);
  EXPECT_GT(ended[0].second, 0);
  EXPECT_EQ(store->GetCoinCount() - before, ended[0].second);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(stops, 0);
}

// The tally is created by a load. Without one the kill is dropped, and the pay is 0 although the
// list is null.
TEST_F(MissionEconomy, KillsBeforeAnyLoadAreNotCounted) {
  sc->OnKilledEnemy(55);
  EXPECT_EQ(sc->GetKilledEnemies(), nullptr);
  EXPECT_EQ(sc->GetEarnedRewardsCountFromKills(), 0);
}

// Item 112 is the coins. Costs and rewards in item 113 are refused or skipped, and a refused cost
// leaves the coins as they were.
TEST_F(MissionEconomy, CoinCostsAndGrantedOffers) {
  store->SetCoinCount(100);
  EXPECT_TRUE(sc->IsCostAvailable(112, 100));
  EXPECT_FALSE(sc->IsCostAvailable(112, 101));
  EXPECT_FALSE(sc->IsCostAvailable(113, 1));
  EXPECT_FALSE(sc->UseCost(112, 101));
  EXPECT_EQ(store->GetCoinCount(), 100);
  EXPECT_FALSE(sc->UseCost(113, 1));  // only coins are handled
  EXPECT_TRUE(sc->UseCost(112, 100));
  EXPECT_EQ(store->GetCoinCount(), 0);

  Data::IdMap<int> rewards;
  rewards.Insert(112, 2500);
  rewards.Insert(113, 7);
  sc->ProcessEarnedRewards(&rewards);
  // A null reward list is accepted and pays nothing, so the total stays at 2500.
  sc->ProcessEarnedRewards(nullptr);
  EXPECT_EQ(store->GetCoinCount(), 2500);

  const int rocket = 159;
  // The starting count is read first because a new store may already hold some boosters.
  const int initial = store->GetBoosterCount(rocket);
  Data::IdMap<int> boosters;
  boosters.Insert(rocket, 3);
  sc->ProcessEarnedRewardsBooster(&boosters);
  EXPECT_EQ(store->GetBoosterCount(rocket), initial + 3);

  std::vector<int> achievements{155, 156};
  sc->FinishAchievements(&achievements);
  EXPECT_TRUE(store->GetAchievement(155));
  EXPECT_TRUE(store->GetAchievement(156));
}

TEST_F(MissionEconomy, EquippingAndSpendingBoosters) {
  const int rocket = 159, strike = 160;
  sc->LoadMission(3, false);
  sc->EquipBooster(rocket);
  sc->EquipBooster(rocket);
  // Equipping the same booster twice leaves one entry, so it is spent once.
  EXPECT_EQ(sc->equippedBoosters(), std::vector<int>{rocket});
  EXPECT_TRUE(sc->IsEquipBooster(rocket));
  EXPECT_FALSE(sc->IsEquipBooster(strike));
  sc->EquipBooster(strike);
  sc->UnEquipBooster(strike);
  // Taking off a booster that is no longer equipped does nothing.
  sc->UnEquipBooster(strike);
  EXPECT_FALSE(sc->IsEquipBooster(strike));
  store->SetBoosterCount(rocket, 1);
  // This spends one of the equipped rocket from the store, from 1 to 0.
  sc->OnEquipBooster();
  EXPECT_EQ(store->GetBoosterCount(rocket), 0);
  sc->OnEquipBooster();
  EXPECT_EQ(store->GetBoosterCount(rocket), 0);  // never below 0
  sc->LoadMission(3, false);
  EXPECT_TRUE(sc->equippedBoosters().empty());  // a fresh load forgets them
}

TEST_F(MissionEconomy, BoosterTimersCountGameTimeAndWorkOncePerMission) {
  const int strike = 160;
  const float duration = items->GetBoosterItemById(strike)->duration;
  sc->LoadMission(3, false);
  sc->EquipBooster(strike);
  sc->UseBooster(strike);
  sc->UseBooster(4242);  // no record: nothing
  EXPECT_TRUE(sc->IsUsingMissileStrikeBooster());
  EXPECT_FALSE(sc->IsUsingRocketEngineBooster());
  // Counted after the first use, so that a refused restart can be recognised by the unchanged
  // number of timers.
  const auto firstTimer = E().timers().count();
  sc->UseBooster(strike);  // running: cannot restart
  EXPECT_EQ(E().timers().count(), firstTimer);
  // A pause stands the booster still.
  engine::Time::set_timeScale(0);
  // The wait is 3 seconds longer than the whole duration, so a timer on real time would have run
  // out.
  Frames(static_cast<int>(60 * (duration + 3)));
  EXPECT_TRUE(sc->IsUsingMissileStrikeBooster());
  engine::Time::set_timeScale(1);
  // Stops 6 frames, or 0.1 s, before the end. The 12 frames below then pass the end by as much,
  // which leaves room for rounding.
  Frames(static_cast<int>(60 * duration) - 6);
  EXPECT_TRUE(sc->IsUsingMissileStrikeBooster());
  Frames(12);
  EXPECT_FALSE(sc->IsUsingMissileStrikeBooster());
  EXPECT_FALSE(sc->IsEquipBooster(strike));  // its button goes away
}

TEST_F(MissionEconomy, UnloadEndsABurningRocketEngine) {
  const int rocket = 159;
  sc->LoadMission(3, false);
  // Use does not require the booster to be equipped first.
  sc->UseBooster(rocket);
  EXPECT_TRUE(sc->IsUsingRocketEngineBooster());
  sc->UnloadMission();
  EXPECT_FALSE(sc->IsUsingRocketEngineBooster());
  sc->LoadMission(4, false);
  EXPECT_FALSE(sc->IsUsingRocketEngineBooster());
  sc->UseBooster(rocket);  // the old timer is gone: it starts again
  EXPECT_TRUE(sc->IsUsingRocketEngineBooster());
}

}  // namespace
