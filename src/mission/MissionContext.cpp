/*
 * Answers what the fighting parts ask about the running mission: the airplane in a slot, the
 * nearest one, the one an object belongs to. Airplane lookups other than SlotOf go through
 * Airplane(), so an entry whose object is gone counts as an empty slot. The remaining calls
 * forward to the controller, session or screens and fall back to null, 0 or doing nothing while
 * that pointer is unset. Scene objects reach their context through ContextOf.
 */
#include "mission/MissionContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mission/MissionScreens.h"
#include "mission/MissionSession.h"
#include "mission/SceneController.h"

namespace Quorvel {

MissionAirplane* MissionContext::Airplane(size_t slot) const {
  if (slot >= airplanes.size() || !airplanes[slot] || !airplanes[slot]->AirplaneObject()) return nullptr;
  return airplanes[slot].get();
}

MissionAirplane* MissionContext::Player() const { return Airplane(0); }

MissionAirplane* MissionContext::NearestAirplane(engine::Vec2 from) const {
  MissionAirplane* best = nullptr;
  float bestDistance = 0;
  bool bestFlying = false;
  const VersusMatch* match = versus();
  // -1 equals no slot, so outside versus no airplane is skipped.
  const int side = match ? match->SideAt(from.x) : -1;
  for (size_t slot = 0; slot < airplanes.size(); ++slot) {
    MissionAirplane* a = Airplane(slot);
    if (!a || static_cast<int>(slot) == side) continue;
    const engine::Vec3 p = a->AirplaneObject()->transform()->position();
    const float d = (p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y);
    const bool flying = !a->HasFailed();
    // Flying beats failed at any distance; distance decides only between equals. A failed airplane
    // at squared distance 4 loses to a flying one at 100, whichever slot comes first.
    if (!best || (flying && !bestFlying) || (flying == bestFlying && d < bestDistance)) {
      best = a;
      bestDistance = d;
      bestFlying = flying;
    }
  }
  return best;
}

MissionAirplane* MissionContext::AirplaneOf(const engine::GameObject* object) const {
  for (const engine::GameObject* g = object; g; g = g->parent())
    for (size_t slot = 0; slot < airplanes.size(); ++slot)
      if (MissionAirplane* a = Airplane(slot); a && a->AirplaneObject() == g) return a;
  return nullptr;
}

// Compares the stored pointers without asking for the object, so an airplane whose object is gone
// keeps its slot. Null is turned away first, or it would match an empty entry.
int MissionContext::SlotOf(const MissionAirplane* airplane) const {
  if (!airplane) return -1;
  for (size_t slot = 0; slot < airplanes.size(); ++slot)
    if (airplanes[slot].get() == airplane) return static_cast<int>(slot);
  return -1;
}

VersusMatch* MissionContext::versus() const { return mission ? mission->versus() : nullptr; }

engine::GameObject* MissionContext::PlayerObject() const {
  MissionAirplane* a = Player();
  return a ? a->AirplaneObject() : nullptr;
}

StageItemCtrl* MissionContext::stage() const { return mission ? mission->stage.get() : nullptr; }
float MissionContext::maxHeight() const { return mission ? mission->maxHeight : 0.0f; }
int MissionContext::currentMission() const { return mission ? mission->currentMission : 0; }

int MissionContext::weekIndex() const {
  const Data::MissionConfig* m = mission ? mission->GetCurrentMissionConfig() : nullptr;
  return m ? m->weekIndex : 0;
}

// The mercy after defeats in a row is the campaign's: a versus match has none.
int MissionContext::defeatCount() const { return session && !versus() ? session->defeatCount() : 0; }

void MissionContext::OnKilledEnemy(int configId) {
  if (mission) mission->OnKilledEnemy(configId);
}

void MissionContext::ShowInstantMessage(const std::string& text, float seconds) {
  if (screens) screens->ShowInstantMessage(text, seconds);
}

// A holder whose context is still null does not end the climb; the search goes on through the
// other components and parents.
MissionContext* ContextOf(const engine::GameObject* object) {
  for (const engine::GameObject* g = object; g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* holder = dynamic_cast<const MissionContextHolder*>(c.get()))
        if (MissionContext* ctx = holder->missionContext()) return ctx;
  return nullptr;
}

}  // namespace Quorvel
