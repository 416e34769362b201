// The parts of the mission controller that reach into the player airplane.
#include "mission/SceneController.h"

namespace Quorvel {

void SceneController::_AddAirplaneFields(engine::FieldTable<SceneController>&) {}
void SceneController::_HidePlayerTemplateInScene() {}
void SceneController::_LoadPlayer(int) {}
void SceneController::_DestroyPlayer() { player.reset(); }
int SceneController::playerRunwayIndex() const { return -1; }
void SceneController::_PlaceRevivedPlayer(engine::Vec3) {}
void SceneController::_FillPlayerForEndMission() {}
int SceneController::GetAirplaneIndex(int) const { return -1; }
engine::Transform* SceneController::playerTransform() const { return nullptr; }

}  // namespace Quorvel
