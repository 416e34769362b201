// The mission's own record, without a scene: kills, defeats, the fuel-station stop, the end's pay
// and the events that carry them.
#include "mission/MissionSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvel {
namespace {

TEST(MissionSession, PaysEachKillOnceOverLegsRevivesAndLateArrivals) {
  MissionSession s;
  std::vector<int> destroyed;
  std::vector<std::pair<bool, int>> ended;
  std::vector<int> stops;
  s.enemyDestroyed.Add([&](const MissionSession::EnemyDestroyed& e) { destroyed.push_back(e.configId); });
  s.missionEnded.Add([&](const MissionSession::MissionEnded& e) { ended.emplace_back(e.victory, e.pay.total()); });
  s.refuelStop.Add([&](const MissionSession::RefuelStop& e) { stops.push_back(e.runway); });

  s.CountKill(55);  // before any load: not counted
  EXPECT_EQ(s.kills(), nullptr);
  EXPECT_TRUE(destroyed.empty());

  s.OnLoad(3, false);
  s.CountKill(55);
  s.CountKill(63);
  s.CountKill(55);
  ASSERT_TRUE(s.kills());
  EXPECT_EQ(*s.kills(), (MissionSession::KillMap{{55, 2}, {63, 1}}));
  EXPECT_EQ(s.killCount(), 3);
  EXPECT_EQ(destroyed, (std::vector<int>{55, 63, 55}));

  // A fuel-station stop pays nothing; the next leg keeps the kills.
  s.StopToRefuel(1);
  EXPECT_TRUE(s.isRefuelStop());
  EXPECT_EQ(stops, std::vector<int>{1});
  EXPECT_EQ(s.pay().total(), 0);

  // The final end pays the distance and every kill so far; what lands after it is settled once.
  EXPECT_EQ(s.PayEnd(40, 90), 130);
  EXPECT_EQ(s.Settle(40, 120), 30);
  EXPECT_EQ(s.Settle(40, 120), 0);
  EXPECT_EQ(s.pay().distance, 40);
  EXPECT_EQ(s.pay().kills, 120);

  // A revive keeps the kills, and their pay is not paid again by the next end.
  s.OnLoad(3, true);
  EXPECT_EQ(s.pay().total(), 0);
  EXPECT_EQ(s.Settle(50, 200), 0);  // not ended yet
  EXPECT_EQ(s.PayEnd(10, 150), 10 + 30);
  // A fresh load forgets the kills and their pay.
  s.OnLoad(3, false);
  EXPECT_EQ(s.killCount(), 0);
  EXPECT_EQ(s.PayEnd(0, 20), 20);
}

TEST(MissionSession, DefeatsCountPerMissionUpToTheTop) {
  MissionSession s;
  s.OnLoad(4, false);
  for (int i = 0; i < 5; ++i) s.CountDefeat(4, 3);
  EXPECT_EQ(s.defeatCount(), 3);
  s.OnLoad(4, true);
  EXPECT_EQ(s.defeatCount(), 3);  // the same mission again
  s.OnLoad(5, false);
  EXPECT_EQ(s.defeatCount(), 0);
  s.CountDefeat(4, 3);  // another mission's defeat does not count here
  EXPECT_EQ(s.defeatCount(), 0);
}

// Two seats: the mission ends once both have, won when one landed; a seat's first end counts.
TEST(MissionSession, TwoSeatsEndWhenBothHaveAndWinWhenOneLanded) {
  struct End {
    int slot;
    bool landed;
  };
  struct Case {
    std::vector<End> ends;
    bool over, won;
  } cases[] = {
      {{{0, true}}, false, true},                      // one landed, the other still flies
      {{{0, false}, {1, true}}, true, true},           // one down, the other landed
      {{{1, true}, {0, true}}, true, true},            // both landed
      {{{0, false}, {1, false}}, true, false},         // both down
      {{{0, true}, {0, false}, {1, false}}, true, true},  // a landed seat stays landed
  };
  for (const Case& c : cases) {
    MissionSession s;
    s.OnLoad(1, false);
    bool over = false;
    for (const End& e : c.ends) over = s.EndSlot(e.slot, e.landed, 2);
    EXPECT_EQ(over, c.over) << c.ends.size();
    EXPECT_EQ(s.AnySlotLanded(), c.won) << c.ends.size();
    EXPECT_FALSE(s.SlotFlying(c.ends.front().slot));
  }
  MissionSession s;
  s.OnLoad(1, false);
  s.EndSlot(0, false, 2);
  s.OnLoad(1, true);  // a revive: both fly again
  EXPECT_TRUE(s.SlotFlying(0));
}

TEST(MissionSession, AListenerCanLeaveWhileTheEventIsRaised) {
  MissionSession s;
  int calls = 0;
  SessionSignal<MissionSession::EnemyDestroyed>::Handle h = 0;
  h = s.enemyDestroyed.Add([&](const MissionSession::EnemyDestroyed&) {
    ++calls;
    s.enemyDestroyed.Remove(h);
  });
  s.OnLoad(1, false);
  s.CountKill(55);
  s.CountKill(55);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Quorvel
