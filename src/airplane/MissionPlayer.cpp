#include "airplane/MissionPlayer.h"

#include <algorithm>
#include <vector>

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "airplane/AirplaneMissionView.h"
#include "airplane/AirplaneWheelCtrl.h"
#include "airplane/AutopilotCtrl.h"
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

namespace {
constexpr float kSlotSpacing = 15;  // along the runway, between the airplanes of two slots
}  // namespace

void MissionPlayer::AddFields(engine::FieldTable<SceneController>& f) const {
  f.Add("AirplaneItems", &SceneController::AirplaneItems).Add("player", &SceneController::player);
}

void MissionPlayer::HideTemplateInScene(SceneController& sc) const {
  if (sc.player) sc.player->gameObject()->SetActive(false);
}

namespace {
AirplaneCtrl* AirplaneTemplate(const SceneController& sc, int airplaneId) {
  for (const auto& item : sc.AirplaneItems)
    if (item && static_cast<int>(item->itemId) == airplaneId) return item.get();
  return nullptr;
}

// Hides an airplane that is going: still there until the end of the frame, so that a mission loaded
// in this frame hears nothing more from it (a stopped airplane reports its defeat every frame).
void Remove(AirplaneCtrl& airplane) {
  airplane.Unload();
  airplane.gameObject()->SetActive(false);
  engine::Destroy(airplane.gameObject());
}
}  // namespace

void MissionPlayer::Load(SceneController& sc, int runwayIndex) const {
  StageItemCtrl* stage = sc.stage.get();
  if (!stage || runwayIndex < 0 || runwayIndex >= static_cast<int>(stage->Runways.size())) return;
  RunwayCtrl* runway = stage->Runways[runwayIndex].get();
  if (!runway || !sc.PlayerSpawnPosition || !sc.PlayerContainer || sc.AirplaneItems.empty()) return;
  const int selected = LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0;
  MissionContext& context = sc.missionContext();
  context.airplanes.clear();
  sc.slotAirplanes.clear();
  for (int slot = 0; slot < std::max(sc.slotCount, 1); ++slot) {
    const size_t more = static_cast<size_t>(slot - 1);
    const std::vector<Seat>& seats = sc.seatPlan().seats;
    const Seat* seat = static_cast<size_t>(slot) < seats.size() ? &seats[static_cast<size_t>(slot)] : nullptr;
    int id = slot > 0 && more < sc.slotAirplaneIds.size() ? sc.slotAirplaneIds[more] : selected;
    if (slot == 0 && seat) id = seat->airplaneId;
    if (id < 0) id = selected;
    AirplaneCtrl* tmpl = AirplaneTemplate(sc, id);
    if (!tmpl) break;
    engine::GameObject* copy = Utils::CreateInstance(*tmpl->gameObject(), sc.PlayerContainer.get(), true);
    engine::Ref<AirplaneCtrl> airplane(copy->GetComponent<AirplaneCtrl>());
    if (!airplane) break;
    if (slot == 0) sc.player = airplane;
    sc.slotAirplanes.push_back(airplane);
    // 8 units inside the near end of the runway's landing zone; the slots after the first in a row
    // ahead of it.
    const engine::Vec3 at = runway->transform()->position();
    copy->transform()->set_position({at.x - (runway->range - 8) + kSlotSpacing * static_cast<float>(slot), at.y, at.z});
    context.airplanes.push_back(MakeMissionAirplane(*airplane));
    airplane->SetMissionContext(&context);
    airplane->SetSlot(slot);
    // The slot's input: the keys, and the overlay's stick and lever once it plugs them in.
    KeysAndScreenInput& input = KeysAndScreenInput::OfSlot(context, static_cast<size_t>(slot));
    input.OnNewAirplane();
    if (airplane->Input) airplane->Input->SetInputSource(&input);
    if (slot == sc.cameraSlot)
      for (auto* solver : copy->GetComponentsInChildren<CameraSolverCtrl>(false)) solver->Follow(sc.CameraTargetGroup.get());
    airplane->Init(runwayIndex);
    // A computer seat: the test pilot flies it (through the same input, like a player).
    if (seat && seat->pilot != SeatPilot::Human && !copy->GetComponent<AutopilotCtrl>()) copy->AddComponent<AutopilotCtrl>();
  }
}

void MissionPlayer::Destroy(SceneController& sc) const {
  if (AirplaneCtrl* player = sc.player.get()) Remove(*player);
  for (const auto& airplane : sc.slotAirplanes)
    if (airplane && airplane.get() != sc.player.get()) Remove(*airplane);
  sc.slotAirplanes.clear();
}

void MissionPlayer::PlaceRevived(SceneController& sc, engine::Vec3 position) const {
  // Every slot comes back in the air, in the row the slots take on the runway.
  for (size_t slot = 0; slot < sc.slotAirplanes.size(); ++slot) {
    AirplaneCtrl* airplane = sc.slotAirplanes[slot].get();
    if (!airplane) continue;
    airplane->transform()->set_position({position.x + kSlotSpacing * static_cast<float>(slot), position.y, position.z});
    // The overlay's brake switch follows the airplane's flag; its lever goes to full throttle.
    airplane->ToggleBrake(false);
    if (OnScreenControls* overlay = KeysAndScreenInput::OfSlot(sc.missionContext(), slot).screenControls())
      if (ThrottleSliderCtrl* lever = overlay->ThrottleLeverKnob()) lever->SetMaximum();
    if (engine::Rigidbody2D* rb = airplane->GetRB()) rb->set_velocity({20, 5});
  }
}

void MissionPlayer::FillForEndMission(SceneController& sc) const {
  std::vector<AirplaneCtrl*> airplanes;
  if (sc.player) airplanes.push_back(sc.player.get());
  for (const auto& airplane : sc.slotAirplanes)
    if (airplane && airplane.get() != sc.player.get()) airplanes.push_back(airplane.get());
  for (AirplaneCtrl* airplane : airplanes) {
    if (airplane->Fuel) airplane->Fuel->SetMaxFuel();
    for (const auto& wheel : airplane->Wheels)
      if (wheel) wheel->SetMaximumWheelBreakForce();
  }
}

int MissionPlayer::RunwayIndex(const SceneController& sc) const {
  // With more slots, a lost first airplane leaves the runway of one that landed.
  if (sc.player && sc.player->isFailed)
    for (const auto& airplane : sc.slotAirplanes)
      if (airplane && airplane->IsLanded()) return airplane->GetCurrentRunwayIndex();
  return sc.player ? sc.player->GetCurrentRunwayIndex() : -1;
}

int MissionPlayer::AirplaneIndex(const SceneController& sc, int airplaneId) const {
  for (size_t i = 0; i < sc.AirplaneItems.size(); ++i)
    if (sc.AirplaneItems[i] && static_cast<int>(sc.AirplaneItems[i]->itemId) == airplaneId) return static_cast<int>(i);
  return -1;
}

void MissionPlayer::FollowSlot(SceneController& sc, int slot) const {
  if (slot < 0 || slot >= static_cast<int>(sc.slotAirplanes.size()) || !sc.slotAirplanes[slot]) return;
  for (auto* solver : sc.slotAirplanes[slot]->gameObject()->GetComponentsInChildren<CameraSolverCtrl>(false))
    solver->Follow(sc.CameraTargetGroup.get());
}

engine::Transform* MissionPlayer::PlayerTransform(const SceneController& sc) const {
  return sc.player ? sc.player->transform() : nullptr;
}

}  // namespace Quorvel
