/*
 * Records the airplane's path while a mission is flown and stores it with a copy of the input
 * recording when the result arrives. Tick attaches to the current mission controller, notices
 * take-offs as missionStarted turns true, and samples the track through Follow; the result event
 * leads to OnResult, which saves the flight and puts it on the shelf. A victory at a fuel station
 * keeps the flight open, so the next take-off carries on with the same track and start frame.
 */
#include "app/FlightLog.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/Assets.h"
#include "engine/input/SimulationSettings.h"
#include "engine/time/Time.h"
#include "foundation/ReplayShelf.h"
#include "mission/SceneController.h"

namespace app {

using Quorvel::SceneController;

void RegisterKeepingSetting() {
  engine::SimulationSetting setting;
  setting.get = [] { return engine::Json(Quorvel::ReplayShelf::Keeping()); };
  setting.set = [](const engine::Json& value, std::string& error) {
    // Null is accepted and means false; other types are refused and leave the setting as it was.
    if (!value.is_null() && !value.is_boolean()) {
      error = "must be true or false";
      return false;
    }
    Quorvel::ReplayShelf::SetKeeping(value.is_boolean() && value.get<bool>());
    return true;
  };
  engine::RegisterSimulationSetting("keepsFlights", std::move(setting));
}

FlightLog::FlightLog(engine::InputRecorder& recorder) : recorder_(recorder) {}

FlightLog::~FlightLog() {
  // The listener is removed only while the watched controller is still the current one, as the
  // pointer may otherwise be dangling.
  if (listener_ && watched_ && SceneController::instance.get() == watched_) watched_->session().resultDue.Remove(listener_);
}

void FlightLog::Tick() {
  SceneController* sc = SceneController::instance.get();
  if (sc != watched_) {
    watched_ = sc;
    // The callback captures `this`, which is why the destructor has to detach it.
    listener_ = sc ? sc->session().resultDue.Add([this](const Quorvel::MissionSession::ResultDue& due) { OnResult(due.victory); }) : 0;
    flying_ = continuing_ = started_ = false;
  }
  if (!sc) return;
  if (flying_ && !continuing_ && sc->missionStarted) Follow(*sc);
  if (ghost_) ghost_->Tick(engine::Time::time());
  // The result comes 2 s after the mission stopped; a mission left without one (home from the
  // pause window) is no flight, and the next take-off starts a new one.
  const bool risen = sc->missionStarted && !started_;
  // Stored before the returns below, so one take-off is seen as one rise.
  started_ = sc->missionStarted;
  if (!risen) return;
  if (continuing_) {
    continuing_ = false;
    return;
  }
  flying_ = true;
  startFrame_ = recorder_.frames();
  startTime_ = engine::Time::time();
  track_.clear();
  picture_.clear();
  // The old ghost is destroyed first; the assignment alone would build the new one while the old
  // still exists.
  ghost_.reset();
  ghost_ = std::make_unique<GhostFlight>(sc->currentMission, startTime_);
}

void FlightLog::Follow(SceneController& sc) {
  engine::Transform* plane = sc.playerTransform();
  if (!plane) return;
  const double t = engine::Time::time() - startTime_;
  constexpr double kEvery = 0.2;  // seconds of game time between two points of the track
  // After a point at 1.0 s, a frame at 1.15 s is skipped and one at 1.21 s is kept.
  if (!track_.empty() && t < track_.back().t + kEvery) return;
  const engine::Vec3 at = plane->position();
  track_.push_back({t, at.x, at.y, plane->rotation()});
  // The picture is found once per flight; until a hull turns up, later points search again.
  if (!picture_.empty()) return;
  // The ghost's picture: the whole airplane of the sheet the hull comes from.
  for (engine::SpriteRenderer* r : plane->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    const std::string path = r->sprite ? engine::Assets::PathOf(r->sprite.get()) : std::string();
    if (!path.ends_with("_hull")) continue;
    // Drops the 5 characters of "_hull", so "a/b_hull" gives "a/b".
    picture_ = path.substr(0, path.size() - 5);
    layer_ = r->sortingLayerName;
    order_ = r->sortingOrder;
    break;
  }
}

void FlightLog::OnResult(bool victory) {
  SceneController* sc = SceneController::instance.get();
  // A result without an open flight is ignored.
  if (!sc || !flying_) return;
  if (victory && sc->IsVictoryByFuelStation()) {
    continuing_ = true;
    return;
  }
  flying_ = false;
  ghost_.reset();
  Quorvel::ReplayShelf::Flight flight = Quorvel::ReplayShelf::NextFlight();
  flight.mission = sc->currentMission;
  flight.victory = victory;
  flight.seconds = engine::Time::time() - startTime_;
  if (const auto* kills = sc->GetKilledEnemies())
    for (const auto& [kind, count] : *kills) flight.kills += count;
  flight.startFrame = startFrame_;
  const engine::Json about = {{"flight",
                               {{"mission", flight.mission}, {"victory", flight.victory}, {"seconds", flight.seconds},
                                {"kills", flight.kills}, {"start", flight.startFrame}, {"date", flight.date},
                                {"track", TrackJson(track_)}, {"picture", picture_}, {"layer", layer_},
                                {"order", order_}}}};
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(Quorvel::ReplayShelf::Folder(), ec);
  const fs::path file = Quorvel::ReplayShelf::Folder() / flight.file;
  std::string error;
  // Track, picture and result travel inside the copy as its extra data.
  if (!recorder_.SaveCopy(file.string(), about, error)) {
    engine::Log::Error("the flight is not kept: " + error);
    return;
  }
  flight.bytes = fs::file_size(file, ec);
  if (!Quorvel::ReplayShelf::Add(flight, error)) {
    engine::Log::Error("the flight is not kept: " + error);
    // The copy is deleted when the shelf refuses it, so no recording stays behind without an
    // entry.
    fs::remove(file, ec);
    return;
  }
  ++saved_;
  engine::Log::Info("flight kept: " + file.string());
}

}  // namespace app
