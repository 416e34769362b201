// The parts of the mission controller that reach into the player airplane.
#include "mission/SceneController.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/FieldCodec.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "airplane/TouchControls.h"
#include "hud/overlay/GameOverlayWindowCtrl.h"
#include "mission/RunwayCtrl.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

void SceneController::_AddAirplaneFields(engine::FieldTable<SceneController>& f) {
  f.Add("AirplaneItems", &SceneController::AirplaneItems).Add("player", &SceneController::player);
}

void SceneController::_HidePlayerTemplateInScene() {
  if (player) player->gameObject()->SetActive(false);
}

void SceneController::_LoadPlayer(int runwayIndex) {
  if (!stage || runwayIndex < 0 || runwayIndex >= static_cast<int>(stage->Runways.size())) return;
  RunwayCtrl* runway = stage->Runways[runwayIndex].get();
  if (!runway || !PlayerSpawnPosition || !PlayerContainer || AirplaneItems.empty()) return;
  const int selected = LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0;
  AirplaneCtrl* tmpl = nullptr;
  for (const auto& item : AirplaneItems)
    if (item && static_cast<int>(item->itemId) == selected) {
      tmpl = item.get();
      break;
    }
  if (!tmpl) return;
  engine::GameObject* copy = Utils::CreateInstance(*tmpl->gameObject(), PlayerContainer.get(), true);
  player = engine::Ref<AirplaneCtrl>(copy->GetComponent<AirplaneCtrl>());
  if (!player) return;
  // 8 units inside the near end of the runway's landing zone.
  const engine::Vec3 at = runway->transform()->position();
  copy->transform()->set_position({at.x - (runway->range - 8), at.y, at.z});
  player->Init(runwayIndex);
}

void SceneController::_DestroyPlayer() {
  if (player) {
    player->Unload();
    engine::Destroy(player->gameObject());
  }
  player.reset();
}

void SceneController::_PlaceRevivedPlayer(engine::Vec3 position) {
  player->transform()->set_position(position);
  // The overlay's brake switch follows the airplane's flag; its lever goes to full throttle.
  player->ToggleBrake(false);
  if (GameOverlayWindowCtrl* overlay = GameOverlayWindowCtrl::instance.get(); overlay && overlay->ThrottleLever)
    overlay->ThrottleLever->SetMaximum();
  if (engine::Rigidbody2D* rb = player->GetRB()) rb->set_velocity({20, 5});
}

void SceneController::_FillPlayerForEndMission() {
  if (!player) return;
  if (player->Fuel) player->Fuel->SetMaxFuel();
  for (const auto& wheel : player->Wheels)
    if (wheel) wheel->SetMaximumWheelBreakForce();
}

int SceneController::playerRunwayIndex() const { return player ? player->GetCurrentRunwayIndex() : -1; }

int SceneController::GetAirplaneIndex(int airplaneId) const {
  for (size_t i = 0; i < AirplaneItems.size(); ++i)
    if (AirplaneItems[i] && static_cast<int>(AirplaneItems[i]->itemId) == airplaneId) return static_cast<int>(i);
  return -1;
}

engine::Transform* SceneController::playerTransform() const { return player ? player->transform() : nullptr; }

}  // namespace Quorvel
