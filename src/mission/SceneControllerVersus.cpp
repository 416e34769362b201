// The mission controller's versus match: two seats on the ring arena, each from its own runway. A
// downed airplane scores for the other seat and comes back on its runway after a pause; one that
// lands is refuelled and rearmed there (a fresh airplane) after the same pause. The first seat to
// the configured downs wins, or at the time limit the seat ahead (level: a draw); nothing is paid and nothing of the campaign is recorded.
#include "data/Items.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/time/Time.h"
#include "mission/ArenaCtrl.h"
#include "mission/PlayerAirplaneOps.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

namespace {
constexpr float kBackOnRunway = 3.0f;  // seconds from a down or a landing to the fresh airplane
}

void SceneController::_StartVersus() {
  _CancelVersusTimers();
  _versus.reset();
  if (_seatPlan.mode != PlayMode::Versus || !stage) return;
  const ArenaCtrl* arena = stage->GetComponent<ArenaCtrl>();
  if (!arena || arena->period <= 0 || stage->Runways.size() < 2) return;
  std::vector<float> runways;
  for (int seat = 0; seat < 2; ++seat)
    runways.push_back(stage->Runways[static_cast<size_t>(seat)] ? stage->Runways[static_cast<size_t>(seat)]->transform()->position().x : 0.0f);
  const int downs = Items::instance ? Items::instance->GetVersusDownsToWin() : 5;
  const int limit = Items::instance ? Items::instance->GetVersusTimeLimit() : 300;
  _versus = std::make_unique<VersusMatch>(downs, arena->period, std::move(runways), static_cast<float>(limit));
  _versusTimers.assign(2, 0);
}

void SceneController::_CancelVersusTimers() {
  for (engine::TimerHandle& timer : _versusTimers)
    if (timer) engine::CancelTimer(timer);
  _versusTimers.assign(_versusTimers.size(), 0);
}

void SceneController::_OnVersusSlotEnded(int slot, bool landed) {
  if (!missionStarted || slot < 0 || slot >= static_cast<int>(_versusTimers.size())) return;
  // A stopped or wrecked airplane reports every frame: once is enough until it comes back.
  if (_versusTimers[static_cast<size_t>(slot)]) return;
  engine::Log::Debug("versus: seat " + std::to_string(slot + 1) + (landed ? " landed" : " down"));
  if (!landed && _versus->CountDown(slot)) {
    _EndVersus();
    return;
  }
  engine::Ref<SceneController> self(this);
  _versusTimers[static_cast<size_t>(slot)] = engine::ScheduleTimer(kBackOnRunway, [self, slot] {
    if (!self || !self->_versus) return;
    self->_versusTimers[static_cast<size_t>(slot)] = 0;
    if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->ReplaceSlot(*self, slot, slot);
  });
}

void SceneController::_EndVersus() {
  missionStarted = false;
  _CancelVersusTimers();
  // No pay, no defeat in a row, no win: the result is the score.
  _StartResultTimer(_versus->winner() == 0);
}

void SceneController::_UpdateVersus() {
  if (!_versus || !missionStarted) return;
  if (_versus->Tick(engine::Time::deltaTime())) {
    _EndVersus();
    return;
  }
  // Round the ring: an airplane at the far runway is moved onto the first, which looks the same.
  const float period = _versus->period();
  for (size_t slot = 0; slot < _context.airplanes.size(); ++slot) {
    MissionAirplane* airplane = _context.Airplane(slot);
    if (!airplane) continue;
    engine::Transform* t = airplane->AirplaneObject()->transform();
    const engine::Vec3 p = t->position();
    if (p.x < period) continue;
    t->set_position({p.x - period, p.y, p.z});
    if (static_cast<int>(slot) == _followedSlot && MainCamera)
      if (auto* camera = MainCamera->GetComponent<engine::FollowCamera>()) camera->Snap();
  }
}

}  // namespace Quorvel
