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
#include "airplane/DogfightPilotCtrl.h"
#include "airplane/KeysAndScreenInput.h"
#include "airplane/OnScreenControls.h"
#include "airplane/TouchControls.h"
#include "data/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serial/FieldCodec.h"
#include "foundation/LocalStore.h"
#include "foundation/SceneUtils.h"
#include "mission/RunwayCtrl.h"
#include "mission/SceneController.h"
#include "mission/SeatColours.h"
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

namespace {
// A copy of the slot's airplane template on a runway, set up for the slot: `at` along the runway is
// the airplane's place in the slots' row. nullptr without a template.
AirplaneCtrl* PlaceSlot(SceneController& sc, int slot, RunwayCtrl& runway, int runwayIndex, float along) {
  const int selected = LocalStore::instance ? LocalStore::instance->selectedAirplane() : 0;
  MissionContext& context = sc.missionContext();
  const size_t more = static_cast<size_t>(slot - 1);
  const std::vector<Seat>& seats = sc.seatPlan().seats;
  const Seat* seat = static_cast<size_t>(slot) < seats.size() ? &seats[static_cast<size_t>(slot)] : nullptr;
  int id = slot > 0 && more < sc.slotAirplaneIds.size() ? sc.slotAirplaneIds[more] : selected;
  if (slot == 0 && seat) id = seat->airplaneId;
  if (id < 0) id = selected;
  AirplaneCtrl* tmpl = AirplaneTemplate(sc, id);
  if (!tmpl) return nullptr;
  engine::GameObject* copy = Utils::CreateInstance(*tmpl->gameObject(), sc.PlayerContainer.get(), true);
  engine::Ref<AirplaneCtrl> airplane(copy->GetComponent<AirplaneCtrl>());
  if (!airplane) return nullptr;
  const size_t s = static_cast<size_t>(slot);
  if (slot == 0) sc.player = airplane;
  if (sc.slotAirplanes.size() <= s) sc.slotAirplanes.resize(s + 1);
  sc.slotAirplanes[s] = airplane;
  // 8 units inside the near end of the runway's landing zone.
  const engine::Vec3 at = runway.transform()->position();
  copy->transform()->set_position({at.x - (runway.range - 8) + along, at.y, at.z});
  if (context.airplanes.size() <= s) context.airplanes.resize(s + 1);
  context.airplanes[s] = MakeMissionAirplane(*airplane);
  airplane->SetMissionContext(&context);
  airplane->SetSlot(slot);
  // The slot's input: the keys, and the overlay's stick and lever once it plugs them in.
  KeysAndScreenInput& input = KeysAndScreenInput::OfSlot(context, s);
  input.OnNewAirplane();
  if (airplane->Input) airplane->Input->SetInputSource(&input);
  if (slot == sc.followedSlot())
    for (auto* solver : copy->GetComponentsInChildren<CameraSolverCtrl>(false)) solver->Follow(sc.CameraTargetGroup.get());
  airplane->Init(runwayIndex);
  // The second seat's airplane in its seat's colour, told apart from the first at a glance.
  if (slot == 1)
    if (engine::Transform* graphics = copy->transform()->Find("Graphics"))
      for (auto* sprite : graphics->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->color = sprite->color * SeatTint(slot);
  // A computer seat: its pilot flies it through the same input, like a player; in versus the
  // dogfighter, which reads its strength from the seat.
  if (seat && seat->pilot != SeatPilot::Human) {
    if (sc.versus()) {
      if (!copy->GetComponent<DogfightPilotCtrl>()) copy->AddComponent<DogfightPilotCtrl>();
    } else if (!copy->GetComponent<AutopilotCtrl>()) {
      copy->AddComponent<AutopilotCtrl>();
    }
  }
  return airplane.get();
}

RunwayCtrl* StageRunwayAt(const SceneController& sc, int index) {
  StageItemCtrl* stage = sc.stage.get();
  if (!stage || index < 0 || index >= static_cast<int>(stage->Runways.size())) return nullptr;
  return stage->Runways[index].get();
}
}  // namespace

void MissionPlayer::Load(SceneController& sc, int runwayIndex) const {
  RunwayCtrl* runway = StageRunwayAt(sc, runwayIndex);
  if (!runway || !sc.PlayerSpawnPosition || !sc.PlayerContainer || sc.AirplaneItems.empty()) return;
  sc.missionContext().airplanes.clear();
  sc.slotAirplanes.clear();
  const VersusMatch* versus = sc.versus();
  // Co-op airplanes stand in a row on one runway and fly through each other; in versus a collision
  // downs both, and one airplane alone keeps the rule it always had.
  constexpr int kPlayer = GameLayers::ObjectLayer("Player");
  const bool passThrough = !versus && sc.slotCount > 1;
  if (engine::Physics2D::GetIgnoreLayerCollision(kPlayer, kPlayer) != passThrough)
    engine::Physics2D::IgnoreLayerCollision(kPlayer, kPlayer, passThrough);
  for (int slot = 0; slot < std::max(sc.slotCount, 1); ++slot) {
    // Versus: each seat on its own runway; otherwise the slots after the first in a row ahead.
    const int r = versus ? slot : runwayIndex;
    RunwayCtrl* own = versus ? StageRunwayAt(sc, r) : runway;
    if (!own || !PlaceSlot(sc, slot, *own, r, versus ? 0.0f : kSlotSpacing * static_cast<float>(slot))) break;
  }
}

void MissionPlayer::ReplaceSlot(SceneController& sc, int slot, int runwayIndex) const {
  RunwayCtrl* runway = StageRunwayAt(sc, runwayIndex);
  if (!runway || slot < 0 || !sc.PlayerContainer) return;
  const size_t s = static_cast<size_t>(slot);
  if (s < sc.slotAirplanes.size())
    if (AirplaneCtrl* old = sc.slotAirplanes[s].get()) Remove(*old);
  if (PlaceSlot(sc, slot, *runway, runwayIndex, 0) && slot == sc.followedSlot())
    if (engine::FollowCamera* camera = sc.MainCamera ? sc.MainCamera->GetComponent<engine::FollowCamera>() : nullptr)
      camera->Snap();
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
