// The parts of the mission controller that act on the player airplane, through the operations the
// airplane folder registers.
#include "mission/PlayerAirplaneOps.h"
#include "mission/SceneController.h"

namespace Quorvel {

namespace {
// The function-local static is created on first use, so Register also works from another file's
// static initialiser, whatever the start-up order. Returning a reference lets Register overwrite
// the pointer, which is null until then.
const PlayerAirplaneOps*& Registered() {
  static const PlayerAirplaneOps* ops = nullptr;
  return ops;
}
}  // namespace

const PlayerAirplaneOps* PlayerAirplaneOps::Get() { return Registered(); }
// Keeps the pointer and makes no copy, so the table must outlive its last use here. A second call
// replaces the first.
void PlayerAirplaneOps::Register(const PlayerAirplaneOps* ops) { Registered() = ops; }

void SceneController::_AddAirplaneFields(engine::FieldTable<SceneController>& f) {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->AddFields(f);
}

void SceneController::_HidePlayerTemplateInScene() {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->HideTemplateInScene(*this);
}

void SceneController::_LoadPlayer(int runwayIndex) {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->Load(*this, runwayIndex);
}

// The reset comes after Destroy, so the operation can still reach the airplane through player. It
// also runs without a table, so player ends up empty either way.
void SceneController::_DestroyPlayer() {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->Destroy(*this);
  player.reset();
}

void SceneController::_PlaceRevivedPlayer(engine::Vec3 position) {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->PlaceRevived(*this, position);
}

void SceneController::_FillPlayerForEndMission() {
  if (const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get()) ops->FillForEndMission(*this);
}

int SceneController::playerRunwayIndex() const {
  const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get();
  return ops ? ops->RunwayIndex(*this) : -1;
}

// Without a registered table the answer is -1, so callers must check before indexing.
int SceneController::GetAirplaneIndex(int airplaneId) const {
  const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get();
  return ops ? ops->AirplaneIndex(*this, airplaneId) : -1;
}

engine::Transform* SceneController::playerTransform() const {
  const PlayerAirplaneOps* ops = PlayerAirplaneOps::Get();
  return ops ? ops->PlayerTransform(*this) : nullptr;
}

}  // namespace Quorvel
