#include "mission/MissionRun.h"

#include <algorithm>

#include <cstdio>

#include "data/Items.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/ComponentTypes.h"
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

MissionRun::MissionRun(int mission, bool autopilot, int players, std::string mode)
    : _mission(mission), _autopilot(autopilot), _players(std::max(players, 1)) {
  _result.mission = mission;
  _result.mode = std::move(mode);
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
    // The result window has sent the flight on from the fuel station: a new airplane.
    if (!sc->missionStarted) return;
    _awaitingContinuation = false;
    AttachPilot();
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
  if (_mission == 0 || _mission < -2 || _mission > last) {
    _error = "--mission " + std::to_string(_mission) + ": there is no such mission (the campaign has missions 1 to " +
             std::to_string(last) + ", and -1 and -2 are the tutorial)";
    _finished = true;
    return;
  }
  SeatPlan plan;
  plan.mode = _players > 1 ? PlayMode::Coop : PlayMode::Solo;
  plan.seats.assign(static_cast<size_t>(_players), Seat{});
  sc->SetSeatPlan(plan);
  _listener = sc->session().resultDue.Add([this](const MissionSession::ResultDue& due) { OnResult(due.victory); });
  sc->LoadMission(_mission, false);
  if (!sc->stage || !sc->missionStarted) {
    _error = "mission " + std::to_string(_mission) + " has no stage to fly";
    _finished = true;
    return;
  }
  if (!sc->player) {
    _error = "mission " + std::to_string(_mission) + ": no airplane template for the selected airplane " +
             std::to_string(LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0);
    _finished = true;
    return;
  }
  AttachPilot();
}

void MissionRun::AttachPilot() {
  if (!_autopilot) return;
  SceneController* sc = _controller.get();
  if (!sc || !sc->player) return;
  // By name, so that the mission side does not depend on the pilot's code.
  const engine::ComponentType* pilot = engine::ComponentRegistry::Get().Find("AutopilotCtrl");
  if (!pilot) {
    engine::Log::Error("--autopilot: this build has no test pilot (AutopilotCtrl)");
    return;
  }
  // One pilot in every seat.
  const MissionContext& context = sc->missionContext();
  for (size_t slot = 0; slot < context.airplanes.size(); ++slot)
    if (MissionAirplane* airplane = context.Airplane(slot)) airplane->AirplaneObject()->AttachComponent(pilot->create());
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
      AttachPilot();
    });
    return;
  }
  _result.victory = victory;
  _result.seconds = (_ended ? _endTime : engine::Time::time()) - _startTime;
  _result.kills = sc->session().killCount();
  // What the mission's end paid: the distance reward and the kills.
  _result.coins = sc->session().pay().total();
  engine::Transform* plane = sc->playerTransform();
  if (sc->stage && plane) {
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
  return r.mode.empty() ? std::string(line) : std::string(line) + " mode=" + r.mode;
}

}  // namespace Quorvel
