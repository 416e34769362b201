#include "airplane/MissionPlayer.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneMissionView.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/BaseAirplaneInputCtrl.h"
#include "airplane/CameraSolverCtrl.h"
#include "airplane/KeysAndScreenInput.h"
#include "airplane/OnScreenControls.h"
#include "airplane/TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/serial/FieldCodec.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/StageItemCtrl.h"

namespace Quorvel {

void MissionPlayer::AddFields(engine::FieldTable<SceneController>& f) const {
  f.Add("AirplaneItems", &SceneController::AirplaneItems).Add("player", &SceneController::player);
}

void MissionPlayer::HideTemplateInScene(SceneController& sc) const {
  if (sc.player) sc.player->gameObject()->SetActive(false);
}

void MissionPlayer::Load(SceneController& sc, int runwayIndex) const {
  StageItemCtrl* stage = sc.stage.get();
  if (!stage || runwayIndex < 0 || runwayIndex >= static_cast<int>(stage->Runways.size())) return;
  RunwayCtrl* runway = stage->Runways[runwayIndex].get();
  if (!runway || !sc.PlayerSpawnPosition || !sc.PlayerContainer || sc.AirplaneItems.empty()) return;
  const int selected = LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0;
  AirplaneCtrl* tmpl = nullptr;
  for (const auto& item : sc.AirplaneItems)
    if (item && static_cast<int>(item->itemId) == selected) {
      tmpl = item.get();
      break;
    }
  if (!tmpl) return;
  engine::GameObject* copy = Utils::CreateInstance(*tmpl->gameObject(), sc.PlayerContainer.get(), true);
  sc.player = engine::Ref<AirplaneCtrl>(copy->GetComponent<AirplaneCtrl>());
  if (!sc.player) return;
  // 8 units inside the near end of the runway's landing zone.
  const engine::Vec3 at = runway->transform()->position();
  copy->transform()->set_position({at.x - (runway->range - 8), at.y, at.z});
  MissionContext& context = sc.missionContext();
  context.airplanes.clear();
  context.airplanes.push_back(MakeMissionAirplane(*sc.player));
  sc.player->SetMissionContext(&context);
  // The slot's input: the keys, and the overlay's stick and lever once it plugs them in.
  KeysAndScreenInput& input = KeysAndScreenInput::OfSlot(context, 0);
  input.OnNewAirplane();
  if (sc.player->Input) sc.player->Input->SetInputSource(&input);
  for (auto* solver : copy->GetComponentsInChildren<CameraSolverCtrl>(false)) solver->Follow(sc.CameraTargetGroup.get());
  sc.player->Init(runwayIndex);
}

void MissionPlayer::Destroy(SceneController& sc) const {
  if (AirplaneCtrl* player = sc.player.get()) {
    player->Unload();
    // Still there until the end of the frame: hidden now, so that a mission loaded in this frame
    // hears nothing more from it (a stopped airplane reports its defeat every frame).
    player->gameObject()->SetActive(false);
    engine::Destroy(player->gameObject());
  }
}

void MissionPlayer::PlaceRevived(SceneController& sc, engine::Vec3 position) const {
  AirplaneCtrl* player = sc.player.get();
  if (!player) return;
  player->transform()->set_position(position);
  // The overlay's brake switch follows the airplane's flag; its lever goes to full throttle.
  player->ToggleBrake(false);
  if (OnScreenControls* overlay = KeysAndScreenInput::OfSlot(sc.missionContext(), 0).screenControls())
    if (ThrottleSliderCtrl* lever = overlay->ThrottleLeverKnob()) lever->SetMaximum();
  if (engine::Rigidbody2D* rb = player->GetRB()) rb->set_velocity({20, 5});
}

void MissionPlayer::FillForEndMission(SceneController& sc) const {
  AirplaneCtrl* player = sc.player.get();
  if (!player) return;
  if (player->Fuel) player->Fuel->SetMaxFuel();
  for (const auto& wheel : player->Wheels)
    if (wheel) wheel->SetMaximumWheelBreakForce();
}

int MissionPlayer::RunwayIndex(const SceneController& sc) const {
  return sc.player ? sc.player->GetCurrentRunwayIndex() : -1;
}

int MissionPlayer::AirplaneIndex(const SceneController& sc, int airplaneId) const {
  for (size_t i = 0; i < sc.AirplaneItems.size(); ++i)
    if (sc.AirplaneItems[i] && static_cast<int>(sc.AirplaneItems[i]->itemId) == airplaneId) return static_cast<int>(i);
  return -1;
}

engine::Transform* MissionPlayer::PlayerTransform(const SceneController& sc) const {
  return sc.player ? sc.player->transform() : nullptr;
}

}  // namespace Quorvel
