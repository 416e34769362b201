#pragma once
#include <cstdint>
#include <string>

#include "mission/SeatPlan.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  long frames = 0;
  uint64_t seed = 1;
  int mission = 0;
  bool missionSet = false;
  // A test pilot flies the player airplane (AutopilotCtrl).
  bool autopilot = false;
  // Two players on this machine (--players 2 --mode coop): the next mission, or --mission N;
  // --mode versus flies the arena.
  int players = 1;
  std::string mode;
  // Who flies each seat: "human", "easy", "normal" or "hard" (--seat1, --seat2); empty: a human, or
  // the normal computer pilot with --autopilot.
  std::string seat1, seat2;
  bool verbose = false;
  // An empty assetsDir is looked up beside the program, then in the data directory.
  std::string dataDir, assetsDir, screenshot, record, replay;
  // A scenario of player actions (app/Script.h); the run lasts as long as the script.
  std::string script;
  // The campaign simulator's table (app/CampaignSim.h).
  std::string campaignSim;
  // Network play: a host listens on hostPort; a guest joins joinHost:joinPort (app/NetPlay.h).
  long hostPort = 0;
  std::string joinHost;
  long joinPort = 0;
  // One line per frame for the window benchmark (app/FrameLog.h).
  std::string frameLog;
  // A recording given alone (skyrend FILE.rec): watched in the theatre.
  bool watch = false;
  // The theatre starts at this second of game time (-1: at the flight, or the start).
  double seek = -1;
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The seat's pilot as the options name it: --seat1/--seat2, else the normal computer pilot with
// --autopilot, else a human. Seat is 0 or 1.
std::string SeatPilotName(const Options& options, int seat);
// Who sits where, as the options say (one seat without --players 2).
Quorvel::SeatPlan SeatPlanOf(const Options& options);
std::string UsageText();
// The default keys and gamepad buttons, for --help.
std::string KeysText();

}  // namespace app
