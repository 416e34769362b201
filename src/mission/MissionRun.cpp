#include "mission/MissionRun.h"

#include <algorithm>

#include <cstdio>

#include "data/Items.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "foundation/LocalStore.h"
#include "mission/MissionScreens.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
constexpr float kRefuelDelay = 3.0f;  // the refuelling panel's wait before the flight goes on

// The result window, when the scene has one, pays the rewards and goes on after a fuel-station
// stop; in a scene without it the run does that window's part itself. Either way they are paid once.
bool ResultWindowOpens() {
  MissionScreens* screens = MissionScreens::Get();
  return screens && screens->HasResultWindow();
}
}

namespace {
SeatPlan PlanOf(bool autopilot, int players, const std::string& mode) {
  SeatPlan plan;
  plan.mode = players < 2 ? PlayMode::Solo : mode == "versus" ? PlayMode::Versus : PlayMode::Coop;
  Seat seat;
  seat.pilot = autopilot ? SeatPilot::Normal : SeatPilot::Human;
  plan.seats.assign(static_cast<size_t>(std::max(players, 1)), seat);
  return plan;
}

const char* ModeName(PlayMode mode) {
  switch (mode) {
    case PlayMode::Coop: return "coop";
    case PlayMode::Versus: return "versus";
    default: return "";
  }
}
}  // namespace

MissionRun::MissionRun(int mission, bool autopilot, int players, std::string mode)
    : MissionRun(mission, PlanOf(autopilot, players, mode)) {}

MissionRun::MissionRun(int mission, SeatPlan plan) : _mission(mission), _plan(std::move(plan)) {
  if (_plan.seats.empty()) _plan.seats.push_back(Seat{});
  if (_plan.mode == PlayMode::Versus) _mission = SceneController::kArenaMission;
  _result.mission = _mission;
  _result.mode = ModeName(_plan.mode);
}

MissionRun::~MissionRun() {
  if (_refuelTimer) engine::CancelTimer(_refuelTimer);
  if (_listener && _controller) _controller->session().resultDue.Remove(_listener);
}

void MissionRun::Tick(SceneController* controller) {
  if (_finished) return;
  _controller = engine::Ref<SceneController>(controller);
  SceneController* sc = controller;
  if (!_started) {
    if (!sc || !Items::instance || !Items::instance->IsLoaded()) return;
    // Straight into the mission: whatever the interface started meanwhile (the tutorial's first
    // part on a fresh save) goes first, with its windows; its stage is gone by the next frame.
    if (sc->stage || sc->missionStarted) {
      sc->UnloadMission();
      return;
    }
    Begin();
    return;
  }
  if (!sc) {
    _error = "the mission controller went away";
    _finished = true;
    return;
  }
  if (_awaitingContinuation) {
    // The result window has sent the flight on from the fuel station: a new airplane, which
    // gets its seat's pilot as it is placed.
    if (!sc->missionStarted) return;
    _awaitingContinuation = false;
  }
  if (!_ended && !_refuelTimer && !sc->missionStarted) {
    _ended = true;
    _endTime = engine::Time::time();
  }
}

void MissionRun::Begin() {
  SceneController* sc = _controller.get();
  _started = true;
  _startTime = engine::Time::time();
  const int last = sc->LastMission();
  if (_mission == kNextMission) {
    // After the last mission the campaign stays on it.
    const int wins = LocalStore::instance ? LocalStore::instance->GetWins() : 0;
    _mission = std::clamp(wins + 1, 1, std::max(last, 1));
    _result.mission = _mission;
  }
  const bool arena = _mission == SceneController::kArenaMission;
  if (!arena && (_mission == 0 || _mission < -2 || _mission > last)) {
    _error = "--mission " + std::to_string(_mission) + ": there is no such mission (the campaign has missions 1 to " +
             std::to_string(last) + ", and -1 and -2 are the tutorial)";
    _finished = true;
    return;
  }
  sc->SetSeatPlan(_plan);
  _listener = sc->session().resultDue.Add([this](const MissionSession::ResultDue& due) { OnResult(due.victory); });
  sc->LoadMission(_mission, false);
  if (!sc->stage || !sc->missionStarted || (arena && !sc->versus())) {
    _error = arena ? std::string("versus: the main scene has no arena to fly")
                   : "mission " + std::to_string(_mission) + " has no stage to fly";
    _finished = true;
    return;
  }
  if (!sc->player) {
    _error = "mission " + std::to_string(_mission) + ": no airplane template for the selected airplane " +
             std::to_string(LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0);
    _finished = true;
  }
}

void MissionRun::OnResult(bool victory) {
  SceneController* sc = _controller.get();
  if (!sc || _finished) return;
  if (victory && sc->IsVictoryByFuelStation()) {
    // The refuelling panel pays nothing; the flight goes on from the fuel station.
    ++_result.refuels;
    _ended = false;
    if (ResultWindowOpens()) {
      _awaitingContinuation = true;
      return;
    }
    _refuelTimer = engine::ScheduleTimer(kRefuelDelay, [this] {
      _refuelTimer = 0;
      SceneController* controller = _controller.get();
      if (!controller) return;
      controller->LoadMissionAfterRefuel();
    });
    return;
  }
  _result.victory = victory;
  if (const VersusMatch* versus = sc->versus()) _result.score = versus->score();
  _result.seconds = (_ended ? _endTime : engine::Time::time()) - _startTime;
  _result.kills = sc->session().killCount();
  // What the mission's end paid: the distance reward and the kills.
  _result.coins = sc->session().pay().total();
  engine::Transform* plane = sc->playerTransform();
  if (sc->stage && plane && !sc->versus()) {
    // The farthest of the airplanes (with two players one may have come down early).
    float x = plane->position().x;
    const MissionContext& context = sc->missionContext();
    for (size_t slot = 1; slot < context.airplanes.size(); ++slot)
      if (MissionAirplane* a = context.Airplane(slot)) x = std::max(x, a->AirplaneObject()->transform()->position().x);
    const float share = sc->stage->GetCurrentMissionPercentage(x) / 100.0f;
    _result.distanceKm = sc->GetDistanceOfMission(_mission) * share / 1000.0f;
  }
  _finished = true;
}

std::string MissionRun::ResultLine(const Result& r) {
  char line[200];
  std::snprintf(line, sizeof line, "result: %s mission=%d distance=%.1f kills=%d coins=%d seconds=%.1f",
                r.victory ? "VICTORY" : "DEFEAT", r.mission, r.distanceKm, r.kills, r.coins, r.seconds);
  std::string text(line);
  if (!r.mode.empty()) text += " mode=" + r.mode;
  if (r.mode == "versus") text += " score=" + std::to_string(r.score[0]) + "-" + std::to_string(r.score[1]);
  return text;
}

}  // namespace Quorvel
