/*
 * Folds the live game state into one 64-bit hash, value by value. The walk goes from coins, the
 * global random stream and physics bodies to the mission, its airplanes, the enemies and the
 * shots. Order counts as much as the values, so two runs agree only if they visit the same objects
 * in the same sequence. The match variant wraps that result and adds the presentation stream.
 */
#include "app/StateChecksum.h"

#include "airplane/AirplaneCtrl.h"
#include "airplane/AirplaneDamageCtrl.h"
#include "airplane/AirplaneFuelCtrl.h"
#include "engine/core/Transform.h"
#include "engine/input/Replay.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "foundation/LocalStore.h"
#include "mission/BulletBaseCtrl.h"
#include "mission/EnemyBaseCtrl.h"
#include "mission/SceneController.h"

namespace app {
namespace {

void AddStream(engine::Fnv64& h, const engine::Random& stream) {
  uint32_t state[4];
  stream.State(state);
  h.Add(state, sizeof state);
}

void AddAirplane(engine::Fnv64& h, const Quorvel::AirplaneCtrl& plane) {
  // A plane without a body, fuel control or damage control adds nothing for that part.
  if (engine::Rigidbody2D* rb = plane.GetRB()) {
    const engine::Vec2 p = rb->position(), v = rb->velocity();
    for (float f : {p.x, p.y, v.x, v.y, rb->rotation(), rb->angularVelocity()}) h.AddValue(f);
  }
  if (plane.Fuel) h.AddValue(plane.Fuel->GetCurrentFuelNormalisedValue());
  if (const Quorvel::AirplaneDamageCtrl* damage = plane.Damage.get())
    for (const auto& [part, health] : damage->healths) {
      h.AddValue(part);
      h.AddValue(health);
    }
}

}  // namespace

uint64_t GameStateChecksum() {
  engine::Fnv64 h;
  using Quorvel::SceneController;
  if (Quorvel::LocalStore* store = Quorvel::LocalStore::instance) h.AddValue(store->GetCoinCount());
  AddStream(h, engine::Random::Global());
  // Whether a body sleeps is hashed too, as 1 or 0, so two bodies at the same place can still
  // differ.
  for (const engine::Physics2D::BodyState& b : engine::Physics2D::BodyStates())
    for (float f : {b.position.x, b.position.y, b.velocity.x, b.velocity.y, b.angle, b.angularVelocity, b.awake ? 1.0f : 0.0f})
      h.AddValue(f);
  SceneController* sc = SceneController::instance.get();
  // With no scene controller the hash ends here, holding just coins, random stream and bodies.
  if (!sc) return h.value;
  h.AddValue(sc->missionStarted);
  h.AddValue(sc->currentMission);
  if (Quorvel::AirplaneCtrl* plane = sc->player.get()) AddAirplane(h, *plane);
  if (const auto* kills = sc->GetKilledEnemies())
    for (const auto& [kind, count] : *kills) {
      h.AddValue(kind);
      h.AddValue(count);
    }
  // The player's plane was hashed above, so it is skipped here and empty slots are passed over.
  for (const auto& plane : sc->slotAirplanes)
    if (plane && plane.get() != sc->player.get()) AddAirplane(h, *plane);
  // Two seats: who flies each, and a versus match's score.
  if (sc->seatPlan().seats.size() > 1)
    for (const Quorvel::Seat& seat : sc->seatPlan().seats) h.AddValue(static_cast<int>(seat.pilot));
  if (const Quorvel::VersusMatch* versus = sc->versus())
    for (int score : versus->score()) h.AddValue(score);
  for (const Quorvel::EnemyBaseCtrl* enemy : Quorvel::EnemyBaseCtrl::All()) {
    h.AddValue(enemy->isKilled());
    h.AddValue(static_cast<int>(enemy->configId));
    h.AddValue(enemy->health);
    const engine::Vec3 at = enemy->transform()->position();
    h.AddValue(at.x);
    h.AddValue(at.y);
  }
  for (const Quorvel::BulletBaseCtrl* shot : Quorvel::BulletBaseCtrl::Active()) {
    h.AddValue(static_cast<int>(shot->configId));
    h.AddValue(shot->fired());
    h.AddValue(shot->exploded());
    h.AddValue(shot->hitPoints());
    const engine::Vec3 at = shot->transform()->position();
    h.AddValue(at.x);
    h.AddValue(at.y);
  }
  return h.value;
}

uint64_t MatchStateChecksum() {
  engine::Fnv64 h;
  // The finished game hash goes in as a single value, so a match checksum can be compared only
  // with another match checksum.
  h.AddValue(GameStateChecksum());
  AddStream(h, engine::Random::Presentation());
  return h.value;
}

}  // namespace app
