#pragma once
// The campaign simulator (`skyrend --campaign-sim FILE`): plays the whole campaign from a fresh
// save in memory as a careful player would and writes one table row per mission.
//
// The player: the test pilot flies each mission; a lost mission is flown again. After every
// kAttemptsBeforeReplay losses in a row the player flies the last mission won once more for its
// coins (a replay, counted in the table); after kMaxFlights flights on one mission the simulation
// stops there. After every flight, in the hangar:
//   1. the week's airplane (the newest one on offer for coins this week) is bought and flown as
//      soon as the coins cover it;
//   2. while that airplane is still out of reach, the coins are saved for it (an airplane older
//      than the week is not worth upgrading: it runs dry before the runway);
//   3. otherwise the coins go on upgrades of the airplane flown, the cheapest next level of any
//      type first (but never more machine guns: they multiply the enemies' damage as well), at the
//      price the hangar asks, until the next one cannot be paid; the price of the next week's
//      airplane is kept back (the hint after a dry tank says why: an older airplane runs out of
//      fuel before the runway, so that week cannot wait for savings).
// The table gives, per mission, why each lost flight ended ("fuel", "shot", "crash", "short" for
// a stop off the runway, "overran").
// After the end-of-war mission the player owns the second campaign (its unlock is a purchase).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {
class MissionRun;
class SceneController;
}

namespace app {

class CampaignSim {
 public:
  static constexpr int kAttemptsBeforeReplay = 3;
  static constexpr int kMaxFlights = 15;
  static constexpr int kFramesBetweenFlights = 30;
  // A flight that has not ended after this much game time is counted as lost.
  static constexpr double kAttemptSeconds = 20 * 60;

  struct Row {
    int mission = 0;
    int attempts = 0;
    int replays = 0;  // flights of earlier missions, for coins
    bool won = false;
    int earned = 0, spent = 0;
    int kills = 0, enemies = 0;  // destroyed, and standing on the legs flown, over the mission's own flights
    int airplane = 0;
    std::string levels;  // upgrade levels of the airplane after the hangar, in type order
    std::string losses;  // why the lost flights ended, one short word each ("fuel", "shot", "crash" ...)
  };

  // Before the game starts: a fresh save in memory (the tutorial done), then the simulator.
  static std::unique_ptr<CampaignSim> Start(std::string tableFile);
  explicit CampaignSim(std::string tableFile);
  ~CampaignSim();

  // Once a frame after the engine's frame; false when the simulation is over.
  bool Tick();
  const std::string& error() const { return _error; }
  const std::vector<Row>& rows() const { return _rows; }
  // The table as written: a header line, then one line per mission.
  static std::string Table(const std::vector<Row>& rows);
  // The line under it: the share of the enemies on the legs flown that the flights destroyed.
  static std::string KillShare(const std::vector<Row>& rows);

 private:
  void StartFlight();
  void EndFlight(bool won);
  // The hangar visit; returns the coins spent.
  int Shop();
  bool Finish();
  // Enemies between the flight's starting runway and the runway it must land on.
  static int EnemiesOnTheWay(Quorvel::SceneController& sc);

  std::string _file;
  std::unique_ptr<Quorvel::MissionRun> _run;
  std::vector<Row> _rows;
  Row _current;
  int _coinsBefore = 0;
  bool _enemiesCounted = false;
  double _attemptStart = 0;
  bool _prepared = false;
  bool _replaying = false;  // the flight is a replay of the last mission won
  int _waitFrames = 0;      // between flights, as the menus take a moment too
  std::string _error;
};

}  // namespace app
