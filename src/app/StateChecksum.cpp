#include "app/StateChecksum.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "engine/input/Replay.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/LocalStore.h"
#include "mission/EnemyBaseCtrl.h"
#include "engine/core/Transform.h"
#include "mission/SceneController.h"

namespace app {

uint64_t GameStateChecksum() {
  engine::Fnv64 h;
  using Quorvel::SceneController;
  if (Quorvel::LocalStore* store = Quorvel::LocalStore::instance) h.AddValue(store->GetCoinCount());
  SceneController* sc = SceneController::instance.get();
  if (!sc) return h.value;
  h.AddValue(sc->missionStarted);
  h.AddValue(sc->currentMission);
  // Every slot's airplane, the first (the player) in the place it has always had.
  auto addAirplane = [&h](const Quorvel::AirplaneCtrl& plane) {
    if (engine::Rigidbody2D* rb = plane.GetRB()) {
      const engine::Vec2 p = rb->position(), v = rb->velocity();
      for (float f : {p.x, p.y, v.x, v.y, rb->rotation(), rb->angularVelocity()}) h.AddValue(f);
    }
    if (plane.Fuel) h.AddValue(plane.Fuel->GetCurrentFuelNormalisedValue());
  };
  if (Quorvel::AirplaneCtrl* plane = sc->player.get()) addAirplane(*plane);
  if (const auto* kills = sc->GetKilledEnemies())
    for (const auto& [kind, count] : *kills) {
      h.AddValue(kind);
      h.AddValue(count);
    }
  for (const auto& plane : sc->slotAirplanes)
    if (plane && plane.get() != sc->player.get()) addAirplane(*plane);
  // Two seats: who flies each, and a versus match's score.
  if (sc->seatPlan().seats.size() > 1)
    for (const Quorvel::Seat& seat : sc->seatPlan().seats) h.AddValue(static_cast<int>(seat.pilot));
  if (const Quorvel::VersusMatch* versus = sc->versus())
    for (int score : versus->score()) h.AddValue(score);
  for (const Quorvel::EnemyBaseCtrl* enemy : Quorvel::EnemyBaseCtrl::All()) {
    if (enemy->isKilled()) continue;
    h.AddValue(static_cast<int>(enemy->configId));
    h.AddValue(enemy->health);
    const engine::Vec3 at = enemy->transform()->position();
    h.AddValue(at.x);
    h.AddValue(at.y);
  }
  return h.value;
}

}  // namespace app
